/*
 * Carries requests to a shared backend as HTTP posts and turns each result of the platform's
 * client into one Outcome. An address goes through create() first, which trims and checks it;
 * after that exchange() posts to its /request path and probe() asks its /health path. The address
 * checks read the host through hostOf(), so the loopback rule and the refusal of an https address
 * without a host rest on the same reading of the URL.
 */
#include "backend/client/HttpTransport.h"

#include "backend/protocol/Limits.h"
#include "backend/protocol/Loopback.h"

#include <fmt/format.h>

namespace brazemire::backend {

namespace {
constexpr int kProbeTimeoutMilliseconds = 5000;
constexpr int kHttpOk = 200;
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

std::string hostOf(const std::string& url, std::size_t afterScheme) {
    std::string rest = url.substr(afterScheme);
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    auto end = rest.find_first_of(":/");
    return rest.substr(0, end);
}
} // namespace

bool HttpTransport::isOnThisMachine(const std::string& url) {
    for (const std::string_view scheme : {kHttps, kHttp}) {
        if (url.rfind(scheme, 0) == 0) {
            return isLoopbackHost(hostOf(url, scheme.size()));
        }
    }
    return false;
}

bool HttpTransport::isAllowedAddress(const std::string& url, std::string& error) {
    if (url.rfind(kHttps, 0) == 0) {
        if (hostOf(url, kHttps.size()).empty()) {
            error = fmt::format("the backend address {} names no host", url);
            return false;
        }
        return true;
    }
    if (url.rfind(kHttp, 0) == 0) {
        if (isOnThisMachine(url)) {
            return true;
        }
        error = fmt::format("the backend address {} must use https: only loopback may use plain http", url);
        return false;
    }
    error = fmt::format("the backend address {} must start with https://", url);
    return false;
}

std::unique_ptr<HttpTransport> HttpTransport::create(platform::HttpClient& http, std::string baseUrl,
                                                     std::string caFile, std::string& error) {
    while (!baseUrl.empty() && baseUrl.back() == '/') {
        baseUrl.pop_back();
    }
    if (!isAllowedAddress(baseUrl, error)) {
        return nullptr;
    }
    return std::make_unique<HttpTransport>(http, std::move(baseUrl), std::move(caFile));
}

void HttpTransport::exchange(std::string requestText, int timeoutMilliseconds, Done done) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = _baseUrl + "/request";
    request.headers["Content-Type"] = "application/json";
    request.body = std::move(requestText);
    request.timeoutMilliseconds = timeoutMilliseconds;
    request.maxResponseBytes = static_cast<std::int64_t>(limits::kMaxMessageBytes);
    request.caFile = _caFile;
    _http.send(std::move(request), [done = std::move(done)](platform::Result<platform::HttpResponse> result) {
        if (!result) {
            done({false, {}, result.error()});
        } else if (result->status != kHttpOk) {
            // Another status counts as not delivered, and the body that came with it is dropped.
            done({false, {}, fmt::format("the backend answered HTTP {}", result->status)});
        } else {
            done({true, std::move(result->body), {}});
        }
    });
}

void HttpTransport::probe(std::function<void(bool)> done) {
    platform::HttpRequest request;
    request.url = _baseUrl + "/health";
    request.timeoutMilliseconds = kProbeTimeoutMilliseconds;
    request.maxResponseBytes = 1024;
    request.caFile = _caFile;
    _http.send(std::move(request), [done = std::move(done)](platform::Result<platform::HttpResponse> result) {
        // The result is tested first because a failed one holds no response to read a status from.
        done(result && result->status == kHttpOk);
    });
}

} // namespace brazemire::backend
