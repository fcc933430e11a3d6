#pragma once

#include "engine/Component.h"
#include "platform/Reachability.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace brazemire::platform {
class Background;
class Clock;
class HttpClient;
class KeyValueStore;
} // namespace brazemire::platform

namespace brazemire::backend {
class BackendClient;
class BackendService;
class Executor;
class QueueStore;
} // namespace brazemire::backend

namespace brazemire {

/// Where this run's backend is: the service embedded on a file of the data folder, or a brazemire-server at
/// an address. Each backend session of the run makes its client here, so a visit to the title that replaces
/// the session keeps the same backend.
class BackendHost final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 118;
    engine::ComponentKind kind() const override { return kKind; }

    /// The embedded database's name in the data folder.
    static constexpr const char* kEmbeddedDatabaseName = "backend.sqlite";

    struct Parts {
        const platform::Clock& clock;
        platform::KeyValueStore& store;
        platform::HttpClient& http;
        platform::Background& background;
    };

    /// Hears each request the embedded backend answered, with its answer, as the answer reaches the game.
    using AnswerWatch = std::function<void(const std::string& request, const std::string& answer)>;

    /// The embedded backend. `service` may be null when its database could not be opened: every connection
    /// attempt then fails, and the game plays offline.
    BackendHost(Parts parts, std::shared_ptr<backend::BackendService> service, AnswerWatch watch = {});
    /// A shared backend at `serverAddress`; `caFile` names extra certificates to trust, or is empty.
    BackendHost(Parts parts, std::string serverAddress, std::string caFile);
    ~BackendHost() override;

    /// A new client on this backend; its durable queue lives in the save store.
    std::unique_ptr<backend::BackendClient> makeClient();

    /// The address that relative table addresses given by the backend are read against: the server's, or
    /// the embedded backend's own name for itself.
    const std::string& baseAddress() const { return _baseAddress; }
    bool isEmbedded() const { return _service != nullptr || _serverAddress.empty(); }
    /// Where the backend is, for the device's network test: the embedded one and a server on loopback need no
    /// network.
    platform::Reachability::Where location() const;
    platform::HttpClient& http() { return _parts.http; }

    /// The name the embedded backend goes by in table addresses; never looked up on a network.
    static constexpr const char* kEmbeddedAddress = "http://127.0.0.1/embedded";

private:
    Parts _parts;
    std::shared_ptr<backend::BackendService> _service;
    AnswerWatch _watch;
    std::string _serverAddress;
    std::string _caFile;
    std::string _baseAddress;
    std::unique_ptr<backend::QueueStore> _queueStore;
    std::unique_ptr<backend::Executor> _executor;
};

} // namespace brazemire
