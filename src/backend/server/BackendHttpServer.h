#pragma once

#include <memory>
#include <optional>
#include <string>

namespace brazemire::backend {

class BackendService;

/// Where and how the server listens.
struct ListenSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    /// Both set: TLS. Required for any address other than loopback.
    std::string certificateFile;
    std::string keyFile;
    /// Requests each remote address may make a second over time, with ten times that at once; 0: no limit.
    double requestsPerSecondPerAddress = 100;
};

/// Splits "HOST:PORT" ("[::1]:8443" for IPv6); none when it is malformed.
std::optional<ListenSettings> parseListenAddress(const std::string& text);

/// Serves one BackendService over HTTP: POST /request carries one request and its answer, GET
/// /tables/NAME.json downloads an offered table, GET /health answers while the server runs. Bodies are
/// bounded; malformed ones get an error answer and the server goes on.
class BackendHttpServer {
public:
    BackendHttpServer(std::shared_ptr<BackendService> service, ListenSettings settings);
    ~BackendHttpServer();
    BackendHttpServer(const BackendHttpServer&) = delete;
    BackendHttpServer& operator=(const BackendHttpServer&) = delete;

    /// Binds the address; false with the reason in `error`, also when a non-loopback address lacks TLS.
    bool bind(std::string& error);
    /// The port bound, useful when 0 asked for any free one.
    int port() const;
    /// Serves until stop(); returns when stopped.
    void serve();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace brazemire::backend
