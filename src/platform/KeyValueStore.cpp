#include "platform/KeyValueStore.h"

#include "platform/Files.h"
#include "platform/internal/FolderLock.h"
#include "platform/internal/LastGoodCopy.h"
#include "platform/internal/Sqlite.h"

#include <chrono>
#include <fmt/format.h>

namespace brazemire::platform {

namespace {

using internal::Database;
using internal::FolderLock;
using internal::Statement;

constexpr const char* kStoreFile = "save.sqlite";
constexpr const char* kCopyFile = "save.good.sqlite";
constexpr std::string_view kSelectAll = "SELECT key, value FROM entries";
constexpr std::string_view kSelectOne = "SELECT value FROM entries WHERE key = ?";
constexpr std::string_view kUpsert =
    "INSERT INTO entries (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kErase = "DELETE FROM entries WHERE key = ?";
constexpr const char* kLockFile = "save.lock";
using Clock = std::chrono::steady_clock;

/// Opens the live store, checks it through and makes sure its table is there. `damaged` tells a spoilt file
/// from one that cannot be used now.
Result<Database> openSoundStore(const std::filesystem::path& path, bool& damaged) {
    damaged = false;
    Result<Database> opened = Database::open(path, true);
    if (!opened) {
        return opened;
    }
    Database& db = *opened;
    const auto cannotUse = [&](const std::string& why) {
        damaged = db.lastFailureIsDamage();
        return Failure{damaged ? fmt::format("The save {} is damaged: {}", path.string(), why)
                               : fmt::format("Cannot use the save {}: {}", path.string(), why)};
    };
    {
        Statement journal(db, "PRAGMA journal_mode=WAL");
        if (!journal.step() || journal.text(0) != "wal") {
            return cannotUse(db.lastError());
        }
    }
    // In WAL mode this still never loses consistency; a power cut may only cost the last moments.
    if (Status status = db.execute("PRAGMA synchronous=NORMAL"); !status) {
        return cannotUse(status.error());
    }
    if (const Database::Check check = db.checkThrough(); check != Database::Check::Sound) {
        damaged = check == Database::Check::Damaged;
        return damaged ? Failure{fmt::format("The save {} is damaged", path.string())} : cannotUse(db.lastError());
    }
    if (Status status = db.execute("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                                   "value TEXT NOT NULL) WITHOUT ROWID");
        !status) {
        return cannotUse(status.error());
    }
    // A damaged byte in the table's own definition passes the integrity check but leaves a table that no
    // statement of ours can read or write.
    for (const std::string_view sql : {kSelectAll, kSelectOne, kUpsert, kErase}) {
        if (!Statement(db, sql).prepared()) {
            damaged = true;
            return Failure{fmt::format("The save {} is damaged: {}", path.string(), db.lastError())};
        }
    }
    return opened;
}

/// A store whose table is there can count its entries; a copy that cannot is no use as a store.
constexpr const char* kTableProbe = "SELECT count(*) FROM entries";

/// What the player is told of a save that the last good copy had to stand in for, or that started anew.
constexpr internal::LastGoodCopy::Notices kNotices{
    "The save was missing. The last good copy took its place.",
    "The save was damaged. It was moved to {} and the last good copy took its place.",
    "The save was damaged and no good copy was left. It was moved to {} and a new save was started.",
};

} // namespace

struct KeyValueStore::Impl {
    FolderLock lock;
    Database db;
    std::optional<internal::LastGoodCopy> copy; ///< none for a store that lives in memory
    KeyValueStoreOptions options;

    /// Gathered writes; none stands for a removal.
    std::map<std::string, std::optional<std::string>> pending;
    /// When set, `pending` is the whole new content rather than changes to the stored one.
    bool replacing = false;

    bool copyIsBehind = false;
    Clock::time_point lastCopy = Clock::now();

    bool hasChanges() const { return replacing || !pending.empty(); }

    std::optional<std::string> stored(const std::string& key) {
        Statement select(db, kSelectOne);
        select.bind(1, key);
        if (select.step()) {
            return select.text(0);
        }
        return std::nullopt;
    }

    std::map<std::string, std::string> storedAll() {
        std::map<std::string, std::string> values;
        Statement select(db, kSelectAll);
        while (select.step()) {
            values.emplace(select.text(0), select.text(1));
        }
        return values;
    }

    Status writePending() {
        if (Status begun = db.execute("BEGIN IMMEDIATE"); !begun) {
            return begun;
        }
        Status written = writeInsideTransaction();
        if (written) {
            written = db.execute("COMMIT");
        }
        if (!written) {
            db.execute("ROLLBACK");
        }
        return written;
    }

    Status writeInsideTransaction() {
        if (replacing) {
            if (Status cleared = db.execute("DELETE FROM entries"); !cleared) {
                return cleared;
            }
        }
        Statement upsert(db, kUpsert);
        Statement erase(db, kErase);
        for (const auto& [key, value] : pending) {
            Statement& statement = value ? upsert : erase;
            statement.reset();
            statement.bind(1, key);
            if (value) {
                statement.bind(2, *value);
            }
            statement.step();
            if (statement.failed()) {
                return Failure{db.lastError()};
            }
        }
        return {};
    }

    /// Refreshes the last good copy. A try that fails (a full disk) waits as long as a refresh would before the
    /// next, rather than checking the whole store through at every frame's commit.
    void refreshCopy() {
        if (!copy) {
            return;
        }
        if (copy->refresh(db)) {
            copyIsBehind = false;
        }
        lastCopy = Clock::now();
    }

    void refreshCopyWhenDue() {
        const double sinceLast = std::chrono::duration<double>(Clock::now() - lastCopy).count();
        if (copyIsBehind && sinceLast >= options.copyIntervalSeconds) {
            refreshCopy();
        }
    }
};

Result<KeyValueStore::Opened> KeyValueStore::open(const std::filesystem::path& folder) {
    return open(folder, KeyValueStoreOptions{});
}

Result<KeyValueStore::Opened> KeyValueStore::open(const std::filesystem::path& folder,
                                                  const KeyValueStoreOptions& options) {
    if (Status writable = files::ensureWritableFolder(folder); !writable) {
        return Failure{writable.error()};
    }
    Result<FolderLock> lock = FolderLock::acquire(folder / kLockFile);
    if (!lock) {
        return Failure{lock.error()};
    }
    internal::LastGoodCopy copy(folder / kStoreFile, folder / kCopyFile, openSoundStore, kTableProbe);
    Result<internal::LastGoodCopy::Opened> db = copy.open();
    if (!db) {
        return Failure{db.error()};
    }
    Opened opened;
    opened.recovered = internal::LastGoodCopy::notice(*db, kNotices);

    auto impl = std::make_unique<Impl>();
    impl->lock = std::move(*lock);
    impl->db = std::move(db->db);
    impl->copy = std::move(copy);
    impl->options = options;
    // The store has just checked through, which makes it the best copy there is.
    impl->copyIsBehind = true;
    impl->refreshCopy();
    opened.store = std::make_unique<KeyValueStore>(std::move(impl));
    return opened;
}

bool KeyValueStore::isHeldByAnotherGame(const std::filesystem::path& folder) {
    return FolderLock::isHeld(folder / kLockFile);
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    Result<Database> db = Database::open(":memory:", true);
    if (db) {
        impl->db = std::move(*db);
        impl->db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
    }
    return std::make_unique<KeyValueStore>(std::move(impl));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

KeyValueStore::~KeyValueStore() {
    if (_impl->hasChanges()) {
        commit();
    }
    if (_impl->copyIsBehind) {
        _impl->refreshCopy();
    }
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    if (auto found = _impl->pending.find(key); found != _impl->pending.end()) {
        return found->second;
    }
    if (_impl->replacing) {
        return std::nullopt;
    }
    return _impl->stored(key);
}

void KeyValueStore::set(const std::string& key, std::string value) {
    _impl->pending[key] = std::move(value);
}

void KeyValueStore::remove(const std::string& key) {
    if (_impl->replacing) {
        _impl->pending.erase(key);
    } else {
        _impl->pending[key] = std::nullopt;
    }
}

std::map<std::string, std::string> KeyValueStore::all() const {
    std::map<std::string, std::string> values =
        _impl->replacing ? std::map<std::string, std::string>{} : _impl->storedAll();
    for (const auto& [key, value] : _impl->pending) {
        if (value) {
            values[key] = *value;
        } else {
            values.erase(key);
        }
    }
    return values;
}

void KeyValueStore::replaceAll(std::map<std::string, std::string> values) {
    _impl->pending.clear();
    for (auto& entry : values) {
        _impl->pending.emplace(entry.first, std::move(entry.second));
    }
    _impl->replacing = true;
}

Status KeyValueStore::commit() {
    if (!_impl->hasChanges()) {
        return {};
    }
    if (Status written = _impl->writePending(); !written) {
        return Failure{fmt::format("Could not save the game: {}", written.error())};
    }
    _impl->pending.clear();
    _impl->replacing = false;
    _impl->copyIsBehind = _impl->copy.has_value();
    _impl->refreshCopyWhenDue();
    return {};
}

bool KeyValueStore::hasUncommittedChanges() const {
    return _impl->hasChanges();
}

} // namespace brazemire::platform
