#pragma once

#include "brazemire/data/records/RecordsBackend.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class BackendHost;
class GameSparksManager;

/// The records manager's backend: the version check and the table addresses are events of the session, and
/// the tables that the backend itself serves are fetched through the session too, so the embedded backend and
/// a server look alike. The backend names its own tables by addresses relative to itself.
class BackendRecordsSource final : public RecordsBackend {
public:
    BackendRecordsSource(std::weak_ptr<GameSparksManager> session, std::weak_ptr<BackendHost> host)
        : _session(std::move(session)), _host(std::move(host)) {}

    /// The source over the session and backend on `anyEntity`'s root; none without a session there.
    static std::shared_ptr<RecordsBackend> forRoot(engine::Entity& anyEntity);

    bool isLoggedIn() const override;
    void getLiveJsonDataVersions(const std::string& buildVersion, Answer answer) override;
    void getLatestJsonUrls(const std::string& buildVersion, const std::vector<std::string>& tableNames,
                           Answer answer) override;
    void download(const std::string& url, std::size_t maxBytes, Download answer) override;

    static constexpr const char* kTablesPath = "/tables/";
    static constexpr const char* kTableSuffix = ".json";
    static constexpr int kDownloadTimeoutMilliseconds = 10'000;

    /// The backend's own table behind an address, or empty when the address is not one of its tables.
    static std::string tableNameAt(const std::string& baseAddress, const std::string& url);

private:
    std::weak_ptr<GameSparksManager> _session;
    std::weak_ptr<BackendHost> _host;
};

} // namespace brazemire
