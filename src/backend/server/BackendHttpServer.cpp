/*
 * Puts a BackendService behind HTTP, with or without TLS. bind() checks the settings, creates the
 * server, installs the routes and takes the port; serve() then blocks and handles requests until
 * stop(). A body posted to /request goes to the service as text, once its sender's address has
 * paid a token from its bucket. Requests run on several threads, so the buckets are shared under a
 * mutex.
 */
#include "backend/server/BackendHttpServer.h"

#include "backend/protocol/Limits.h"
#include "backend/protocol/Loopback.h"
#include "backend/service/BackendService.h"

#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <httplib.h>
#include <mutex>
#include <unordered_map>

namespace brazemire::backend {

namespace {
constexpr int kReadTimeoutSeconds = 15;
constexpr int kWriteTimeoutSeconds = 30;
constexpr std::string_view kJson = "application/json";
constexpr double kBurstSeconds = 10;
// Addresses not heard from in this long are forgotten when the table grows large.
constexpr std::size_t kMaxTrackedAddresses = 100'000;

/// A token bucket per remote address, so that one machine cannot drown the server in logins and
/// registrations.
class AddressAllowance {
public:
    explicit AddressAllowance(double perSecond) : _perSecond(perSecond) {}

    // Takes one token for a request, or refuses it. A rate of zero or less turns the limit off
    // before the table is touched.
    bool allow(const std::string& address) {
        if (_perSecond <= 0) {
            return true;
        }
        double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::lock_guard lock(_mutex);
        if (_buckets.size() > kMaxTrackedAddresses) {
            _buckets.clear();
        }
        // A new address starts with a full bucket, ten seconds' worth of requests. For a known one
        // try_emplace changes nothing, and the refill below applies.
        auto [bucket, fresh] = _buckets.try_emplace(address, Bucket{_perSecond * kBurstSeconds, now});
        if (!fresh) {
            // At 100 a second the bucket holds at most 1000: with 200 tokens left, 3 idle seconds
            // make 500, and 20 make 1000, not 2200.
            bucket->second.tokens =
                std::min(_perSecond * kBurstSeconds, bucket->second.tokens + (now - bucket->second.at) * _perSecond);
            bucket->second.at = now;
        }
        // A refusal costs no token, and the fraction gained so far stays in the bucket, so waiting
        // is enough to be let in again.
        if (bucket->second.tokens < 1) {
            return false;
        }
        bucket->second.tokens -= 1;
        return true;
    }

private:
    struct Bucket {
        double tokens;
        double at;
    };
    double _perSecond;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};
} // namespace

std::optional<ListenSettings> parseListenAddress(const std::string& text) {
    ListenSettings settings;
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        // "[::1]:8443" splits into "::1" and "8443"; the brackets keep the colons of the host
        // apart from the one before the port.
        auto close = text.find("]:");
        if (close == std::string::npos) {
            return std::nullopt;
        }
        settings.host = text.substr(1, close - 1);
        portText = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        // Without brackets exactly one colon is allowed, so a bare "::1:8443" is refused rather
        // than split at a guess.
        if (colon == std::string::npos || text.find(':') != colon) {
            return std::nullopt;
        }
        settings.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    int port = -1;
    auto [end, failure] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is no digit, so the end test refuses "80x".
    // Port 0 passes and later means any free port.
    if (settings.host.empty() || failure != std::errc() || end != portText.data() + portText.size() || port < 0 ||
        port > 65535) {
        return std::nullopt;
    }
    settings.port = port;
    return settings;
}

// Holds the HTTP library's types out of the header. `server` stays null until bind() has accepted
// the settings.
struct BackendHttpServer::Impl {
    std::shared_ptr<BackendService> service;
    ListenSettings settings;
    std::unique_ptr<httplib::Server> server;
    std::unique_ptr<AddressAllowance> allowance;
    int port = 0;

    // The handlers keep `this`, so the Impl must stay at one address and outlive the server's
    // work.
    void route() {
        // Answers are small and awaited one by one: waiting to fill packets would cost each one tens of ms.
        server->set_tcp_nodelay(true);
        server->set_payload_max_length(limits::kMaxMessageBytes);
        server->set_read_timeout(kReadTimeoutSeconds, 0);
        server->set_write_timeout(kWriteTimeoutSeconds, 0);
        allowance = std::make_unique<AddressAllowance>(settings.requestsPerSecondPerAddress);
        server->Post("/request", [this](const httplib::Request& request, httplib::Response& response) {
            if (!allowance->allow(request.remote_addr)) {
                response.set_content(R"({"error":{"error":"RATE_LIMITED"}})", std::string(kJson));
                return;
            }
            response.set_content(service->handleText(request.body), std::string(kJson));
        });
        server->Get("/health", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"status":"ok"})", std::string(kJson));
        });
        server->Get(R"(/tables/([a-z_]+)\.json)", [this](const httplib::Request& request, httplib::Response& response) {
            auto text = service->tableFile(request.matches[1].str());
            if (!text) {
                response.status = 404;
                response.set_content(R"({"error":{"table":"NOT_OFFERED"}})", std::string(kJson));
                return;
            }
            response.set_content(*text, std::string(kJson));
        });
        // Whatever else arrives, and bodies over the bound, still get an answer the client can read.
        server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // Doubled braces are fmt's escape for single ones: status 413 gives
            // {"error":{"error":"HTTP_413"}}.
            response.set_content(fmt::format(R"({{"error":{{"error":"HTTP_{}"}}}})", response.status),
                                 std::string(kJson));
        });
    }
};

BackendHttpServer::BackendHttpServer(std::shared_ptr<BackendService> service, ListenSettings settings)
    : _impl(std::make_unique<Impl>()) {
    _impl->service = std::move(service);
    _impl->settings = std::move(settings);
}

BackendHttpServer::~BackendHttpServer() {
    stop();
}

bool BackendHttpServer::bind(std::string& error) {
    const ListenSettings& s = _impl->settings;
    // One file alone already counts as asking for TLS, so a half-filled setting is refused instead
    // of falling back to plain HTTP.
    bool tls = !s.certificateFile.empty() || !s.keyFile.empty();
    if (tls && (s.certificateFile.empty() || s.keyFile.empty())) {
        error = "TLS needs both a certificate and a key";
        return false;
    }
    if (!tls && !isLoopbackHost(s.host)) {
        error = fmt::format("refusing to listen on {} without TLS: pass --tls-cert and --tls-key, or listen on "
                            "loopback",
                            s.host);
        return false;
    }
    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(s.certificateFile.c_str(), s.keyFile.c_str());
        if (!secure->is_valid()) {
            error = fmt::format("cannot use the certificate {} with its key", s.certificateFile);
            return false;
        }
        _impl->server = std::move(secure);
    } else {
        _impl->server = std::make_unique<httplib::Server>();
    }
    // Routes and limits are set before the port is taken, so the first connection already meets
    // them.
    _impl->route();
    if (s.port == 0) {
        _impl->port = _impl->server->bind_to_any_port(s.host);
    } else {
        // Turns the yes or no of a fixed port into a port or -1, so that one test below covers
        // both ways of binding.
        _impl->port = _impl->server->bind_to_port(s.host, s.port) ? s.port : -1;
    }
    if (_impl->port <= 0) {
        error = fmt::format("cannot listen on {}:{}", s.host, s.port);
        return false;
    }
    return true;
}

int BackendHttpServer::port() const {
    return _impl->port;
}

void BackendHttpServer::serve() {
    // Without a server from bind() this returns at once.
    if (_impl->server) {
        _impl->server->listen_after_bind();
    }
}

void BackendHttpServer::stop() {
    if (_impl->server) {
        _impl->server->stop();
    }
}

} // namespace brazemire::backend
