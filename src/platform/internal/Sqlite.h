#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace brazemire::platform::internal {

/// An open SQLite connection, closed with its owner.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens a file, creating it when asked; an in-memory database when the path is ":memory:".
    static Result<Database> open(const std::filesystem::path& path, bool create);

    sqlite3* get() const { return _db; }
    /// Runs statements that take no parameters and give no rows.
    Status execute(std::string_view sql);
    /// What SQLite said about the last failure, with the file it concerns.
    std::string lastError() const;
    /// Whether the file is a sound database, by SQLite's own full check.
    bool passesIntegrityCheck();
    /// What SQLite's full check says: sound, spoilt, or not known now because it could not be run (a failing
    /// read, a full disk); then lastFailureIsDamage() tells whether that failure itself came of a spoilt file.
    enum class Check { Sound, Damaged, NotKnown };
    Check checkThrough();
    /// Whether the last failure on this connection says the file is spoilt, rather than that it cannot be
    /// used now (a full disk, a failing read, no right to write), which leaves the file as sound as it was.
    bool lastFailureIsDamage() const;
    void close();

private:
    explicit Database(sqlite3* db) : _db(db) {}
    sqlite3* _db = nullptr;
};

/// Moves a damaged database and its companion files to a fresh name beside it, never over another file:
/// "save.sqlite" becomes "save.<label>-<time>.sqlite". Gives the new name.
Result<std::filesystem::path> moveAside(const std::filesystem::path& database, const std::string& label);

/// Removes the companion files SQLite left beside a database (a journal, a log), but not the database itself.
void removeCompanions(const std::filesystem::path& database);

/// A prepared statement, finalised with its owner.
class Statement {
public:
    Statement(Database& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return _statement != nullptr; }
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, const void* data, int size);
    /// Steps once: true while a row is there, false when done or failed (see failed()).
    bool step();
    bool failed() const { return _failed; }
    void reset();

    std::string text(int column) const;
    std::string blob(int column) const;

private:
    sqlite3_stmt* _statement = nullptr;
    bool _failed = false;
};

} // namespace brazemire::platform::internal
