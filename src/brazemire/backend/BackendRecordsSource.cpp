/*
 * Serves the records manager through a session and a host that it holds weakly and locks again on
 * each call. Addresses that the backend gives relative to its root are completed with the host's
 * base address, and download later uses that same base to tell the backend's own tables, fetched
 * through the session, from other addresses, fetched over HTTP. Failed events and downloads are
 * answered with null; a call made once the session is gone returns without calling back.
 */
#include "brazemire/backend/BackendRecordsSource.h"

#include "brazemire/backend/BackendHost.h"
#include "brazemire/backend/GameSparksManager.h"
#include "engine/Entity.h"
#include "platform/Http.h"

namespace brazemire {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: for a text shorter than the suffix the unsigned subtraction
    // would wrap and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string BackendRecordsSource::tableNameAt(const std::string& baseAddress, const std::string& url) {
    const std::string prefix = baseAddress + kTablesPath;
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the address.
    if (url.rfind(prefix, 0) != 0 || !endsWith(url, kTableSuffix)) {
        return {};
    }
    // The prefix ends in a slash and the suffix contains none, so they cannot overlap and the
    // length cannot wrap. After the base, "/tables/chefs.json" gives "chefs", and "/tables/.json"
    // gives an empty name, refused below.
    std::string name = url.substr(prefix.size(), url.size() - prefix.size() - std::string(kTableSuffix).size());
    // Only lower-case letters, digits and underscores pass. "Chefs", "a/b" or a name with dots
    // yields an empty result, and download then treats the address as an ordinary one.
    const bool plain =
        !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    return plain ? name : std::string();
}

std::shared_ptr<RecordsBackend> BackendRecordsSource::forRoot(engine::Entity& anyEntity) {
    auto session = engine::getRootComponent<GameSparksManager>(anyEntity);
    auto host = engine::getRootComponent<BackendHost>(anyEntity);
    // Both components are required, so a root that lacks either one gets no source.
    if (!session || !host) {
        return nullptr;
    }
    return std::make_shared<BackendRecordsSource>(session, host);
}

bool BackendRecordsSource::isLoggedIn() const {
    const auto session = _session.lock();
    return session && session->getIsConnected() && session->getIsAuthenticated();
}

void BackendRecordsSource::getLiveJsonDataVersions(const std::string& buildVersion, Answer answer) {
    const auto session = _session.lock();
    if (!session) {
        return;
    }
    session->runEventV2(
        "get_live_json_data_versions", {{"build_version", buildVersion}},
        [answer](const engine::Json& scriptData) { answer(scriptData); },
        [answer](const engine::Json&) { answer(engine::Json(nullptr)); }, {false, true});
}

void BackendRecordsSource::getLatestJsonUrls(const std::string& buildVersion,
                                             const std::vector<std::string>& tableNames, Answer answer) {
    const auto session = _session.lock();
    if (!session) {
        return;
    }
    engine::Json names = engine::Json::array();
    for (const auto& name : tableNames) {
        names.push(name);
    }
    // The answer may arrive after the host is gone, so the callback locks it again and answers
    // null if that fails.
    std::weak_ptr<BackendHost> weakHost = _host;
    session->runEventV2(
        "get_latest_json_urls", {{"build_version", buildVersion}, {"json_shortcodes", names}},
        [answer, weakHost](const engine::Json& scriptData) {
            const auto host = weakHost.lock();
            if (!scriptData.isObject() || !host) {
                answer(engine::Json(nullptr));
                return;
            }
            engine::Json urls = engine::Json::object();
            // An entry such as "/tables/chefs.json" gets the base address put in front; an entry
            // that does not start with a slash is passed on as it came.
            for (const auto& [name, url] : scriptData.members()) {
                const std::string address = url.text();
                // The backend names its own files from its root; they are read against its address.
                urls.set(name, address.rfind('/', 0) == 0 ? host->baseAddress() + address : url);
            }
            answer(urls);
        },
        [answer](const engine::Json&) { answer(engine::Json(nullptr)); });
}

void BackendRecordsSource::download(const std::string& url, std::size_t maxBytes, Download answer) {
    const auto session = _session.lock();
    const auto host = _host.lock();
    if (!session || !host) {
        return;
    }
    if (const std::string table = tableNameAt(host->baseAddress(), url); !table.empty()) {
        session->downloadTable(table, [answer, maxBytes](const std::shared_ptr<const std::string>& body) {
            // The limit is inclusive and is checked once the body is here: with a limit of 1000, a
            // body of 1000 bytes passes and one of 1001 is answered with null.
            answer(body && body->size() <= maxBytes ? body : nullptr);
        });
        return;
    }
    platform::HttpRequest request;
    request.url = url;
    request.timeoutMilliseconds = kDownloadTimeoutMilliseconds;
    // Here the limit goes along with the request, as the callback below does not check the size
    // itself.
    request.maxResponseBytes = static_cast<std::int64_t>(maxBytes);
    host->http().send(std::move(request), [answer](platform::Result<platform::HttpResponse> response) {
        // Only status 200 counts as a table; other success codes are answered with null as well.
        if (!response || response->status != 200) {
            answer(nullptr);
            return;
        }
        answer(std::make_shared<const std::string>(std::move(response->body)));
    });
}

} // namespace brazemire
