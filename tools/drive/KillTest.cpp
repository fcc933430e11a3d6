#include "drive/KillTest.h"

#include "drive/Monkey.h"
#include "platform/KeyValueStore.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brazemire::drive {

namespace {

using platform::Failure;
using platform::Status;

constexpr const char* kTitleScene = "TitleScene";
constexpr const char* kMapScene = "WorldMapScene";
constexpr int kNoticeTaps = 5;
/// Loading the world waits on files read beside the stepped clock, so a busy machine needs simulated time.
constexpr int kContinueSeconds = 120;
constexpr int kChildFailed = 3;
/// The key a started game keeps its player under.
constexpr const char* kPlayerSave = "playerSaveData";

/// A digest of every stored key and value, the same for the same content.
std::string digestOf(const platform::KeyValueStore& store) {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](const std::string& text) {
        for (const unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ULL;
        }
        hash = (hash ^ 0xffU) * 1099511628211ULL;
    };
    for (const auto& [key, value] : store.all()) {
        mix(key);
        mix(value);
    }
    return fmt::format("{:016x}", hash);
}

void writeLine(int fd, const std::string& line) {
    std::string text = line + "\n";
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

/// What the killed game said of its commits: "P <digest>" as one began, "C" once it went through.
struct CommitLog {
    std::string pending;
    std::string committed;
    std::string buffer;
    bool sawCommit = false;

    void take(const char* data, std::size_t size) {
        buffer.append(data, size);
        std::size_t end = 0;
        while ((end = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (line.rfind("P ", 0) == 0) {
                sawCommit = true;
                pending = line.substr(2);
            } else if (line == "C" && !pending.empty()) {
                committed = pending;
                pending.clear();
            }
        }
    }
};

/// The child's play: at random, without restarts of its own, until it is killed.
[[noreturn]] void playUntilKilled(const KillTestOptions& options, std::uint64_t seed, int fd) {
    MonkeyOptions monkey;
    monkey.game = options.game;
    monkey.game.seed = seed;
    monkey.minutes = 1e9;
    monkey.restartEveryMinutes = 1e9;
    monkey.game.commitWatch.before = [fd](const platform::KeyValueStore& store) {
        writeLine(fd, "P " + digestOf(store));
    };
    monkey.game.commitWatch.after = [fd](bool committed) {
        if (committed) {
            writeLine(fd, "C");
        }
    };
    std::ostringstream ignored;
    const Status played = runMonkey(monkey, ignored, std::cerr);
    if (!played) {
        std::cerr << "brazemire-drive: the play before the kill failed: " << played.error() << '\n';
    }
    ::_exit(kChildFailed);
}

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "brazemire-drive: after the kill, " << why << '\n';
    ::_exit(1);
}

/// A fresh start on the folder reaches the title, and a game to continue continues onto the map: one that the
/// store held before the kill must be there. Only a damaged save may be told of as it starts.
[[noreturn]] void startAgain(const KillTestOptions& options, bool gameToContinue) {
    std::ostringstream ignored;
    Driver driver(options.game, ignored, std::cerr);
    if (Status title = driver.playText(fmt::format("await {} 120\n", kTitleScene)); !title) {
        fail(title.error());
    }
    if (!options.damage && !driver.game()->notices().empty()) {
        fail("the game started with the notice: " + driver.game()->notices().front());
    }
    const Status continued = driver.playText("tap continue_game_button\n");
    if (!continued) {
        if (continued.error().find("is hidden") != std::string::npos) {
            if (gameToContinue) {
                fail("the game the store held before the kill cannot be continued");
            }
            ::_exit(0);
        }
        fail(continued.error());
    }
    // Continuing may ask first (an unfinished tutorial, playing offline); the left button goes on.
    for (int notice = 0; notice <= kNoticeTaps; ++notice) {
        if (driver.playText(fmt::format("await {} {}\n", kMapScene, kContinueSeconds))) {
            ::_exit(0);
        }
        if (driver.sceneStack().empty() || driver.sceneStack().back() != "NotificationScene" ||
            !driver.playText("tap left_button\n")) {
            break;
        }
    }
    const std::vector<std::string> stack = driver.sceneStack();
    fail(fmt::format("Continue did not reach the map in {} simulated seconds; the stack is [{}]", kContinueSeconds,
                     fmt::join(stack, ", ")));
}

Status waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return Failure{"the child process was lost"};
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return Failure{fmt::format("the child ended with status {}", WEXITSTATUS(status))};
    }
    return {};
}

class KillTest {
public:
    explicit KillTest(const KillTestOptions& options) : _options(options), _random(options.game.seed) {}

    Status run() {
        for (int round = 0; round < _options.rounds; ++round) {
            if (Status played = playRound(round); !played) {
                return Failure{fmt::format("round {} (seed {}, killed after {:.2f} s): {}", round + 1,
                                           _options.game.seed + static_cast<std::uint64_t>(round), _lastMoment,
                                           played.error())};
            }
        }
        return {};
    }

    void report(std::ostream& out) const {
        out << fmt::format(R"({{"rounds": {}, "killed_before_a_commit": {}, "killed_mid_commit": {}, )"
                           R"("killed_between_commits": {}, "damaged": {}}})",
                           _rounds, _beforeFirstCommit, _midCommit, _betweenCommits, _damaged)
            << '\n';
    }

private:
    Status playRound(int round) {
        // What the store holds as the round starts is the last commit done until the child reports another.
        auto before = storedState();
        if (!before) {
            return Failure{before.error()};
        }
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return Failure{"no pipe to the child"};
        }
        const pid_t child = ::fork();
        if (child < 0) {
            return Failure{"the child process could not be made"};
        }
        if (child == 0) {
            ::close(fds[0]);
            playUntilKilled(_options, _options.game.seed + static_cast<std::uint64_t>(round), fds[1]);
        }
        ::close(fds[1]);
        _lastMoment = std::uniform_real_distribution<double>(0.05, _options.longestRoundSeconds)(_random);
        CommitLog log;
        log.committed = before->digest;
        readUntil(fds[0], _lastMoment, log);
        ::kill(child, SIGKILL);
        readRest(fds[0], log);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            return Failure{"the play ended by itself before the kill"};
        }
        ++_rounds;
        if (Status kept = checkStore(log); !kept) {
            return kept;
        }
        if (_options.damage) {
            damageStore();
        }
        const pid_t again = ::fork();
        if (again < 0) {
            return Failure{"the child process could not be made"};
        }
        if (again == 0) {
            startAgain(_options, before->holdsAGame && !_options.damage);
        }
        return waitFor(again);
    }

    struct StoredState {
        std::string digest;
        bool holdsAGame = false;
    };

    /// What the folder's store holds now; it must open undamaged.
    platform::Result<StoredState> storedState() const {
        auto opened = platform::KeyValueStore::open(_options.game.dataFolder);
        if (!opened) {
            return Failure{"the store did not open: " + opened.error()};
        }
        if (opened->recovered) {
            return Failure{"the store was damaged: " + *opened->recovered};
        }
        return StoredState{digestOf(*opened->store), opened->store->get(kPlayerSave).has_value()};
    }

    /// The store opens undamaged and holds what the last commit under way or done left.
    Status checkStore(const CommitLog& log) {
        auto now = storedState();
        if (!now) {
            return Failure{now.error()};
        }
        const std::string& found = now->digest;
        if (!log.sawCommit) {
            ++_beforeFirstCommit;
        }
        if (found == log.pending) {
            ++_midCommit;
            return {};
        }
        if (found == log.committed) {
            ++_betweenCommits;
            return {};
        }
        return Failure{fmt::format("the store holds {}, neither the last commit done ({}) nor the one under way ({})",
                                   found, log.committed, log.pending.empty() ? "none" : log.pending)};
    }

    /// Overwrites a few bytes of the save file where it lies, as a failing disk would.
    void damageStore() {
        const std::filesystem::path save = _options.game.dataFolder / "save.sqlite";
        std::error_code error;
        const auto size = std::filesystem::file_size(save, error);
        if (error || size == 0) {
            return;
        }
        std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
        const int bytes = std::uniform_int_distribution<int>(1, 16)(_random);
        for (int i = 0; i < bytes; ++i) {
            file.seekp(
                static_cast<std::streamoff>(std::uniform_int_distribution<std::uintmax_t>(0, size - 1)(_random)));
            file.put(static_cast<char>(std::uniform_int_distribution<int>(0, 255)(_random)));
        }
        ++_damaged;
    }

    static void readUntil(int fd, double seconds, CommitLog& log) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        char chunk[4096];
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd wanted{fd, POLLIN, 0};
            if (::poll(&wanted, 1, static_cast<int>(left.count())) > 0) {
                const ssize_t got = ::read(fd, chunk, sizeof chunk);
                if (got <= 0) {
                    return;
                }
                log.take(chunk, static_cast<std::size_t>(got));
            }
        }
    }

    static void readRest(int fd, CommitLog& log) {
        char chunk[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0) {
            log.take(chunk, static_cast<std::size_t>(got));
        }
    }

    const KillTestOptions& _options;
    std::mt19937_64 _random;
    double _lastMoment = 0;
    int _rounds = 0;
    int _midCommit = 0;
    int _betweenCommits = 0;
    int _damaged = 0;
    int _beforeFirstCommit = 0;
};

} // namespace

Status runKillTest(const KillTestOptions& options, std::ostream& out) {
    KillTest test(options);
    Status ran = test.run();
    test.report(out);
    return ran;
}

} // namespace brazemire::drive
