/*
 * Wraps SQLite's C interface so that callers bind values and read columns without handling result
 * codes. Errors from compiling and running SQL are printed to stderr and reduced to false or a
 * flag. A statement that does not compile comes back without a handle: its binds do nothing and
 * its first step() marks it failed, so a caller needs to check only at the end. Connections are
 * opened without SQLite's own mutex, so a Database and its statements must be used by one thread
 * at a time.
 */
#include "backend/service/Database.h"

#include <cstdio>
#include <fmt/format.h>
#include <sqlite3.h>

namespace brazemire::backend {

namespace {
// Concurrent readers of the same file (a second tool, a backup) wait this long before giving up.
constexpr int kBusyTimeoutMilliseconds = 5000;
// Pages kept in memory, in KiB (SQLite's negative form): enough for the indexes of a hundred thousand players,
// so that reads keep their cost as the file grows.
constexpr std::string_view kCachePragma = "PRAGMA cache_size=-65536";
} // namespace

std::unique_ptr<Database> Database::open(const std::string& path, std::string& error) {
    sqlite3* handle = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        error = fmt::format("cannot open the backend database {}: {}", path,
                            handle != nullptr ? sqlite3_errmsg(handle) : "out of memory");
        // SQLite usually hands out a handle even when opening fails, to carry the message, and it
        // has to be closed all the same. Closing a null handle does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    auto db = std::make_unique<Database>(Key{}, handle);
    // A killed process loses no committed transaction in WAL mode with NORMAL syncing; only a power cut can.
    if (!db->execute("PRAGMA journal_mode=WAL") || !db->execute("PRAGMA synchronous=NORMAL") ||
        !db->execute("PRAGMA foreign_keys=ON") || !db->execute(kCachePragma)) {
        error = fmt::format("cannot set up the backend database {}: {}", path, db->lastError());
        return nullptr;
    }
    return db;
}

Database::~Database() {
    sqlite3_close(_handle);
}

bool Database::execute(std::string_view sql) {
    char* message = nullptr;
    // sqlite3_exec needs text that ends in a zero byte, which a string_view does not promise. It
    // runs all the statements in the text and stops at the first that fails.
    std::string text(sql);
    if (sqlite3_exec(_handle, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "backend database: %s\n", message != nullptr ? message : "failure");
        sqlite3_free(message);
        return false;
    }
    return true;
}

Statement Database::prepare(std::string_view sql) {
    auto cached = _cache.find(sql);
    if (cached != _cache.end() && !cached->second.inUse) {
        cached->second.inUse = true;
        return Statement(_handle, cached->second.statement, &cached->second.inUse);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "backend database: cannot prepare a statement: %s\n", sqlite3_errmsg(_handle));
        return Statement(_handle, nullptr);
    }
    if (cached == _cache.end()) {
        // A map does not move its entries when others are added, so the pointer to this flag stays
        // good as the cache grows.
        auto& kept = _cache[std::string(sql)];
        kept = {statement, true};
        return Statement(_handle, statement, &kept.inUse);
    }
    return Statement(_handle, statement);
}

// Inserts into WITHOUT ROWID tables do not change this value, so it is of use only after an insert
// into a table with an integer id.
std::int64_t Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(_handle);
}
// Counts the rows of the latest INSERT, UPDATE or DELETE, so it has to be read before the next one
// runs. An UPDATE that matched nothing gives 0 although its run() succeeded.
int Database::changes() const {
    return sqlite3_changes(_handle);
}
// Copied at once, since SQLite may overwrite its message at the next call on the connection.
std::string Database::lastError() const {
    return sqlite3_errmsg(_handle);
}
bool Database::inTransaction() const {
    return sqlite3_get_autocommit(_handle) == 0;
}

// The move constructor and ownership of the handle are written out by hand: the wrapper owns the C handle.
Statement::~Statement() {
    sqlite3_finalize(_statement);
}

Statement::Statement(Statement&& other) noexcept
    : _db(other._db), _statement(other._statement), _failed(other._failed) {
    other._statement = nullptr;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (_statement != nullptr) {
        sqlite3_bind_int64(_statement, index, value);
    }
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (_statement != nullptr) {
        // SQLITE_TRANSIENT makes SQLite take its own copy. Callers rely on it: startSession()
        // binds a digest that is a temporary and is gone before the statement runs.
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

// SQLite never finds a BLOB equal to a TEXT value, even with the same bytes. A column written
// through here, such as a session's token_digest, has to be searched through here too.
Statement& Statement::bindBlob(int index, std::string_view bytes) {
    if (_statement != nullptr) {
        sqlite3_bind_blob(_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (_statement != nullptr) {
        sqlite3_bind_null(_statement, index);
    }
    return *this;
}

// False means either the end of the rows or a failure; failed() tells them apart. The flag is
// never cleared, so a failure is still seen after later steps.
bool Statement::step() {
    if (_statement == nullptr) {
        _failed = true;
        return false;
    }
    int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "backend database: %s\n", sqlite3_errmsg(_db));
        _failed = true;
    }
    return false;
}

bool Statement::run() {
    step();
    return !_failed;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

// Reads text and blobs alike by their byte count, so zero bytes inside a value survive. NULL and
// an empty value both give an empty string; isNull() tells them apart.
std::string Statement::text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    int size = sqlite3_column_bytes(_statement, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

} // namespace brazemire::backend
