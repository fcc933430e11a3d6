#include "backend/client/EmbeddedTransport.h"

#include "backend/service/BackendService.h"

namespace brazemire::backend {

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<BackendService> service, Executor& executor, AnswerWatch watch)
    : _service(std::move(service)), _executor(executor), _watch(std::move(watch)) {}

void EmbeddedTransport::exchange(std::string requestText, int, Done done) {
    auto answer = std::make_shared<std::string>();
    auto request = std::make_shared<const std::string>(std::move(requestText));
    // The worker holds its own reference: the service outlives a transport dropped while work is running.
    _executor.post([service = _service, request, answer] { *answer = service->handleText(*request); },
                   [request, answer, watch = _watch, done = std::move(done)] {
                       if (watch) {
                           watch(*request, *answer);
                       }
                       done({true, std::move(*answer), {}});
                   });
}

void EmbeddedTransport::probe(std::function<void(bool)> done) {
    _executor.post([] {}, [done = std::move(done)] { done(true); });
}

} // namespace brazemire::backend
