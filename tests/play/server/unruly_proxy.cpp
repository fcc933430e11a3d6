// A loopback proxy in front of a brazemire-server that misbehaves as a bad network or a struggling backend would,
// for playing the game at random against it.
// Usage: unruly_proxy UPSTREAM_PORT MODE SEED SECONDS
//   slow     every request waits 0.5 to 8 seconds before it is passed on, now and then 20
//   failing  about half the requests pass; the rest get a 500, a garbage body, an answer with a few bytes
//            changed, an answer cut short, or a connection dropped before any answer
//   away     stretches of 20 to 60 seconds in which every connection is dropped, between stretches of normal
//            service as long
//   mixed    all of the above at once
// It prints its own port on its first line and ends after SECONDS or on SIGTERM, telling on standard error how
// many requests met which fate.
#include "LoopbackServer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Fate { Pass, Delay, Error500, Garbage, Changed, CutShort, Dropped, Away, Count };
constexpr std::array<const char*, static_cast<std::size_t>(Fate::Count)> kFateNames{
    "passed", "delayed", "answered_500", "garbage", "changed", "cut_short", "dropped", "away"};

int upstreamPort = 0;
bool slow = false;
bool failing = false;
bool flapping = false;
std::mutex randomLock;
std::mt19937_64 randomness;
std::array<std::atomic<int>, static_cast<std::size_t>(Fate::Count)> tally{};
std::atomic<bool> stopping{false};
std::chrono::steady_clock::time_point started;

double uniform(double from, double to) {
    const std::lock_guard<std::mutex> hold(randomLock);
    return std::uniform_real_distribution<double>(from, to)(randomness);
}

void count(Fate fate) {
    ++tally[static_cast<std::size_t>(fate)];
}

/// The upstream's whole answer to the request, asked with its connection closed after it; empty when it fails.
std::string askUpstream(std::string request) {
    request.insert(request.find("\r\n\r\n"), "\r\nConnection: close");
    const int upstream = socket(AF_INET, SOCK_STREAM, 0);
    if (upstream < 0) {
        return {};
    }
    sockaddr_in address = brazemire::test::loopbackAddress(upstreamPort);
    std::string answer;
    if (connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        brazemire::test::sendAll(upstream, request)) {
        char buffer[8192];
        for (ssize_t got = 0; (got = recv(upstream, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(upstream);
    return answer;
}

std::string withBody(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Internal Server Error") +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

/// A body that is not the backend's answer: random bytes, or JSON of a shape no answer has.
std::string garbage() {
    static const std::array<const char*, 8> shapes{"",
                                                   "null",
                                                   "[]",
                                                   "{}",
                                                   "42",
                                                   R"({"requestId":7,"error":[1,2]})",
                                                   R"({"scriptData":"x","data":{"a":)",
                                                   "<html><body>502 Bad Gateway</body></html>"};
    if (uniform(0, 1) < 0.5) {
        return shapes[static_cast<std::size_t>(uniform(0, static_cast<double>(shapes.size())))];
    }
    std::string bytes(static_cast<std::size_t>(uniform(1, 400)), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(uniform(0, 256));
    }
    return bytes;
}

/// The answer's body with a few of its bytes overwritten, its length kept.
std::string changed(const std::string& answer) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos || headEnd + 4 >= answer.size()) {
        return answer;
    }
    std::string result = answer;
    const std::size_t bodySize = answer.size() - headEnd - 4;
    for (int i = 0, n = static_cast<int>(uniform(1, 4)); i < n; ++i) {
        result[headEnd + 4 + static_cast<std::size_t>(uniform(0, static_cast<double>(bodySize)))] =
            static_cast<char>(uniform(32, 127));
    }
    return result;
}

/// Within a stretch of normal service or of being away: the stretches alternate from the start, each 20-60 s.
bool inAwayStretch() {
    static std::mutex lock;
    static double stretchEnds = 0;
    static bool away = true;
    const std::lock_guard<std::mutex> hold(lock);
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    while (now >= stretchEnds) {
        away = !away;
        stretchEnds += uniform(20, 60);
    }
    return away;
}

void serve(int client) {
    const std::string request = brazemire::test::readRequest(client);
    if (request.empty()) {
        close(client);
        return;
    }
    if (flapping && inAwayStretch()) {
        count(Fate::Away);
        close(client);
        return;
    }
    if (slow) {
        const double seconds = uniform(0, 1) < 0.1 ? 20 : uniform(0.5, 8);
        count(Fate::Delay);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    const double roll = failing ? uniform(0, 1) : 0;
    if (roll >= 0.9) {
        count(Fate::Dropped);
        close(client);
        return;
    }
    if (roll >= 0.8) {
        count(Fate::Error500);
        brazemire::test::sendAll(client, withBody(500, R"({"error":"internal"})"));
        close(client);
        return;
    }
    if (roll >= 0.65) {
        count(Fate::Garbage);
        brazemire::test::sendAll(client, withBody(200, garbage()));
        close(client);
        return;
    }
    const std::string answer = askUpstream(request);
    if (roll >= 0.55) {
        count(Fate::Changed);
        brazemire::test::sendAll(client, changed(answer));
    } else if (roll >= 0.45) {
        count(Fate::CutShort);
        brazemire::test::sendAll(
            client, answer.substr(0, static_cast<std::size_t>(uniform(0, static_cast<double>(answer.size())))));
    } else {
        count(Fate::Pass);
        brazemire::test::sendAll(client, answer);
    }
    close(client);
}

void stop(int /*signal*/) {
    stopping = true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: unruly_proxy UPSTREAM_PORT slow|failing|away|mixed SEED SECONDS\n");
        return 2;
    }
    upstreamPort = std::atoi(argv[1]);
    const std::string mode = argv[2];
    slow = mode == "slow" || mode == "mixed";
    failing = mode == "failing" || mode == "mixed";
    flapping = mode == "away" || mode == "mixed";
    if (!slow && !failing && !flapping) {
        std::fprintf(stderr, "unruly_proxy: unknown mode %s\n", argv[2]);
        return 2;
    }
    randomness.seed(std::strtoull(argv[3], nullptr, 10));
    const int lifetimeSeconds = std::atoi(argv[4]);
    std::signal(SIGTERM, stop);
    const int listener = brazemire::test::listenOnFreeLoopbackPort("unruly_proxy");
    if (listener < 0) {
        return 1;
    }
    started = std::chrono::steady_clock::now();
    // Its own loop rather than the shared one, so that a SIGTERM ends it with its tally told.
    const auto end = started + std::chrono::seconds(lifetimeSeconds);
    while (!stopping && std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 200) > 0) {
            if (const int client = accept(listener, nullptr, nullptr); client >= 0) {
                std::thread(serve, client).detach();
            }
        }
    }
    close(listener);
    std::string told = "unruly_proxy:";
    for (std::size_t fate = 0; fate < kFateNames.size(); ++fate) {
        told += " " + std::string(kFateNames[fate]) + "=" + std::to_string(tally[fate].load());
    }
    std::fprintf(stderr, "%s\n", told.c_str());
    return 0;
}
