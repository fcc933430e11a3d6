#pragma once

// What the loopback test servers share: a listening socket on a free port of this machine, told on the first
// line of the output for the play that starts the server, and the loop that takes connections until the
// server's time is up.
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace brazemire::test {

inline sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

/// The listening socket, its port printed; -1 once `name` has told why there is none.
inline int listenOnFreeLoopbackPort(const char* name) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror(name);
        if (listener >= 0) {
            close(listener);
        }
        return -1;
    }
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    return listener;
}

/// Hands each accepted connection to `take` for `seconds`, then closes the listener.
template <typename Take>
void acceptFor(int listener, int seconds, Take take) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 200) > 0) {
            if (const int connection = accept(listener, nullptr, nullptr); connection >= 0) {
                take(connection);
            }
        }
    }
    close(listener);
}

/// Sends all of `bytes`; false once the peer is gone.
inline bool sendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

/// One whole request: its head and as much body as its Content-Length gives; empty when the peer closed first.
inline std::string readRequest(int socket) {
    std::string bytes;
    char buffer[8192];
    std::size_t wanted = std::string::npos;
    while (wanted == std::string::npos || bytes.size() < wanted) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return {};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            std::size_t length = 0;
            for (const char* name : {"Content-Length:", "content-length:"}) {
                if (const std::size_t at = bytes.find(name); at != std::string::npos && at < headEnd) {
                    length = std::strtoul(bytes.c_str() + at + std::char_traits<char>::length(name), nullptr, 10);
                }
            }
            wanted = headEnd + 4 + length;
        }
    }
    return bytes;
}

} // namespace brazemire::test
