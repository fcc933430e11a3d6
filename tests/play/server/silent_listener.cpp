// A server that takes every connection and never answers, for playing the game against an unreachable backend.
// It listens on a free loopback port, prints the port on its first line, and ends after the given number of seconds.
#include "LoopbackServer.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const int lifetimeSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int listener = brazemire::test::listenOnFreeLoopbackPort("silent_listener");
    if (listener < 0) {
        return 1;
    }
    // Accepted connections stay open and unread until the end, so every request waits for its time-out.
    std::vector<int> held;
    brazemire::test::acceptFor(listener, lifetimeSeconds, [&held](int connection) { held.push_back(connection); });
    for (const int connection : held) {
        close(connection);
    }
    return 0;
}
