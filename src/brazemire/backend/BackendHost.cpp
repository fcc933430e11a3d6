/*
 * Picks the transport for each client: HTTP when a server address is set, the embedded service
 * when there is one, and otherwise a transport that fails everything with a reason. The
 * constructors make the queue store and the executor once, and makeClient passes them on, so
 * successive clients work with the same ones. A null service or a rejected address therefore still
 * yields a client, whose requests fail through their callbacks.
 */
#include "brazemire/backend/BackendHost.h"

#include "backend/client/BackendClient.h"
#include "backend/client/BackgroundExecutor.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/client/HttpTransport.h"
#include "backend/client/KeyValueQueueStore.h"
#include "backend/service/BackendService.h"

#include <vector>

namespace brazemire {

namespace {

/// A backend that cannot be reached: every probe and exchange fails, on a later frame.
class UnreachableTransport final : public backend::Transport {
public:
    explicit UnreachableTransport(std::string why) : _why(std::move(why)) {}

    void exchange(std::string requestText, int timeoutMilliseconds, Done done) override {
        (void)requestText;
        (void)timeoutMilliseconds;
        // The callback is only stored here; it gets its failure from deliver, never from inside
        // the call that made the request.
        _failed.push_back(std::move(done));
    }
    void probe(std::function<void(bool)> done) override { _probes.push_back(std::move(done)); }
    void deliver() override {
        // Both lists are moved out before any callback runs. A callback that tries again then adds
        // to the emptied member list, which leaves these loops undisturbed and is answered by the
        // next deliver.
        auto failed = std::move(_failed);
        auto probes = std::move(_probes);
        for (auto& done : failed) {
            done({false, {}, _why});
        }
        for (auto& done : probes) {
            done(false);
        }
    }

private:
    std::string _why;
    std::vector<Done> _failed;
    std::vector<std::function<void(bool)>> _probes;
};

} // namespace

// `_serverAddress` stays empty here, and that is how makeClient and isEmbedded recognise the
// embedded case even when `service` is null.
BackendHost::BackendHost(Parts parts, std::shared_ptr<backend::BackendService> service, AnswerWatch watch)
    : _parts(parts), _service(std::move(service)), _watch(std::move(watch)), _baseAddress(kEmbeddedAddress),
      _queueStore(std::make_unique<backend::KeyValueQueueStore>(parts.store)),
      _executor(std::make_unique<backend::BackgroundExecutor>(parts.background)) {}

BackendHost::BackendHost(Parts parts, std::string serverAddress, std::string caFile)
    : _parts(parts), _serverAddress(std::move(serverAddress)), _caFile(std::move(caFile)),
      _queueStore(std::make_unique<backend::KeyValueQueueStore>(parts.store)),
      _executor(std::make_unique<backend::BackgroundExecutor>(parts.background)) {
    _baseAddress = _serverAddress;
    // Paths appended to the base begin with a slash of their own, so every trailing one is
    // dropped: an address ending in "//" loses both. `_serverAddress` keeps the text as given.
    while (!_baseAddress.empty() && _baseAddress.back() == '/') {
        _baseAddress.pop_back();
    }
}

// Defined here because the unique pointers need the complete queue store and executor types, which
// the header only declares.
BackendHost::~BackendHost() = default;

platform::Reachability::Where BackendHost::location() const {
    using Where = platform::Reachability::Where;
    return isEmbedded() || backend::HttpTransport::isOnThisMachine(_baseAddress) ? Where::ThisMachine
                                                                                 : Where::Elsewhere;
}

std::unique_ptr<backend::BackendClient> BackendHost::makeClient() {
    std::unique_ptr<backend::Transport> transport;
    if (!_serverAddress.empty()) {
        std::string error;
        transport = backend::HttpTransport::create(_parts.http, _baseAddress, _caFile, error);
        // The reason for the refusal travels with the substitute transport and comes back as the
        // error of each exchange.
        if (!transport) {
            transport = std::make_unique<UnreachableTransport>(error);
        }
    } else if (_service) {
        transport = std::make_unique<backend::EmbeddedTransport>(_service, *_executor, _watch);
    } else {
        transport = std::make_unique<UnreachableTransport>("The game's own backend could not be opened.");
    }
    return std::make_unique<backend::BackendClient>(std::move(transport), *_queueStore, _parts.clock);
}

} // namespace brazemire
