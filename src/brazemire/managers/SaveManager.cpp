/*
 * Keeps the game's state as JSON text under fixed keys in a key-value store, with the login held
 * in a protected store or, without one, in memory. Most savers go through write, and those whose
 * data is mirrored on the backend also add their collection to the SaveQueueManager created in
 * onStart. The loaders that take a callback share load, which reads at once, falls back to a
 * default and answers through a promise tied to the owner. Clearing works by key lists, with an
 * optional list of keys to keep.
 */
#include "brazemire/managers/SaveManager.h"

#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/SaveQueueManager.h"
#include "engine/Entity.h"
#include "engine/Promise.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <fmt/format.h>
#include <random>

namespace brazemire {

namespace {

// Fills uid and userName in the derived critical record, which keeps both keys without real
// values.
constexpr const char* kNotNeeded = "not needed now";
/// 32-bit words of a secret of the install: 128 bits.
constexpr int kSecretWords = 4;

std::string newSecret() {
    std::random_device device;
    // A default-constructed distribution covers 0 up to the largest 32-bit value, so every bit of
    // each word is drawn.
    std::uniform_int_distribution<std::uint32_t> draw;
    std::string secret;
    for (int word = 0; word < kSecretWords; ++word) {
        // Padding to eight digits turns 255 into "000000ff", so a secret is always 32 characters
        // and the boundaries between words stay fixed.
        secret += fmt::format("{:08x}", draw(device));
    }
    return secret;
}

// Saves of one play-through, cleared for a new game in this order; the first four and the last go whatever
// the caller keeps.
constexpr const char* kAlwaysClearedFirst[] = {SaveManager::kBgmMusicPool, SaveManager::kCriticalData,
                                               SaveManager::kNpcManagerSaveData, SaveManager::kSkinManagerSaveData};
// Each of these is skipped when the caller's keep list names it. A save in none of the lists, such
// as the login, the pending gem packs or the social identity name, survives clearSaves.
constexpr const char* kClearedUnlessKept[] = {
    SaveManager::kYearDuzozoLastHeld,  SaveManager::kUnlockedLocations,  SaveManager::kPendingUnlockedLocations,
    SaveManager::kPlayerSaveData,      SaveManager::kGameOptions,        SaveManager::kCurrentDay,
    SaveManager::kZazevuvedivStatus,   SaveManager::kClearedTutorialIDs, SaveManager::kVedozSearchStatus,
    SaveManager::kDuzozoStats,         SaveManager::kNewsManagerSave,    SaveManager::kCamperManagerSaveData,
    SaveManager::kEventsLogManagerData};
// Each name is appended to kJsonRecordDataMapPrefix to form a storage key; the stored copy of a
// table not listed here stays when the copies are cleared.
constexpr const char* kRecordTables[] = {"traits",      "chefs",         "enemies",     "judges",
                                         "competition", "recipes",       "ingredients", "tips",
                                         "npcs",        "world_events",  "trainings",   "music",
                                         "awards",      "fame_levels",   "tutorials",   "vedoz_locations",
                                         "game_scores", "news_articles", "news_corner"};

} // namespace

SaveManager::SaveManager(Sources sources) : _sources(std::move(sources)) {}

SaveManager::~SaveManager() = default;

void SaveManager::onStart() {
    engine::Entity* own = entityPointer();
    // Without an entity no queue is made; saves are still written, but nothing is marked for
    // upload.
    if (own == nullptr) {
        return;
    }
    auto holder = engine::Entity::create("save_queue");
    own->topmost().addChild(holder);
    auto queue = std::make_shared<SaveQueueManager>();
    holder->addComponent(queue);
    // The holder entity owns the queue; this member is only a weak reference, which is why queue()
    // locks it on each use.
    _queue = queue;
}

// Replaces whatever the key held with the full text of the value; nothing is merged.
void SaveManager::write(const std::string& key, const engine::Json& value) {
    _sources.store.set(key, value.dump());
}

void SaveManager::queue(SaveQueueCollection collection) {
    // Does nothing before onStart or once the queue is gone, so saving locally does not depend on
    // the queue.
    if (auto queueManager = _queue.lock()) {
        queueManager->addToQueue(collection);
    }
}

// The store is written first because an upload reads its data back from there.
void SaveManager::writeAndQueue(const std::string& key, const engine::Json& value, SaveQueueCollection collection) {
    write(key, value);
    queue(collection);
}

// Only the login key is redirected and scoped; every other key is looked up in the plain store
// exactly as given. Loads of the login therefore use the same path as all others.
std::optional<std::string> SaveManager::readText(const std::string& key) const {
    if (key == kLoginCredentials) {
        if (_sources.protectedStore != nullptr) {
            if (auto secret = _sources.protectedStore->get(scopedKey(key))) {
                return secret;
            }
            // A record kept in plain form by an older copy of the game is still read: it was the own backend's.
            return _loginScope.empty() ? _sources.store.get(key) : std::nullopt;
        }
        // Without a protected store the login lasts only as long as this object, and a plain copy
        // in the store is not consulted.
        const auto kept = _memoryCredentials.find(scopedKey(key));
        return kept != _memoryCredentials.end() ? std::optional<std::string>(kept->second) : std::nullopt;
    }
    return _sources.store.get(key);
}

// The shared path behind the loaders with callbacks. The owner bounds the life of the answer, and
// the fallback is what the callback receives when nothing usable is stored.
void SaveManager::load(const std::string& key, const engine::Disposable& owner, LoadCallback callback,
                       engine::Json fallback) {
    engine::Json value = std::move(fallback);
    // The text is read during this call, so a write made before the callback runs does not change
    // the answer.
    if (const auto text = readText(key)) {
        // A stored JSON null counts as absent without a message, while text that cannot be parsed
        // also logs a warning. Both leave the fallback in place.
        if (auto parsed = engine::Json::parse(*text, key); parsed && !parsed->isNull()) {
            value = *parsed;
        } else if (!parsed) {
            gantrel::Debug::logWarning("The save " + key + " cannot be read and counts as absent: " + parsed.error());
        }
    }
    // The answer waits for a later frame, like every storage read, and never runs for an owner that is gone.
    engine::Resolver<engine::Json> answer(_sources.settleQueue, _sources.settleQueueAlive);
    answer.resolve(std::move(value));
    // The promise is only ever resolved here, never rejected, so the outcome is read without a
    // check.
    answer.promise().then(
        owner, [callback = std::move(callback)](const platform::Result<engine::Json>& outcome) { callback(*outcome); });
}

// Builds a record with a fixed set of keys from the player save, whatever that save lacks.
engine::Json SaveManager::deriveCriticalData(const engine::Json& playerSave) {
    // Copied entry by entry into a new object, so the field is an object even when there are no
    // skins to copy.
    engine::Json equipped = engine::Json::object();
    for (const auto& [chefID, skinID] : playerSave["equippedSkins"].members()) {
        equipped.set(chefID, skinID);
    }
    engine::Json record = engine::Json::object();
    record.set("uid", kNotNeeded);
    record.set("userName", kNotNeeded);
    record.set("currentGemAmount", RowReader::integer(playerSave["currentGemAmount"]));
    record.set("currentChefSlotCount", RowReader::integer(playerSave["currentChefSlotCount"]));
    // Anything but an array, including an absent field, becomes an empty list, so readers can
    // iterate without a check. The line below does the same for skins.
    record.set("chefsBought", playerSave["chefsBought"].isArray() ? playerSave["chefsBought"] : engine::Json::array());
    record.set("skinsBought", playerSave["skinsBought"].isArray() ? playerSave["skinsBought"] : engine::Json::array());
    record.set("equippedSkins", equipped);
    record.set("adsDisabled", playerSave["adsDisabled"].boolean());
    // Present but always null here; the player save's own value is not carried over.
    record.set("recipeSlotCount", nullptr);
    return record;
}

// Writes two records, so the critical one follows every player save. The upload is queued last,
// after both are in the store.
void SaveManager::savePlayerData(const engine::Json& playerSave) {
    write(kPlayerSaveData, playerSave);
    // Replaces the whole critical record, including one stored directly through
    // saveOfflineCriticalData.
    saveOfflineCriticalData(deriveCriticalData(playerSave));
    log("playerData saved");
    queue(SaveQueueCollection::PLAYER_MAIN_COLLECTION);
}

// Hands over null when there is no usable save, which callers have to test for.
void SaveManager::loadPlayerData(const engine::Disposable& owner, LoadCallback callback) {
    load(kPlayerSaveData, owner, std::move(callback), nullptr);
}

// Stays local: no collection is queued for this record.
void SaveManager::saveOfflineCriticalData(const engine::Json& record) {
    write(kCriticalData, record);
}

void SaveManager::loadOfflineCriticalData(const engine::Disposable& owner, LoadCallback callback) {
    load(kCriticalData, owner, std::move(callback), nullptr);
}

void SaveManager::saveLoginCredentials(const engine::Json& credentials) {
    if (_sources.protectedStore == nullptr) {
        // The scope is part of the key, so logins of different scopes are kept side by side.
        _memoryCredentials[scopedKey(kLoginCredentials)] = credentials.dump();
        return;
    }
    // A failed write returns before the plain copy is removed, so an older login that readText can
    // still fall back on is not lost.
    if (const auto status = _sources.protectedStore->set(scopedKey(kLoginCredentials), credentials.dump()); !status) {
        gantrel::Debug::logError("The login cannot be kept: " + status.error());
        return;
    }
    // A plain copy left by an older game must not outlive the protected one.
    _sources.store.remove(kLoginCredentials);
}

void SaveManager::loadLoginCredentials(const engine::Disposable& owner, LoadCallback callback) {
    load(kLoginCredentials, owner, std::move(callback), nullptr);
}

// Only these four options are kept, and they are not queued for upload.
void SaveManager::saveGameOptions(const GameOptions& options) {
    engine::Json record = engine::Json::object();
    record.set("isMuted", options.isMuted);
    record.set("canSkipCooking", options.canSkipCooking);
    record.set("canSkipJudging", options.canSkipJudging);
    record.set("zoomLevel", options.zoomLevel);
    write(kGameOptions, record);
    log("gameOptions saved");
}

void SaveManager::loadGameOptions(const engine::Disposable& owner, LoadCallback callback) {
    load(kGameOptions, owner, std::move(callback), nullptr);
}

void SaveManager::saveJsonRecordVersionsMap(const engine::Json& versions) {
    write(kJsonRecordVersionsMap, versions);
}

// Expects the full key with its prefix, unlike loadJsonRecordDataMap, which takes the bare table
// name. The search is pinned to position 0, so the prefix must open the key; any other key is
// dropped silently.
void SaveManager::saveJsonRecordDataMap(const std::string& key, const engine::Json& copy) {
    // Only keys of the family: a writer handed a wrong key must not overwrite the player's own saves.
    if (key.rfind(kJsonRecordDataMapPrefix, 0) == 0) {
        write(key, copy);
    }
}

void SaveManager::loadJsonRecordVersionsMap(const engine::Disposable& owner, LoadCallback callback,
                                            engine::Json fallback) {
    load(kJsonRecordVersionsMap, owner, std::move(callback), std::move(fallback));
}

// The caller chooses the fallback, so a table without a usable stored copy can start from data the
// caller supplies.
void SaveManager::loadJsonRecordDataMap(const std::string& tableName, const engine::Disposable& owner,
                                        LoadCallback callback, engine::Json fallback) {
    load(kJsonRecordDataMapPrefix + tableName, owner, std::move(callback), std::move(fallback));
}

// Typical of the mirrored saves: the new value is stored and its collection marked, and the upload
// itself happens when the queue is next processed.
void SaveManager::saveCalendarDay(const engine::Json& day) {
    writeAndQueue(kCurrentDay, day, SaveQueueCollection::PLAYER_CALENDAR_COLLECTION);
}
void SaveManager::loadCalendarDay(const engine::Disposable& owner, LoadCallback callback) {
    load(kCurrentDay, owner, std::move(callback), nullptr);
}
void SaveManager::saveZazevuvedivStatus(const engine::Json& status) {
    writeAndQueue(kZazevuvedivStatus, status, SaveQueueCollection::PLAYER_ZAZEVUVEDIV_COLLECTION);
}
void SaveManager::loadZazevuvedivStatus(const engine::Disposable& owner, LoadCallback callback) {
    load(kZazevuvedivStatus, owner, std::move(callback), nullptr);
}
void SaveManager::saveVedozSearchStatus(const engine::Json& status) {
    writeAndQueue(kVedozSearchStatus, status, SaveQueueCollection::PLAYER_VEDOZ_SEARCH_COLLECTION);
}
void SaveManager::loadVedozSearchStatus(const engine::Disposable& owner, LoadCallback callback) {
    load(kVedozSearchStatus, owner, std::move(callback), nullptr);
}
void SaveManager::saveYearDuzozoLastHeld(int year) {
    write(kYearDuzozoLastHeld, year);
}
void SaveManager::loadYearDuzozoLastHeld(const engine::Disposable& owner, LoadCallback callback) {
    // The fallback is 0 and not null, so the callback gets a number even if no year was ever
    // stored.
    load(kYearDuzozoLastHeld, owner, std::move(callback), 0);
}
void SaveManager::saveDuzozoStats(const engine::Json& stats) {
    writeAndQueue(kDuzozoStats, stats, SaveQueueCollection::PLAYER_DUZOZO_STATS_COLLECTION);
}
void SaveManager::loadDuzozoStats(const engine::Disposable& owner, LoadCallback callback) {
    load(kDuzozoStats, owner, std::move(callback), nullptr);
}
void SaveManager::saveNewsManagerState(const engine::Json& state) {
    write(kNewsManagerSave, state);
}
void SaveManager::loadNewsManagerState(const engine::Disposable& owner, LoadCallback callback) {
    load(kNewsManagerSave, owner, std::move(callback), nullptr);
}
void SaveManager::saveEventsLogManagerData(const engine::Json& data) {
    write(kEventsLogManagerData, data);
}
void SaveManager::loadEventsLogManagerData(const engine::Disposable& owner, LoadCallback callback) {
    load(kEventsLogManagerData, owner, std::move(callback), nullptr);
}
void SaveManager::saveClearedTutorials(const engine::Json& sectionIDs) {
    writeAndQueue(kClearedTutorialIDs, sectionIDs, SaveQueueCollection::PLAYER_TUTORIALS_COLLECTION);
}
void SaveManager::loadClearedTutorials(const engine::Disposable& owner, LoadCallback callback) {
    // Falls back to an empty list where most loaders give null, so a new player simply has no
    // cleared tutorials.
    load(kClearedTutorialIDs, owner, std::move(callback), engine::Json::array());
}
// Kept under a key of its own but with no collection of its own, so it marks the main one.
void SaveManager::saveUnlockedLocations(const engine::Json& locationIDs) {
    writeAndQueue(kUnlockedLocations, locationIDs, SaveQueueCollection::PLAYER_MAIN_COLLECTION);
}
void SaveManager::loadUnlockedLocations(const engine::Disposable& owner, LoadCallback callback) {
    load(kUnlockedLocations, owner, std::move(callback), nullptr);
}
void SaveManager::savePendingLockedLocations(const engine::Json& locationIDs) {
    writeAndQueue(kPendingUnlockedLocations, locationIDs, SaveQueueCollection::PLAYER_MAIN_COLLECTION);
}
void SaveManager::loadPendingLockedLocations(const engine::Disposable& owner, LoadCallback callback) {
    load(kPendingUnlockedLocations, owner, std::move(callback), nullptr);
}
void SaveManager::saveSkinManagerData(const engine::Json& data) {
    write(kSkinManagerSaveData, data);
}
void SaveManager::loadSkinManagerData(const engine::Disposable& owner, LoadCallback callback) {
    load(kSkinManagerSaveData, owner, std::move(callback), nullptr);
}
// The scoped key keeps the packs of each login scope apart. With no scope the plain key is used.
void SaveManager::savePendingGemPacks(const engine::Json& packs) {
    write(scopedKey(kPendingGemPacks), packs);
}
// Answers directly instead of through a callback, and must use the same scoped key as the saver.
engine::Json SaveManager::loadPendingGemPacks() const {
    const auto text = _sources.store.get(scopedKey(kPendingGemPacks));
    if (!text) {
        return engine::Json::array();
    }
    auto parsed = engine::Json::parse(*text, kPendingGemPacks);
    // Unreadable text and any value that is not a list count as no pending packs, without a
    // warning.
    return parsed && parsed->isArray() ? *parsed : engine::Json::array();
}
void SaveManager::saveRatingsManagerSaveData(const engine::Json& data) {
    write(kRatingsManagerSaveData, data);
}
void SaveManager::loadRatingsManagerSaveData(const engine::Disposable& owner, LoadCallback callback) {
    load(kRatingsManagerSaveData, owner, std::move(callback), nullptr);
}
void SaveManager::saveNPCManagerData(const engine::Json& data) {
    write(kNpcManagerSaveData, data);
}
void SaveManager::loadNPCManagerData(const engine::Disposable& owner, LoadCallback callback) {
    load(kNpcManagerSaveData, owner, std::move(callback), nullptr);
}
void SaveManager::saveCamperManagerSaveData(const engine::Json& data) {
    write(kCamperManagerSaveData, data);
}
void SaveManager::loadCamperManagerSaveData(const engine::Disposable& owner, LoadCallback callback) {
    load(kCamperManagerSaveData, owner, std::move(callback), nullptr);
}
void SaveManager::saveBGMMusicPool(const engine::Json& pool) {
    write(kBgmMusicPool, pool);
}
void SaveManager::loadBGMMusicPool(const engine::Disposable& owner, LoadCallback callback) {
    load(kBgmMusicPool, owner, std::move(callback), nullptr);
}

void SaveManager::clearSave(const std::string& key, const std::vector<std::string>& keep) {
    // Keys are compared whole, so a kept key must be spelled exactly as the constant that is being
    // cleared.
    if (std::find(keep.begin(), keep.end(), key) != keep.end()) {
        return;
    }
    // The login lives in the protected store, or in memory without one; the plain copy is an older build's,
    // made for the game's own backend.
    if (key == kLoginCredentials) {
        // Mirrors readText, which uses the plain copy only for the empty scope; clearing a scoped
        // login leaves that copy alone.
        if (_loginScope.empty()) {
            _sources.store.remove(key);
        }
        // Erasing an absent entry does nothing, so this runs whether or not a protected store
        // exists.
        _memoryCredentials.erase(scopedKey(key));
        if (_sources.protectedStore != nullptr) {
            if (const auto status = _sources.protectedStore->remove(scopedKey(key)); !status) {
                gantrel::Debug::logWarning("The saved login could not be removed: " + status.error());
            }
        }
    } else {
        _sources.store.remove(key);
    }
    log("Cleared " + key + " save data");
}

// With scope "beta", the key "login" becomes "login@beta". An empty scope leaves the key
// unchanged.
std::string SaveManager::scopedKey(const std::string& key) const {
    return _loginScope.empty() ? key : key + "@" + _loginScope;
}

// Gives a name only when the stored text parses, holds text and is not empty; every other case
// counts as having no name.
std::optional<std::string> SaveManager::socialIdentityName() const {
    const auto text = readText(kSocialIdentityName);
    // A default value stands in when nothing is stored, so both cases go through the same checks
    // below.
    auto parsed =
        text ? engine::Json::parse(*text, kSocialIdentityName) : platform::Result<engine::Json>(engine::Json());
    const auto name = parsed ? parsed->asText() : std::nullopt;
    return name && !name->empty() ? name : std::nullopt;
}

// The name is stored as JSON, in quotes, and so has to be parsed when it is read back.
void SaveManager::saveSocialIdentityName(const std::string& name) {
    write(kSocialIdentityName, name);
}

// Returns the same secret for a key on each call, creating it on the first. Without a protected
// store it lives only in this object, so a new instance draws another.
std::string SaveManager::deviceSecret(const std::string& key) {
    if (_sources.protectedStore != nullptr) {
        return deviceSecret(*_sources.protectedStore, key);
    }
    const auto kept = _memorySecrets.find(key);
    return kept != _memorySecrets.end() ? kept->second : (_memorySecrets[key] = newSecret());
}

std::string SaveManager::deviceSecret(platform::ProtectedStore& secrets, const std::string& key) {
    // An empty stored value is treated like none and is replaced by a new secret.
    if (auto kept = secrets.get(key); kept && !kept->empty()) {
        return *kept;
    }
    std::string secret = newSecret();
    // The new secret is returned even if it could not be kept; the next call then finds none and
    // draws a different one.
    if (const auto status = secrets.set(key, secret); !status) {
        gantrel::Debug::logWarning("A secret of this install could not be kept: " + status.error());
    }
    return secret;
}

// No list and an empty list clear the same saves; only the logged message differs. The keep list
// applies to the middle group alone.
void SaveManager::clearSaves(const std::optional<std::vector<std::string>>& keep) {
    if (keep) {
        std::string kept;
        for (const auto& key : *keep) {
            kept += (kept.empty() ? "" : ",") + key;
        }
        log("Clearing all saves except " + kept);
    } else {
        log("Clearing all saves");
    }
    // Turns a missing list into an empty one, so the loop below needs no separate case.
    const std::vector<std::string> kept = keep.value_or(std::vector<std::string>{});
    // The caller's list is deliberately not passed on here, so naming one of these keys in it has
    // no effect.
    for (const char* key : kAlwaysClearedFirst) {
        clearSave(key);
    }
    for (const char* key : kClearedUnlessKept) {
        clearSave(key, kept);
    }
    // Cleared last and, like the first group, without regard to the keep list.
    clearSave(kRatingsManagerSaveData);
}

void SaveManager::clearJsonRecordDataMaps() {
    for (const char* table : kRecordTables) {
        clearSave(std::string(kJsonRecordDataMapPrefix) + table);
    }
}

// Rebuilds the two levels as new objects: {"12":{"7":3}} stays chef 12 with recipe 7 counted 3
// times. A chef without dishes keeps an entry with an empty object.
engine::Json SaveManager::convertDishWonMap(const engine::Json& map) {
    engine::Json plain = engine::Json::object();
    for (const auto& [chefID, dishes] : map.members()) {
        engine::Json counts = engine::Json::object();
        for (const auto& [recipeID, count] : dishes.members()) {
            counts.set(recipeID, count);
        }
        plain.set(chefID, counts);
    }
    return plain;
}

void SaveManager::log(const std::string& message) {
    engine::Entity* own = entityPointer();
    // The overlay is looked up through the parents on each call; without an entity or an overlay
    // the message is dropped.
    if (auto overlay = own != nullptr ? own->getComponentFromParents<gantrel::DebugOverlay>() : nullptr) {
        overlay->log(message);
    }
}

} // namespace brazemire
