#pragma once

// The inside of BackendService. Included only by the service's own sources.

#include "backend/service/ServiceState.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace brazemire::backend {

/// A per-player allowance of requests that refills steadily, so one client cannot crowd out the rest.
struct RateBucket {
    double tokens = 0;
    std::int64_t refilledMilliseconds = 0;
};

/// Copies the write-ahead log back into the database on a thread and a connection of its own, so that no
/// request waits for the copy and its disk flush.
class Checkpointer {
public:
    Checkpointer() = default;
    ~Checkpointer() { stop(); }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool start(const std::string& databaseFile, std::string& error);
    void stop();

private:
    std::unique_ptr<Database> _db;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
};

struct BackendService::Impl {
    /// Stopped first, before the connection it shares the file with closes.
    ~Impl() { checkpointer.stop(); }

    std::mutex mutex;
    ServiceState state;
    EventTable events;
    std::unordered_map<std::int64_t, RateBucket> rates;
    int requestsSincePurge = 0;
    Checkpointer checkpointer;

    /// Takes one request from the player's allowance; false when it is spent.
    bool allowRequest(std::int64_t playerId, std::int64_t now);
    /// The player of a live session, extending it; none for an unknown or expired token. Needs the lock.
    std::optional<std::int64_t> sessionPlayer(const std::string& token);
    /// A new session for the player; its token goes to the client and only its digest is stored. Needs the
    /// lock and an open transaction.
    std::optional<std::string> startSession(std::int64_t playerId);
    /// Drops stored answers and sessions that have outlived their use. Needs the lock.
    void purgeOldRows();

    Answer answerEvent(const Request& request, const LogEventRequest& event);
};

/// The answer of a good login: the session, the player's names and the flags the client reads.
Answer loginAnswer(const Request& request, const PlayerRow& player, const std::string& token, bool newPlayer);

Answer authenticate(BackendService::Impl& impl, const Request& request, const AuthenticationRequest& login);
Answer registerAccount(BackendService::Impl& impl, const Request& request, const RegistrationRequest& form);
Answer connectSocial(BackendService::Impl& impl, const Request& request, const SocialConnectRequest& connect);
Answer readLeaderboard(BackendService::Impl& impl, const Request& request, const LeaderboardRequest& read);
Answer listFriends(BackendService::Impl& impl, const Request& request);
bool restoreDeviceAccount(BackendService::Impl& impl, std::string_view deviceId, std::string_view criticalRecord);

/// Checks shared by registrations and account conversions; the error names the field, as the client expects.
std::optional<std::pair<std::string, std::string>>
validateNewAccount(std::string_view userName, std::string_view password, std::string_view displayName);
bool isCleanText(std::string_view text, std::size_t maxLength);

/// RAII for one transaction: rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : _db(db), _open(db.execute("BEGIN IMMEDIATE")) {}
    ~Transaction() {
        if (_open && _db.inTransaction()) {
            _db.execute("ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool began() const { return _open; }
    bool commit() {
        _open = !_db.execute("COMMIT");
        return !_open;
    }

private:
    Database& _db;
    bool _open;
};

} // namespace brazemire::backend
