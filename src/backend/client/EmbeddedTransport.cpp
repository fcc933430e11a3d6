#include "backend/client/EmbeddedTransport.h"

#include "backend/service/BackendService.h"

namespace brazemire::backend {

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<BackendService> service, Executor& executor)
    : _service(std::move(service)), _executor(executor) {}

void EmbeddedTransport::exchange(std::string requestText, int, Done done) {
    auto answer = std::make_shared<std::string>();
    // The worker holds its own reference: the service outlives a transport dropped while work is running.
    _executor.post([service = _service, text = std::move(requestText), answer] { *answer = service->handleText(text); },
                   [answer, done = std::move(done)] {
                       done({true, std::move(*answer), {}});
                   });
}

void EmbeddedTransport::probe(std::function<void(bool)> done) {
    _executor.post([] {}, [done = std::move(done)] { done(true); });
}

} // namespace brazemire::backend
