/*
 * Wraps SQLite connections and prepared statements in owners that release them, and handles
 * database files that turn out damaged. A Statement borrows its Database's connection and
 * remembers a failed prepare, bind or step, so a chain of binds can be checked once at the end.
 * The integrity check runs through such a Statement, and the connection's last error code then
 * separates a spoilt file from one that merely cannot be read now. The file helpers work on paths
 * alone, without a connection.
 */
#include "platform/internal/Sqlite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <utility>

namespace brazemire::platform::internal {

namespace {

/// Companion files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
/// A name of a moved-aside file is tried with counters up to this before giving up.
constexpr int kMaxAsideAttempts = 1000;

// In UTC and to the second, so two calls within one second give the same text; moveAside() adds a
// counter for that.
std::string timestampForFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The error_code form does not throw; a check that fails reads as "not there".
bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// Renames a file without ever replacing one already there; false with errno set when it could not.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two codes lead to the fallback. Any other, EEXIST among them, goes back to the
    // caller in errno.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the no-replace rename: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    // Until this call the file has both names, so it is never without one.
    return ::unlink(from.c_str()) == 0;
}

} // namespace

Result<std::filesystem::path> moveAside(const std::filesystem::path& database, const std::string& label) {
    const std::string stamp = timestampForFileName();
    // The name before its first dot: the last good copy "save.good.sqlite" goes aside as a "save." file too.
    const std::string name = database.filename().string();
    // Without a dot, find gives npos and substr keeps the whole name.
    const std::string stem = name.substr(0, name.find('.'));
    for (int attempt = 0; attempt < kMaxAsideAttempts; ++attempt) {
        const std::string suffix = attempt == 0 ? "" : fmt::format("-{}", attempt);
        const std::filesystem::path target =
            database.parent_path() / fmt::format("{}.{}-{}{}.sqlite", stem, label, stamp, suffix);
        // The companions' names must be free too: SQLite would take a stray "-wal" beside the
        // moved file for its own.
        bool taken = fileExists(target);
        for (const char* companion : kCompanionSuffixes) {
            taken = taken || fileExists(target.string() + companion);
        }
        if (taken) {
            continue;
        }
        if (!renameWithoutReplacing(database, target)) {
            // The name was taken between the check and the rename, so the next counter is tried.
            if (errno == EEXIST) {
                continue;
            }
            return Failure{
                fmt::format("Cannot move the damaged file {} aside: {}", database.string(), std::strerror(errno))};
        }
        // Companions follow only once the database has moved, so a refused rename leaves the whole
        // set together under the old name.
        for (const char* companion : kCompanionSuffixes) {
            const std::filesystem::path from = database.string() + companion;
            if (fileExists(from)) {
                renameWithoutReplacing(from, target.string() + companion);
            }
        }
        return target;
    }
    return Failure{fmt::format("Cannot find a free name to move the damaged file {} aside", database.string())};
}

void removeCompanions(const std::filesystem::path& database) {
    for (const char* companion : kCompanionSuffixes) {
        std::error_code ignored;
        std::filesystem::remove(database.string() + companion, ignored);
    }
}

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept : _db(std::exchange(other._db, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // The connection held so far is closed first, or it would leak; the self-assignment test
        // keeps this from closing the one being kept.
        close();
        _db = std::exchange(other._db, nullptr);
    }
    return *this;
}

Result<Database> Database::open(const std::filesystem::path& path, bool create) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the
    // same time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails; owning it before the test
    // closes it on that path as well.
    Database opened(db);
    if (code != SQLITE_OK) {
        return Failure{fmt::format("Cannot open the database {}: {}", path.string(), sqlite3_errstr(code))};
    }
    sqlite3_extended_result_codes(db, 1);
    // Another connection (a copy being made) may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);
    return opened;
}

Status Database::execute(std::string_view sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &message);
    if (code == SQLITE_OK) {
        return {};
    }
    // Copied before the message is freed; SQLite may give none, and the code's general text then
    // stands in.
    std::string text = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return Failure{text};
}

std::string Database::lastError() const {
    const char* file = _db ? sqlite3_db_filename(_db, "main") : nullptr;
    return fmt::format("{} ({})", _db ? sqlite3_errmsg(_db) : "no database", file && *file ? file : "memory");
}

bool Database::passesIntegrityCheck() {
    return checkThrough() == Check::Sound;
}

Database::Check Database::checkThrough() {
    Statement check(*this, "PRAGMA integrity_check");
    // The check gives a single row "ok" or rows naming problems, so the first row decides. Getting
    // no row means the check itself failed, and the connection's error code tells why.
    if (!check.prepared() || !check.step()) {
        return lastFailureIsDamage() ? Check::Damaged : Check::NotKnown;
    }
    return check.text(0) == "ok" ? Check::Sound : Check::Damaged;
}

bool Database::lastFailureIsDamage() const {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) masks to
    // 11, SQLITE_CORRUPT.
    const int code = _db != nullptr ? sqlite3_extended_errcode(_db) & 0xff : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void Database::close() {
    if (_db) {
        // The v2 form accepts statements not yet finalised and puts off the real closing until
        // they are. Clearing the pointer makes a second close() do nothing.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

Statement::Statement(Database& database, std::string_view sql) {
    if (sqlite3_prepare_v2(database.get(), sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) !=
        SQLITE_OK) {
        _statement = nullptr;
        _failed = true;
    }
}

Statement::~Statement() {
    sqlite3_finalize(_statement);
}

Statement& Statement::bind(int index, std::string_view text) {
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so the view
    // need not outlive this call.
    if (_statement && sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                                        SQLITE_TRANSIENT) != SQLITE_OK) {
        _failed = true;
    }
    return *this;
}

Statement& Statement::bindBlob(int index, const void* data, int size) {
    if (_statement && sqlite3_bind_blob(_statement, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK) {
        _failed = true;
    }
    return *this;
}

bool Statement::step() {
    // After a failed bind the statement must not run, as the unbound parameter would count as
    // NULL.
    if (!_statement || _failed) {
        return false;
    }
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        _failed = true;
    }
    return false;
}

void Statement::reset() {
    if (_statement) {
        sqlite3_reset(_statement);
        // sqlite3_reset alone keeps the old values, which would slip into the next run wherever a
        // parameter is not bound again.
        sqlite3_clear_bindings(_statement);
    }
    // Forgets a failed bind or step, but a statement that was never prepared stays failed.
    _failed = _statement == nullptr;
}

std::string Statement::text(int column) const {
    const auto* data = sqlite3_column_text(_statement, column);
    // Asked after the text, since fetching it may convert the value and change its byte count.
    // Columns count from 0, and NULL reads as an empty string.
    const int size = sqlite3_column_bytes(_statement, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

std::string Statement::blob(int column) const {
    const void* data = sqlite3_column_blob(_statement, column);
    const int size = sqlite3_column_bytes(_statement, column);
    // SQLite gives a null pointer for an empty blob as for NULL, so both come back empty.
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

} // namespace brazemire::platform::internal
