// A loopback proxy in front of a brazemire-server that drops the connection of the first COUNT requests whose body
// holds a given word, as a network that fails at that moment would, and passes every other request through.
// Usage: cutting_proxy UPSTREAM_PORT WORD COUNT SECONDS. It prints its own port on its first line and ends after
// SECONDS.
#include "LoopbackServer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int upstreamPort = 0;
std::string cutWord;
std::atomic<int> cutsLeft{0};

/// The request with its connection closed after the answer, so the answer ends where the upstream stops.
std::string closingAfterAnswer(std::string request) {
    const std::size_t headEnd = request.find("\r\n\r\n");
    request.insert(headEnd, "\r\nConnection: close");
    return request;
}

void serve(int client) {
    const std::string request = brazemire::test::readRequest(client);
    const bool cut = request.find(cutWord) != std::string::npos && cutsLeft.fetch_sub(1) > 0;
    if (!request.empty() && !cut) {
        const int upstream = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = brazemire::test::loopbackAddress(upstreamPort);
        if (upstream >= 0 && connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            brazemire::test::sendAll(upstream, closingAfterAnswer(request))) {
            std::string answer;
            char buffer[8192];
            for (ssize_t got = 0; (got = recv(upstream, buffer, sizeof buffer, 0)) > 0;) {
                answer.append(buffer, static_cast<std::size_t>(got));
            }
            brazemire::test::sendAll(client, answer);
        }
        if (upstream >= 0) {
            close(upstream);
        }
    }
    close(client);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: cutting_proxy UPSTREAM_PORT WORD COUNT SECONDS\n");
        return 2;
    }
    upstreamPort = std::atoi(argv[1]);
    cutWord = argv[2];
    cutsLeft = std::atoi(argv[3]);
    const int lifetimeSeconds = std::atoi(argv[4]);
    const int listener = brazemire::test::listenOnFreeLoopbackPort("cutting_proxy");
    if (listener < 0) {
        return 1;
    }
    brazemire::test::acceptFor(listener, lifetimeSeconds, [](int client) { std::thread(serve, client).detach(); });
    return 0;
}
