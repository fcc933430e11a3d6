#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brazemire::backend {

class Statement;

/// One SQLite connection in WAL mode. Values reach SQL only through bound parameters.
class Database {
public:
    /// Opens or creates the file; none when it cannot be opened, with the reason in `error`.
    static std::unique_ptr<Database> open(const std::string& path, std::string& error);

    /// Only open() can make the key, so only it adopts a handle.
    class Key {
        friend class Database;
        Key() = default;
    };
    Database(Key, sqlite3* handle) : _handle(handle) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs fixed SQL text (schema, pragmas, transaction control); false on failure, logged.
    bool execute(std::string_view sql);
    /// A statement for the SQL text. Statements are compiled once and kept: the same text prepared again
    /// while the first is still in use gets a statement of its own.
    Statement prepare(std::string_view sql);
    std::int64_t lastInsertRowId() const;
    int changes() const;
    std::string lastError() const;
    /// Whether a transaction is open: SQLite rolls back one whose commit met a full disk by itself.
    bool inTransaction() const;

private:
    friend class Statement;
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    sqlite3* _handle;
    std::map<std::string, CachedStatement, std::less<>> _cache;
};

/// A prepared statement: bind, step, read columns. Binding indexes start at 1, columns at 0.
class Statement {
public:
    /// `inUse` is the cache's flag for a kept statement, which is reset and handed back rather than
    /// finalised.
    Statement(sqlite3* db, sqlite3_stmt* statement, bool* inUse = nullptr)
        : _db(db), _statement(statement), _inUse(inUse) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    bool valid() const { return _statement != nullptr; }

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::string_view bytes);
    Statement& bindNull(int index);

    /// Advances to the next row: true while there is one. A failure ends the rows and sets failed().
    bool step();
    /// Runs a statement that returns no rows; false on failure.
    bool run();
    bool failed() const { return _failed; }

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement;
    bool* _inUse;
    bool _failed = false;
};

} // namespace brazemire::backend
