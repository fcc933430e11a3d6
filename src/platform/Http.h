#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brazemire::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url; ///< http or https only; anything else fails without a connection
    std::map<std::string, std::string> headers;
    std::string body;
    int timeoutMilliseconds = 15000;
    std::int64_t maxResponseBytes = 32 * 1024 * 1024;
    /// A certificate authority file for a server with its own certificate; empty for the system's.
    std::string caFile;
};

struct HttpResponse {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;
};

/// Requests over HTTP. The answer, or the failure (no connection, time-out, too large), arrives on the game's
/// thread on a later frame through `done`, exactly once. TLS certificates are always verified.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    using Done = std::function<void(Result<HttpResponse>)>;
    virtual void send(HttpRequest request, Done done) = 0;
    /// Hands over finished answers; called once a frame.
    virtual void deliver() = 0;
    /// Waits at most `maxSeconds` for a request under way to be answered. A run on a stepped clock calls it
    /// each frame, so that the network takes as long in simulated time as it does in real time; a client whose
    /// answers never keep anyone waiting leaves it as it is.
    virtual void awaitAnswer(double maxSeconds) { static_cast<void>(maxSeconds); }
};

/// The real client, with its own few worker threads; requests still under way when it goes are abandoned
/// unheard.
std::unique_ptr<HttpClient> createHttpClient();

} // namespace brazemire::platform
