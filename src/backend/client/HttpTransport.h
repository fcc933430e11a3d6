#pragma once

#include "backend/client/Transport.h"
#include "platform/Http.h"

#include <memory>
#include <string>

namespace brazemire::backend {

/// A shared backend reached over HTTP, through the platform's client. Off loopback only https is accepted, so
/// passwords and session tokens never cross a network in the clear.
class HttpTransport final : public Transport {
public:
    /// None when the address is malformed or names plain http off loopback, with the reason in `error`.
    static std::unique_ptr<HttpTransport> create(platform::HttpClient& http, std::string baseUrl, std::string caFile,
                                                 std::string& error);

    HttpTransport(platform::HttpClient& http, std::string baseUrl, std::string caFile)
        : _http(http), _baseUrl(std::move(baseUrl)), _caFile(std::move(caFile)) {}

    void exchange(std::string requestText, int timeoutMilliseconds, Done done) override;
    void probe(std::function<void(bool)> done) override;
    /// The platform's client hands over its answers in its own deliver(), which the engine calls each frame.
    void deliver() override {}

    /// Whether an http or https address names this machine's loopback.
    static bool isOnThisMachine(const std::string& url);
    /// Whether the address may be used: https anywhere, http on loopback only.
    static bool isAllowedAddress(const std::string& url, std::string& error);

private:
    platform::HttpClient& _http;
    std::string _baseUrl;
    std::string _caFile;
};

} // namespace brazemire::backend
