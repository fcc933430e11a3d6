#pragma once

#include "backend/client/Executor.h"
#include "backend/client/Transport.h"

#include <memory>

namespace brazemire::backend {

class BackendService;

/// The backend inside the game: requests are answered by the service on a worker, so that password hashing
/// and the database never hold up a frame, and the answers come back on a later frame.
class EmbeddedTransport final : public Transport {
public:
    EmbeddedTransport(std::shared_ptr<BackendService> service, Executor& executor);

    void exchange(std::string requestText, int timeoutMilliseconds, Done done) override;
    void probe(std::function<void(bool)> done) override;
    void deliver() override { _executor.deliver(); }

private:
    std::shared_ptr<BackendService> _service;
    Executor& _executor;
};

} // namespace brazemire::backend
