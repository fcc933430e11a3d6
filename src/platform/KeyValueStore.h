#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::platform {

/// How often the last good copy of the store is refreshed; tests set it to every commit.
struct KeyValueStoreOptions {
    double copyIntervalSeconds = 5.0;
};

/// The local save: text values under text keys, kept in SQLite in WAL mode.
///
/// Writes are gathered and committed together by commit(), which the engine calls at the end of each frame,
/// so a kill never leaves half of one frame's keys written. After each good commit a copy of the store is
/// refreshed; a damaged store is moved aside (never overwritten) and the copy takes its place, which
/// `recovered` reports. Only one process may hold a folder's store at a time.
class KeyValueStore {
    struct Impl;

public:
    struct Opened;
    static Result<Opened> open(const std::filesystem::path& folder);
    static Result<Opened> open(const std::filesystem::path& folder, const KeyValueStoreOptions& options);
    /// Whether another game holds the folder's store now, which is why open() refuses it.
    static bool isHeldByAnotherGame(const std::filesystem::path& folder);
    /// A store that keeps nothing past the run, for when the folder cannot be used.
    static std::unique_ptr<KeyValueStore> openInMemory();

    /// Made by open(); the private Impl cannot be named elsewhere.
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Values read back at once, including writes not yet committed.
    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, std::string value);
    void remove(const std::string& key);
    /// Every key with its value, in key order, for the cloud save bundle.
    std::map<std::string, std::string> all() const;
    /// Replaces the whole content in one transaction at the next commit.
    void replaceAll(std::map<std::string, std::string> values);

    /// Writes the gathered changes in one transaction. A failure keeps them gathered for the next try.
    Status commit();
    bool hasUncommittedChanges() const;

private:
    std::unique_ptr<Impl> _impl;
};

struct KeyValueStore::Opened {
    std::unique_ptr<KeyValueStore> store;
    /// Set when the store was damaged and the last good copy took over: says where the damaged file went.
    std::optional<std::string> recovered;
};

/// Secrets at rest (credentials, tokens): values encrypted with a key made for this install and kept in a
/// file of mode 0600 beside the store. Reading a value that cannot be decrypted gives none. After each change a
/// last good copy of the secrets is refreshed, sealed under the same key and with the same permissions; a
/// damaged file of secrets is moved aside and the copy takes its place, or, with no good copy left, an empty
/// one is started. `recovered` reports either.
class ProtectedStore {
    struct Impl;

public:
    static Result<std::unique_ptr<ProtectedStore>> open(const std::filesystem::path& folder);

    /// Made by open(); the private Impl cannot be named elsewhere.
    explicit ProtectedStore(std::unique_ptr<Impl> impl);
    ~ProtectedStore();
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    /// Set when the secrets were damaged or missing: says where the damaged file went, and what took its place.
    const std::optional<std::string>& recovered() const;
    /// Whether the secrets were damaged with no good copy left, or their key was lost, so that every secret kept
    /// before is gone.
    bool startedAnew() const;

    std::optional<std::string> get(const std::string& key) const;
    Status set(const std::string& key, const std::string& secret);
    Status remove(const std::string& key);

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace brazemire::platform
