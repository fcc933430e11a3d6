#pragma once

#include "backend/client/Executor.h"
#include "backend/client/Transport.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::backend {

class BackendService;

/// The backend inside the game: requests are answered by the service on a worker, so that password hashing
/// and the database never hold up a frame, and the answers come back on a later frame. The service takes the
/// requests one at a time in the order they were sent, as a player's requests reach a server, however the
/// workers that carry them are scheduled.
class EmbeddedTransport final : public Transport {
public:
    /// Hears each request with the answer it got, on the game's thread as the answer arrives.
    using AnswerWatch = std::function<void(const std::string& request, const std::string& answer)>;

    EmbeddedTransport(std::shared_ptr<BackendService> service, Executor& executor, AnswerWatch watch = {});

    void exchange(std::string requestText, int timeoutMilliseconds, Done done) override;
    void probe(std::function<void(bool)> done) override;
    void deliver() override { _executor.deliver(); }

private:
    struct Line;

    std::shared_ptr<BackendService> _service;
    std::shared_ptr<Line> _line;
    Executor& _executor;
    AnswerWatch _watch;
};

} // namespace brazemire::backend
