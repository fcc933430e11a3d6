#include "backend/client/EmbeddedTransport.h"

#include "backend/service/BackendService.h"

#include <deque>
#include <mutex>
#include <utility>

namespace brazemire::backend {

/// The requests sent and not yet answered, oldest first. A worker that carries a request answers every older
/// one still waiting before its own, so the service meets them in the order sent; a worker that finds its
/// request answered already has nothing left to do.
struct EmbeddedTransport::Line {
    struct Exchange {
        explicit Exchange(std::string text) : request(std::move(text)) {}
        const std::string request;
        std::string answer;
        bool answered = false;
    };

    /// Guards `waiting` and each exchange's `answered`; held only briefly, never while the service works.
    std::mutex listMutex;
    std::deque<std::shared_ptr<Exchange>> waiting;
    /// Held by the worker whose turn it is with the service.
    std::mutex turnMutex;

    void answerUpTo(const Exchange& mine, BackendService& service) {
        std::lock_guard turn(turnMutex);
        for (;;) {
            std::shared_ptr<Exchange> next;
            {
                std::lock_guard list(listMutex);
                if (mine.answered || waiting.empty()) {
                    return;
                }
                next = std::move(waiting.front());
                waiting.pop_front();
            }
            std::string answer = service.handleText(next->request);
            std::lock_guard list(listMutex);
            next->answer = std::move(answer);
            next->answered = true;
        }
    }
};

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<BackendService> service, Executor& executor, AnswerWatch watch)
    : _service(std::move(service)), _line(std::make_shared<Line>()), _executor(executor), _watch(std::move(watch)) {}

void EmbeddedTransport::exchange(std::string requestText, int, Done done) {
    auto exchange = std::make_shared<Line::Exchange>(std::move(requestText));
    {
        std::lock_guard list(_line->listMutex);
        _line->waiting.push_back(exchange);
    }
    // The worker holds its own references: the service outlives a transport dropped while work is running.
    _executor.post([service = _service, line = _line, exchange] { line->answerUpTo(*exchange, *service); },
                   [exchange, watch = _watch, done = std::move(done)] {
                       if (watch) {
                           watch(exchange->request, exchange->answer);
                       }
                       done({true, std::move(exchange->answer), {}});
                   });
}

void EmbeddedTransport::probe(std::function<void(bool)> done) {
    _executor.post([] {}, [done = std::move(done)] { done(true); });
}

} // namespace brazemire::backend
