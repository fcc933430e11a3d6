// A server that takes every connection and never answers, for playing the game against an unreachable backend.
// It listens on a free loopback port, prints the port on its first line, and ends after the given number of seconds.
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const int lifetimeSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("silent_listener");
        return 1;
    }
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    // Accepted connections stay open and unread until the end, so every request waits for its time-out.
    std::vector<int> held;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetimeSeconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 200) > 0) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection >= 0)
                held.push_back(connection);
        }
    }
    for (const int connection : held)
        close(connection);
    close(listener);
    return 0;
}
