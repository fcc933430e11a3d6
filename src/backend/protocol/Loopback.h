#pragma once

#include <charconv>
#include <string_view>

namespace brazemire::backend {

/// Whether a host names this machine's loopback: "localhost", "::1", or an IPv4 address 127.x.y.z written out
/// in full. A name that merely starts with "127." is not loopback.
inline bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") {
        return true;
    }
    int parts = 0;
    while (!host.empty()) {
        auto dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        int value = -1;
        auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || failure != std::errc() || end != part.data() + part.size() || value > 255 ||
            (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
        if (dot != std::string_view::npos && host.empty()) {
            return false;
        }
    }
    return parts == 4;
}

} // namespace brazemire::backend
