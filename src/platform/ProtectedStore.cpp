#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/internal/LastGoodCopy.h"
#include "platform/internal/Sqlite.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/stat.h>

namespace brazemire::platform {

namespace {

using internal::Database;
using internal::Statement;

constexpr const char* kKeyFile = "protected.key";
constexpr const char* kSecretsFile = "protected.sqlite";
constexpr const char* kCopyFile = "protected.good.sqlite";
constexpr const char* kTableProbe = "SELECT count(*) FROM secrets";
constexpr int kKeyFileMode = 0600;

using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

Result<SecretKey> makeKey(const std::filesystem::path& path) {
    SecretKey key;
    randombytes_buf(key.data(), key.size());
    if (Status written = files::writeAtomically(path, key, kKeyFileMode); !written) {
        sodium_memzero(key.data(), key.size());
        return Failure{written.error()};
    }
    return key;
}

/// Reads the install's key, or makes one when there is none or what is there cannot be a key (`made` says so).
Result<SecretKey> loadOrMakeKey(const std::filesystem::path& path, bool& made) {
    Result<std::vector<std::uint8_t>> bytes = files::read(path);
    made = !bytes || bytes->size() != crypto_secretbox_KEYBYTES;
    if (made) {
        return makeKey(path);
    }
    // A key someone else can read is no key: tighten it, whatever made it wider.
    ::chmod(path.c_str(), kKeyFileMode);
    SecretKey key;
    std::copy(bytes->begin(), bytes->end(), key.begin());
    sodium_memzero(bytes->data(), bytes->size());
    return key;
}

constexpr std::string_view kSelect = "SELECT nonce, sealed FROM secrets WHERE key = ?";
constexpr std::string_view kUpsert = "INSERT INTO secrets (key, nonce, sealed) VALUES (?, ?, ?) "
                                     "ON CONFLICT (key) DO UPDATE SET nonce = excluded.nonce, sealed = excluded.sealed";
constexpr std::string_view kErase = "DELETE FROM secrets WHERE key = ?";
constexpr std::string_view kAnySecret = "SELECT key FROM secrets LIMIT 1";

/// Opens the secrets' database, checks it through and makes sure its table is there and usable. `damaged`
/// tells a spoilt file from one that cannot be used now (a full disk), which must be left as it is.
Result<Database> openSoundSecrets(const std::filesystem::path& path, bool& damaged) {
    damaged = false;
    Result<Database> db = Database::open(path, true);
    if (!db) {
        return db;
    }
    if (const Database::Check check = db->checkThrough(); check != Database::Check::Sound) {
        damaged = check == Database::Check::Damaged;
        return Failure{damaged ? fmt::format("{} is damaged", path.string())
                               : fmt::format("Cannot use {}: {}", path.string(), db->lastError())};
    }
    if (Status made = db->execute("CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, "
                                  "nonce BLOB NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID");
        !made) {
        damaged = db->lastFailureIsDamage();
        return Failure{fmt::format("Cannot use {}: {}", path.string(), made.error())};
    }
    // A damaged table definition can pass the check and still refuse every statement.
    for (const std::string_view sql : {kSelect, kUpsert, kErase}) {
        if (!Statement(*db, sql).prepared()) {
            damaged = true;
            return Failure{fmt::format("Cannot use {}: {}", path.string(), db->lastError())};
        }
    }
    return db;
}

/// What the player is told of secrets that the last good copy had to stand in for, or that started anew.
constexpr internal::LastGoodCopy::Notices kNotices{
    "The saved login was missing. Its last good copy took its place.",
    "The saved login was damaged. It was moved to {} and its last good copy took its place.",
    "The saved login was damaged. It was moved to {}; log in again to play with your account.",
};

} // namespace

struct ProtectedStore::Impl {
    explicit Impl(internal::LastGoodCopy kept) : copy(std::move(kept)) {}

    SecretKey key{};
    Database db;
    /// Refreshed after every change, which are few: a login kept, an install's secret made.
    internal::LastGoodCopy copy;
    std::optional<std::string> recovered;
    bool startedAnew = false;

    ~Impl() { sodium_memzero(key.data(), key.size()); }
};

Result<std::unique_ptr<ProtectedStore>> ProtectedStore::open(const std::filesystem::path& folder) {
    if (!sodiumReady()) {
        return Failure{"Cannot start the encryption library"};
    }
    if (Status writable = files::ensureWritableFolder(folder); !writable) {
        return Failure{writable.error()};
    }
    bool keyMadeAnew = false;
    Result<SecretKey> key = loadOrMakeKey(folder / kKeyFile, keyMadeAnew);
    if (!key) {
        return Failure{key.error()};
    }
    // A damaged file goes aside, and its last good copy takes its place; with no good copy left the secrets
    // start anew, or every later run would keep its login only in memory.
    internal::LastGoodCopy copy(folder / kSecretsFile, folder / kCopyFile, openSoundSecrets, kTableProbe);
    Result<internal::LastGoodCopy::Opened> db = copy.open();
    if (!db) {
        return Failure{db.error()};
    }
    auto impl = std::make_unique<Impl>(std::move(copy));
    impl->recovered = internal::LastGoodCopy::notice(*db, kNotices);
    // Secrets sealed under a lost key can never be read again: they are gone as surely as a damaged file's, and
    // the player signs in again.
    const bool sealedUnderLostKey = keyMadeAnew && Statement(db->db, kAnySecret).step();
    if (sealedUnderLostKey) {
        db->db.execute("DELETE FROM secrets");
    }
    impl->startedAnew = db->recovery == internal::LastGoodCopy::Recovery::StartedAnew || sealedUnderLostKey;
    impl->key = *key;
    sodium_memzero(key->data(), key->size());
    impl->db = std::move(db->db);
    // The secrets have just checked through, which makes them the best copy there is.
    impl->copy.refresh(impl->db);
    return std::make_unique<ProtectedStore>(std::move(impl));
}

ProtectedStore::ProtectedStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

ProtectedStore::~ProtectedStore() = default;

const std::optional<std::string>& ProtectedStore::recovered() const {
    return _impl->recovered;
}

bool ProtectedStore::startedAnew() const {
    return _impl->startedAnew;
}

std::optional<std::string> ProtectedStore::get(const std::string& key) const {
    Statement select(_impl->db, kSelect);
    select.bind(1, key);
    if (!select.step()) {
        return std::nullopt;
    }
    const std::string nonce = select.blob(0);
    const std::string sealed = select.blob(1);
    if (nonce.size() != crypto_secretbox_NONCEBYTES || sealed.size() < crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::string secret(sealed.size() - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                   reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(),
                                   reinterpret_cast<const unsigned char*>(nonce.data()), _impl->key.data()) != 0) {
        return std::nullopt;
    }
    return secret;
}

Status ProtectedStore::set(const std::string& key, const std::string& secret) {
    std::array<unsigned char, crypto_secretbox_NONCEBYTES> nonce;
    randombytes_buf(nonce.data(), nonce.size());
    std::string sealed(secret.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data()),
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce.data(),
                          _impl->key.data());
    Statement upsert(_impl->db, kUpsert);
    upsert.bind(1, key).bindBlob(2, nonce.data(), static_cast<int>(nonce.size()));
    upsert.bindBlob(3, sealed.data(), static_cast<int>(sealed.size()));
    upsert.step();
    if (upsert.failed()) {
        return Failure{fmt::format("Could not keep the secret {}: {}", key, _impl->db.lastError())};
    }
    // The secret is kept either way; a copy left behind (a full disk) catches up at the next change or start.
    _impl->copy.refresh(_impl->db);
    return {};
}

Status ProtectedStore::remove(const std::string& key) {
    Statement erase(_impl->db, kErase);
    erase.bind(1, key);
    erase.step();
    if (erase.failed()) {
        return Failure{fmt::format("Could not forget the secret {}: {}", key, _impl->db.lastError())};
    }
    _impl->copy.refresh(_impl->db);
    return {};
}

} // namespace brazemire::platform
