#include "drive/KillTest.h"

#include "backend/protocol/Codec.h"
#include "brazemire/backend/BackendHost.h"
#include "drive/Monkey.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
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
/// The protected store's files in the data folder, and the secret that names this install to the backend.
constexpr const char* kSecretsFile = "protected.sqlite";
constexpr const char* kSecretsKeyFile = "protected.key";
constexpr const char* kDeviceSecret = "deviceId";

/// Builds a digest of texts, the same for the same texts in the same order.
class Digest {
public:
    Digest& mix(const std::string& text) {
        for (const unsigned char c : text) {
            _hash = (_hash ^ c) * 1099511628211ULL;
        }
        _hash = (_hash ^ 0xffU) * 1099511628211ULL;
        return *this;
    }
    std::string text() const { return fmt::format("{:016x}", _hash); }

private:
    std::uint64_t _hash = 1469598103934665603ULL;
};

/// A digest of every stored key and value, the same for the same content.
std::string digestOf(const platform::KeyValueStore& store) {
    Digest digest;
    for (const auto& [key, value] : store.all()) {
        digest.mix(key).mix(value);
    }
    return digest.text();
}

/// A connection to one of the data folder's SQLite files as it lies, changing none of its settings.
class SqliteFile {
public:
    explicit SqliteFile(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            _error = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        }
    }
    ~SqliteFile() { sqlite3_close(_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    /// Why the file did not open, or empty.
    const std::string& error() const { return _error; }

    /// The first column of each row the query gives, with `bound` as its one parameter when not empty; none
    /// when the query fails.
    std::optional<std::vector<std::string>> column(const char* sql, const std::string& bound = {}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            return std::nullopt;
        }
        if (!bound.empty()) {
            sqlite3_bind_text(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
        }
        std::vector<std::string> rows;
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_blob(statement, 0);
            rows.emplace_back(static_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) {
            return std::nullopt;
        }
        return rows;
    }

    /// Whether SQLite's own full check finds the file sound; the reason it does not otherwise.
    std::optional<std::string> problem() {
        if (!_error.empty()) {
            return _error;
        }
        auto said = column("PRAGMA integrity_check");
        if (!said || said->empty()) {
            return std::string(sqlite3_errmsg(_db));
        }
        if (said->front() != "ok") {
            return said->front();
        }
        return std::nullopt;
    }

private:
    sqlite3* _db = nullptr;
    std::string _error;
};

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

/// What the killed game said of its commits: "P <digest>" as one began, "C" once it went through; and of the
/// embedded backend's answers: "A <request id> <digest of the answer>" for each event it answered as done.
struct CommitLog {
    std::string pending;
    std::string committed;
    std::string buffer;
    bool sawCommit = false;
    std::map<std::string, std::string> answered;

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
            } else if (line.rfind("A ", 0) == 0 && line.find(' ', 2) != std::string::npos) {
                const std::size_t space = line.find(' ', 2);
                answered[line.substr(2, space - 2)] = line.substr(space + 1);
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
    // An event the backend answered as done was committed in its database before the answer left it.
    monkey.game.commitWatch.answered = [fd](const std::string& request, const std::string& answer) {
        const auto asked = backend::decodeRequest(request);
        const auto got = backend::decodeAnswer(answer);
        if (asked && got && !got.value->failed() &&
            std::holds_alternative<backend::LogEventRequest>(asked.value->body)) {
            writeLine(fd, fmt::format("A {} {}", got.value->requestId, Digest().mix(answer).text()));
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
    if (Status started = driver.start(); !started) {
        fail(started.error());
    }
    const std::vector<std::string>& notices = driver.game()->notices();
    if (!options.damage && !notices.empty()) {
        fail("the game started with the notice: " + notices.front());
    }
    // The title shows each notice in a box of its own before the player goes on.
    for (const std::string& notice : notices) {
        if (Status told = driver.playText("await NotificationScene 120\ntap left_button\n"); !told) {
            fail(fmt::format("the title did not show the notice \"{}\": {}", notice, told.error()));
        }
    }
    if (Status title = driver.playText(fmt::format("await {} 120\n", kTitleScene)); !title) {
        fail(title.error());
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
                           R"("killed_between_commits": {}, "damaged": {}, "backend_answers_kept": {}, )"
                           R"("secrets_checked": {}}})",
                           _rounds, _beforeFirstCommit, _midCommit, _betweenCommits, _damaged, _answers.size(),
                           _secretsSeen)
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
        if (Status kept = checkBackend(log); !kept) {
            return kept;
        }
        if (Status kept = checkSecrets(); !kept) {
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
            startAgain(_options, _holdsAGame && !_options.damage);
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
        // What the store holds is what the game confirmed; a game it holds must be continued, while one the
        // play cleared (a new game asked for) is rightly gone.
        _holdsAGame = now->holdsAGame;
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

    /// The embedded backend's database is sound and still holds every event it answered as done, in this round
    /// or an earlier one, with the answer it gave.
    Status checkBackend(const CommitLog& log) {
        const std::filesystem::path file = _options.game.dataFolder / BackendHost::kEmbeddedDatabaseName;
        _answers.insert(log.answered.begin(), log.answered.end());
        if (!std::filesystem::exists(file)) {
            return _answers.empty() ? Status{} : Failure{"the backend's database is gone"};
        }
        SqliteFile db(file);
        if (auto problem = db.problem()) {
            return Failure{"the backend's database is damaged: " + *problem};
        }
        for (const auto& [request, digest] : _answers) {
            auto kept = db.column("SELECT answer FROM applied_requests WHERE request_id = ?1", request);
            if (!kept) {
                return Failure{"the backend's database cannot be read"};
            }
            if (kept->empty()) {
                return Failure{fmt::format("the backend lost the event {} it had answered as done", request)};
            }
            if (Digest().mix(kept->front()).text() != digest) {
                return Failure{fmt::format("the backend keeps another answer to the event {} than it gave", request)};
            }
        }
        return {};
    }

    /// The protected store opens, every secret in it can be read, and this install's own secret, once made,
    /// never changes: a lost one would make the backend see a new device and a new player.
    Status checkSecrets() {
        const std::filesystem::path folder = _options.game.dataFolder;
        if (!std::filesystem::exists(folder / kSecretsFile)) {
            return _deviceSecret.empty() ? Status{} : Failure{"the protected store is gone"};
        }
        std::vector<std::string> keys;
        {
            SqliteFile db(folder / kSecretsFile);
            if (auto problem = db.problem()) {
                return Failure{"the protected store is damaged: " + *problem};
            }
            auto listed = db.column("SELECT key FROM secrets");
            if (!listed) {
                return Failure{"the protected store's secrets cannot be listed"};
            }
            keys = std::move(*listed);
        }
        if (!keys.empty() && std::filesystem::file_size(folder / kSecretsKeyFile) == 0) {
            return Failure{"the protected store's key is empty"};
        }
        auto opened = platform::ProtectedStore::open(folder);
        if (!opened) {
            return Failure{"the protected store did not open: " + opened.error()};
        }
        for (const std::string& key : keys) {
            const auto secret = (*opened)->get(key);
            if (!secret) {
                return Failure{fmt::format("the protected store's secret {} cannot be read", key)};
            }
            if (key == kDeviceSecret) {
                if (!_deviceSecret.empty() && *secret != _deviceSecret) {
                    return Failure{"this install's secret changed"};
                }
                _deviceSecret = *secret;
            }
        }
        if (!_deviceSecret.empty() && std::find(keys.begin(), keys.end(), kDeviceSecret) == keys.end()) {
            return Failure{"this install's secret is gone"};
        }
        _secretsSeen = std::max(_secretsSeen, static_cast<int>(keys.size()));
        return {};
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
    /// Every event the backend answered as done so far, by request id, with the digest of its answer.
    std::map<std::string, std::string> _answers;
    std::string _deviceSecret;
    bool _holdsAGame = false;
    int _secretsSeen = 0;
};

} // namespace

Status runKillTest(const KillTestOptions& options, std::ostream& out) {
    KillTest test(options);
    Status ran = test.run();
    test.report(out);
    return ran;
}

} // namespace brazemire::drive
