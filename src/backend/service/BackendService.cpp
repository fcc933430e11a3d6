/*
 * Turns requests into answers over one SQLite database: open() prepares the file, its key, the
 * boards and the event rules in a fixed order, handle() picks a handler by the type of the
 * request's body, and handleText() wraps it for text transports. Game events go through
 * answerEvent(), which under one mutex resolves the session, looks for an answer already stored
 * under the request id, checks the player's rate and runs the event's rule. The rule's changes and
 * the stored answer share one transaction, so they are kept or lost together. A background thread
 * with a connection of its own copies the write-ahead log into the database file.
 */
#include "backend/service/BackendService.h"

#include "backend/protocol/Codec.h"
#include "backend/protocol/EventKeys.h"
#include "backend/protocol/Limits.h"
#include "backend/service/Secrets.h"
#include "backend/service/ServiceImpl.h"

#include <chrono>
#include <fmt/format.h>

namespace brazemire::backend {

namespace {

// Run at each opening, so every statement has to tolerate a database that already has its tables;
// a column added to the text here does not reach an existing table. SQLite counts NULLs as
// distinct under UNIQUE, so any number of players may lack a user_key or a social_id while two can
// never share one. The pvp_rank index holds a location's month in ranking order: highest fame
// first, ties to whoever reached it earlier, then the lower player id. The primary key of
// pvp_claims allows one claim for a location and month, whoever makes it.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS social_identities(
    id INTEGER PRIMARY KEY,
    name_key BLOB NOT NULL UNIQUE,
    secret_digest BLOB NOT NULL,
    external_id TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players(
    id INTEGER PRIMARY KEY,
    public_id TEXT NOT NULL UNIQUE,
    user_key BLOB UNIQUE,
    password_hash TEXT,
    kind TEXT NOT NULL,
    display_name TEXT NOT NULL,
    email TEXT,
    social_id INTEGER UNIQUE REFERENCES social_identities(id),
    gems INTEGER NOT NULL DEFAULT 0,
    chef_slots INTEGER NOT NULL,
    chefs_bought TEXT NOT NULL DEFAULT '[]',
    skins_bought TEXT NOT NULL DEFAULT '[]',
    equipped_skins TEXT NOT NULL DEFAULT '{}',
    ads_disabled INTEGER NOT NULL DEFAULT 0,
    recipe_slots TEXT NOT NULL DEFAULT '{}',
    has_rated TEXT,
    last_rating_prompt_ms INTEGER,
    login_reward_day INTEGER NOT NULL DEFAULT -1000000,
    gem_grant_day INTEGER NOT NULL DEFAULT -1000000,
    gem_grant_total INTEGER NOT NULL DEFAULT 0,
    pvp_post_day INTEGER NOT NULL DEFAULT -1000000,
    pvp_post_count INTEGER NOT NULL DEFAULT 0,
    banned INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL,
    seen_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS players_social_seen ON players(seen_ms) WHERE social_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS sessions(
    token_digest BLOB PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    expires_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires_ms);
CREATE TABLE IF NOT EXISTS login_failures(
    user_key BLOB PRIMARY KEY,
    failures INTEGER NOT NULL,
    first_ms INTEGER NOT NULL,
    locked_until_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS registrations(
    request_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS applied_requests(
    player_id INTEGER NOT NULL,
    request_id TEXT NOT NULL,
    answer TEXT NOT NULL,
    applied_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, request_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS applied_age ON applied_requests(applied_ms);
CREATE TABLE IF NOT EXISTS mirrors(
    player_id INTEGER NOT NULL REFERENCES players(id),
    collection TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY(player_id, collection)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cloud_saves(
    player_id INTEGER NOT NULL REFERENCES players(id),
    slot INTEGER NOT NULL,
    data TEXT NOT NULL,
    saved_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, slot)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS board(
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    fame INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pvp_records(
    player_id INTEGER NOT NULL REFERENCES players(id),
    location TEXT NOT NULL,
    month TEXT NOT NULL,
    fame INTEGER NOT NULL,
    reached_ms INTEGER NOT NULL,
    chef_id TEXT NOT NULL,
    chef_skin TEXT NOT NULL,
    recipe_id TEXT NOT NULL,
    recipe_power INTEGER NOT NULL,
    PRIMARY KEY(player_id, location, month)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS pvp_rank ON pvp_records(location, month, fame DESC, reached_ms, player_id);
-- Every paid gem pack granted, kept for good: a device may ask for a grant again after any time.
CREATE TABLE IF NOT EXISTS gem_pack_grants(
    player_id INTEGER NOT NULL REFERENCES players(id),
    purchase_id TEXT NOT NULL,
    short_code TEXT NOT NULL,
    granted_ms INTEGER NOT NULL,
    PRIMARY KEY(player_id, purchase_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS pvp_claims(
    location TEXT NOT NULL,
    month TEXT NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id),
    claimed_ms INTEGER NOT NULL,
    PRIMARY KEY(location, month)) WITHOUT ROWID;
)sql";

// Matters only when a database gets its first key: a key already stored is used as it is, whatever
// this says.
constexpr std::size_t kDigestKeyBytes = 32;
constexpr std::int64_t kSessionLifetimeMilliseconds = 7 * kMillisecondsPerDay;
// A session's expiry is pushed out only when less than this is left, so that reads do not each write.
constexpr std::int64_t kSessionRefreshMilliseconds = 6 * kMillisecondsPerDay;
// Stored answers serve requests sent again; durable requests are re-sent within minutes, so days are ample.
constexpr std::int64_t kAnswerKeepMilliseconds = 3 * kMillisecondsPerDay;
constexpr int kRequestsBetweenPurges = 2000;
// Each player may make this many requests in a burst, and this many a second over time.
constexpr double kRequestBurst = 200;
constexpr double kRequestsPerSecond = 50;

// Hands back the stored key when there is one, so that each opening of a file works with the same
// key. A read that fails also ends up at the insert, where the primary key of meta refuses to
// replace an existing key. None makes open() give up rather than run with a key that would be gone
// at the next start.
std::optional<std::string> loadOrMakeDigestKey(Database& db) {
    Statement read = db.prepare("SELECT value FROM meta WHERE key = 'digest_key'");
    if (read.step()) {
        return read.text(0);
    }
    std::string key = secrets::randomHex(kDigestKeyBytes);
    Statement write = db.prepare("INSERT INTO meta(key, value) VALUES('digest_key', ?1)");
    write.bindBlob(1, key);
    if (!write.run()) {
        return std::nullopt;
    }
    return key;
}

// Request ids are looked up per player, so two players may use the same id without seeing each
// other's answers. A failed read looks like a request not seen before; the primary key of
// applied_requests then still refuses a second row for it in answerEvent().
std::optional<std::string> storedAnswer(Database& db, std::int64_t playerId, const std::string& requestId) {
    Statement stored = db.prepare("SELECT answer FROM applied_requests WHERE player_id = ?1 AND request_id = ?2");
    stored.bind(1, playerId).bind(2, requestId);
    if (!stored.step()) {
        return std::nullopt;
    }
    return stored.text(0);
}

} // namespace

BackendService::BackendService(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
BackendService::~BackendService() = default;

// The order matters: the crypto library has to be up before a digest key can be made from random
// bytes, and the schema has to exist before the key, which lives in the meta table. A failure at
// any step returns null, and the half-built Impl goes with it.
std::unique_ptr<BackendService> BackendService::open(BackendSettings settings, std::string& error) {
    if (!secrets::initialise()) {
        error = "the crypto library cannot start";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->state.db = Database::open(settings.databaseFile.string(), error);
    if (!impl->state.db) {
        return nullptr;
    }
    Database& db = *impl->state.db;
    if (!db.execute(kSchema)) {
        error = fmt::format("cannot set up the tables of {}", settings.databaseFile.string());
        return nullptr;
    }
    auto key = loadOrMakeDigestKey(db);
    if (!key) {
        error = fmt::format("cannot keep the digest key in {}", settings.databaseFile.string());
        return nullptr;
    }
    impl->state.digestKey = *key;
    impl->state.tables = ServiceTables(settings.tablesFolder);
    if (!db.execute("PRAGMA wal_autocheckpoint=0") ||
        !impl->checkpointer.start(settings.databaseFile.string(), error)) {
        return nullptr;
    }
    // Moved only now, because the steps above still read the file path and the tables folder from
    // it.
    impl->state.settings = std::move(settings);
    impl->state.rebuildBoards();
    addPlayerEvents(impl->events);
    addArenaEvents(impl->events);
    return std::make_unique<BackendService>(std::move(impl));
}

const std::vector<std::string>& BackendService::tableWarnings() const {
    return _impl->state.tables.warnings();
}

Answer BackendService::handle(const Request& request) {
    // An id that fails the check is not echoed: the answer carries an empty one.
    if (!isValidRequestId(request.requestId)) {
        return errorAnswer("", "error", "INVALID_REQUEST_ID");
    }
    // The branch is chosen at compile time for each body type. The last one takes whatever type is
    // left and reads its tableName, so a new request type without a branch of its own fails to
    // compile unless it has such a member.
    return std::visit(
        [&](const auto& body) -> Answer {
            using Body = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<Body, AuthenticationRequest>) {
                return authenticate(*_impl, request, body);
            } else if constexpr (std::is_same_v<Body, RegistrationRequest>) {
                return registerAccount(*_impl, request, body);
            } else if constexpr (std::is_same_v<Body, SocialConnectRequest>) {
                return connectSocial(*_impl, request, body);
            } else if constexpr (std::is_same_v<Body, LogEventRequest>) {
                return _impl->answerEvent(request, body);
            } else if constexpr (std::is_same_v<Body, LeaderboardRequest>) {
                return readLeaderboard(*_impl, request, body);
            } else if constexpr (std::is_same_v<Body, ListGameFriendsRequest>) {
                return listFriends(*_impl, request);
            } else {
                auto text = tableFile(body.tableName);
                if (!text) {
                    return errorAnswer(request.requestId, "table", "NOT_OFFERED");
                }
                Answer answer;
                answer.requestId = request.requestId;
                answer.data = std::move(*text);
                return answer;
            }
        },
        request.body);
}

bool BackendService::restoreDeviceAccount(std::string_view deviceId, std::string_view criticalRecord) {
    // The namespace is needed: the bare name would find this member function first, not the free
    // function that does the work.
    return backend::restoreDeviceAccount(*_impl, deviceId, criticalRecord);
}

std::string BackendService::handleText(std::string_view requestText) {
    auto request = decodeRequest(requestText);
    // Text that does not decode yields no request id to echo, so this answer has only its error,
    // and handle() is not reached.
    if (!request) {
        Answer refused;
        refused.error = json::dump({{"error", "MALFORMED_REQUEST"}, {"details", request.error}});
        return encodeAnswer(refused);
    }
    return encodeAnswer(handle(*request.value));
}

std::optional<std::string> BackendService::tableFile(std::string_view name) const {
    // An unknown name is turned away before the loaded tables are asked for, so it does not depend
    // on their having been read.
    if (!TableShelf::isKnownTable(name)) {
        return std::nullopt;
    }
    // The shelf does not change once read, and a large table must not hold up the other requests.
    return _impl->state.tables.shelf().fileText(name);
}

// Takes a second connection to the same file, because a connection here must not be used by two
// threads at once; sharing the request connection would mean holding the service's mutex for the
// whole checkpoint.
bool Checkpointer::start(const std::string& databaseFile, std::string& error) {
    _db = Database::open(databaseFile, error);
    if (!_db) {
        return false;
    }
    _thread = std::thread([this] {
        constexpr auto kInterval = std::chrono::milliseconds(500);
        std::unique_lock lock(_mutex);
        // The mutex is held except while waiting and during the checkpoint, so stop() can set the
        // flag even in the middle of a long one; the loop condition then sees it without another
        // wait. A stop that arrives during the wait ends it at once, and one last checkpoint runs
        // before the loop ends.
        while (!_stopping) {
            _wake.wait_for(lock, kInterval, [this] { return _stopping; });
            lock.unlock();
            // PASSIVE copies what it can without waiting for readers or writers. Whatever they
            // still hold back is left for the next round, half a second later.
            _db->execute("PRAGMA wal_checkpoint(PASSIVE)");
            lock.lock();
        }
    });
    return true;
}

// The flag is set under the mutex so that the wake-up cannot slip in between the thread's test of
// it and its wait. The connection is closed only after the join, since the thread uses it until
// its last checkpoint. Calling this when no thread was started does no harm.
void Checkpointer::stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
    _db.reset();
}

// A token bucket per player, kept in memory and changed only under the service's mutex. A request
// costs one token and time brings tokens back up to the burst size: with 10 left, two seconds
// later the bucket holds min(200, 10 + 2 * 50) = 110, and 109 after the request.
bool BackendService::Impl::allowRequest(std::int64_t playerId, std::int64_t now) {
    RateBucket& bucket = rates[playerId];
    // Zero marks an entry that the lookup above has just created: a player seen for the first time
    // starts with a full bucket.
    if (bucket.refilledMilliseconds == 0) {
        bucket.tokens = kRequestBurst;
    } else if (now > bucket.refilledMilliseconds) {
        double seconds = static_cast<double>(now - bucket.refilledMilliseconds) / 1000.0;
        bucket.tokens = std::min(kRequestBurst, bucket.tokens + seconds * kRequestsPerSecond);
    }
    // Moved on refusal too. Nothing is lost by that, because fractions of a token are kept: from
    // an empty bucket, a try after 10 ms finds 0.5 and is refused, and another 10 ms later finds 1
    // and passes. When the clock has gone back no tokens are added, and counting goes on from the
    // earlier time.
    bucket.refilledMilliseconds = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

// Finds the player of a live session and may write while doing so, so callers must hold the
// service's mutex. An empty, unknown or expired token gives none; a session ends at the very
// millisecond of its expiry.
std::optional<std::int64_t> BackendService::Impl::sessionPlayer(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    // The prefix must match the one in startSession(), or no session would be found. It also keeps
    // token digests apart from digests of the same text made for another purpose.
    std::string tokenDigest = state.digest("session:" + token);
    Statement query = state.db->prepare("SELECT player_id, expires_ms FROM sessions WHERE token_digest = ?1");
    query.bindBlob(1, tokenDigest);
    if (!query.step()) {
        return std::nullopt;
    }
    std::int64_t playerId = query.integer(0);
    std::int64_t expires = query.integer(1);
    std::int64_t now = state.now();
    if (expires <= now) {
        return std::nullopt;
    }
    // A new session has 7 days left and is not written again during its first day. With 5 days and
    // 23 hours left it is set back to 7 days, so a player in regular use stays logged in at the
    // cost of about one write a day. If the update fails, the old expiry still stands and the
    // request goes on.
    if (expires - now < kSessionRefreshMilliseconds) {
        Statement extend = state.db->prepare("UPDATE sessions SET expires_ms = ?1 WHERE token_digest = ?2");
        extend.bind(1, now + kSessionLifetimeMilliseconds).bindBlob(2, tokenDigest);
        extend.run();
    }
    return playerId;
}

// The token itself leaves only through the return value. The table keeps its digest, so a lost
// token cannot be read back and the player has to log in again.
std::optional<std::string> BackendService::Impl::startSession(std::int64_t playerId) {
    constexpr std::size_t kTokenBytes = 32;
    std::string token = secrets::randomHex(kTokenBytes);
    Statement insert = state.db->prepare("INSERT INTO sessions(token_digest, player_id, expires_ms) "
                                         "VALUES(?1, ?2, ?3)");
    insert.bindBlob(1, state.digest("session:" + token))
        .bind(2, playerId)
        .bind(3, state.now() + kSessionLifetimeMilliseconds);
    if (!insert.run()) {
        return std::nullopt;
    }
    return token;
}

// Does its work on one call in 2000, so that the cost of three deletes is spread over many events.
// Expired sessions are refused by sessionPlayer() anyway; deleting them only frees space. A failed
// delete is not reported, and its rows wait for the next round.
void BackendService::Impl::purgeOldRows() {
    if (++requestsSincePurge < kRequestsBetweenPurges) {
        return;
    }
    requestsSincePurge = 0;
    std::int64_t now = state.now();
    Statement answers = state.db->prepare("DELETE FROM applied_requests WHERE applied_ms < ?1");
    answers.bind(1, now - kAnswerKeepMilliseconds).run();
    Statement sessions = state.db->prepare("DELETE FROM sessions WHERE expires_ms < ?1");
    sessions.bind(1, now).run();
    // Failed logins are counted per name, also for names nobody holds; old counts go.
    Statement failures = state.db->prepare("DELETE FROM login_failures WHERE locked_until_ms < ?1 AND first_ms < ?2");
    failures.bind(1, now).bind(2, now - kMillisecondsPerDay).run();
}

// Applies one game event at most once per request id, as long as its stored answer is kept. The
// checks that need no database come first, so that a malformed or unknown event never waits for
// the lock.
Answer BackendService::Impl::answerEvent(const Request& request, const LogEventRequest& event) {
    auto attributes = json::parse(event.attributes, limits::kMaxMessageBytes);
    if (!attributes || !attributes->is_object()) {
        return errorAnswer(request.requestId, "error", "INVALID_ATTRIBUTES");
    }
    auto rule = events.find(event.eventKey);
    if (rule == events.end()) {
        return errorAnswer(request.requestId, "error", "UNKNOWN_EVENT");
    }
    // A new password is hashed before the lock is taken: the hash is slow by design.
    std::string preparedHash;
    // A missing or overlong password leaves the hash empty, and the rule finds it so in its
    // context.
    if (event.eventKey == events::kConvertDeviceToNormal) {
        if (auto password = json::stringMember(*attributes, events::kNewPassword);
            password && password->size() <= limits::kMaxPasswordLength) {
            preparedHash = secrets::hashPassword(*password, state.settings.passwordCost);
        }
    }

    // Held until the function returns, thus also over the changes after the commit and the purge:
    // the connection, the rate buckets and the service's state are shared by all requests.
    std::lock_guard lock(mutex);
    // Comes before the transaction begins, so an extended expiry is written on its own and stays
    // even when the event is refused or rolled back.
    auto playerId = sessionPlayer(request.sessionToken);
    if (!playerId) {
        return errorAnswer(request.requestId, "authentication", "NOTAUTHORIZED");
    }
    Transaction transaction(*state.db);
    if (!transaction.began()) {
        return errorAnswer(request.requestId, "error", "UNAVAILABLE");
    }
    // Looked up before the rate check, so a request sent again costs no token and gets its first
    // answer even when the player is over the limit. A RATE_LIMITED answer is not stored, so the
    // same id may be tried again later.
    if (auto stored = storedAnswer(*state.db, *playerId, request.requestId)) {
        transaction.commit();
        auto answer = decodeAnswer(*stored);
        return answer ? *answer.value : errorAnswer(request.requestId, "error", "UNAVAILABLE");
    }
    if (!allowRequest(*playerId, state.now())) {
        return errorAnswer(request.requestId, "error", "RATE_LIMITED");
    }
    auto player = loadPlayer(*state.db, *playerId);
    if (!player) {
        return errorAnswer(request.requestId, "authentication", "NOTAUTHORIZED");
    }
    EventContext context{state, *player, *attributes, state.now(), std::move(preparedHash), {}};
    EventOutcome outcome = rule->second.rule(context);
    // Returning here leaves the transaction uncommitted and nothing remembered, so the same
    // request sent again runs the rule anew. Any other error from a rule is stored like a success:
    // a resend gets the same refusal, even if the player could afford the thing by then.
    if (json::stringMember(outcome.error, "error") == std::optional<std::string>("UNAVAILABLE")) {
        return errorAnswer(request.requestId, "error", "UNAVAILABLE");
    }

    Answer answer;
    answer.requestId = request.requestId;
    if (!outcome.error.is_null()) {
        answer.error = json::dump(outcome.error);
    }
    if (!outcome.scriptData.is_null()) {
        answer.scriptData = json::dump(outcome.scriptData);
    }
    // Written in the rule's own transaction. Stored separately, a crash between the two commits
    // could leave the event applied with no answer, and a resend would apply it twice.
    bool remembered = state.db
                          ->prepare("INSERT INTO applied_requests(player_id, request_id, answer, applied_ms) "
                                    "VALUES(?1, ?2, ?3, ?4)")
                          .bind(1, *playerId)
                          .bind(2, request.requestId)
                          .bind(3, encodeAnswer(answer))
                          .bind(4, state.now())
                          .run();
    if (!remembered || !transaction.commit()) {
        return errorAnswer(request.requestId, "error", "UNAVAILABLE");
    }
    // These run only once the database has taken the changes; run earlier, a failed commit would
    // leave their effects standing without the rows they belong to. A resend answered from the
    // store does not reach them.
    for (auto& change : context.afterCommit) {
        change();
    }
    purgeOldRows();
    return answer;
}

} // namespace brazemire::backend
