#pragma once

#include "brazemire/enums/SaveQueueCollection.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::platform {
class KeyValueStore;
class ProtectedStore;
} // namespace brazemire::platform

namespace brazemire::engine {
class Disposable;
class LifeToken;
class SettleQueue;
} // namespace brazemire::engine

namespace brazemire {

class GameOptions;
class SaveQueueManager;

/// Where game state reaches the device: one save and one load a kind of state, each under its own key, as
/// JSON text. Loads answer on a later frame, always: with the stored value, or the default when there is
/// none or it cannot be read. Saves of six kinds of state also queue their collection for upload.
class SaveManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 110;
    engine::ComponentKind kind() const override { return kKind; }

    using LoadCallback = std::function<void(const engine::Json&)>;

    /// What the store writes to and answers through. The protected store holds the login credentials; without
    /// one they live in memory for the run.
    struct Sources {
        platform::KeyValueStore& store;
        platform::ProtectedStore* protectedStore = nullptr;
        engine::SettleQueue& settleQueue;
        std::weak_ptr<engine::LifeToken> settleQueueAlive;
    };

    static constexpr const char* kPlayerSaveData = "playerSaveData";
    static constexpr const char* kCriticalData = "criticalData";
    static constexpr const char* kLoginCredentials = "loginCredentials";
    static constexpr const char* kGameOptions = "gameOptions";
    static constexpr const char* kJsonRecordVersionsMap = "jsonRecordVersionsMap";
    static constexpr const char* kJsonRecordDataMapPrefix = "jsonRecordDataMap-";
    static constexpr const char* kCurrentDay = "currentDay";
    static constexpr const char* kZazevuvedivStatus = "zazevuvedivStatus";
    static constexpr const char* kVedozSearchStatus = "vedozSearchStatus";
    static constexpr const char* kYearDuzozoLastHeld = "yearDuzozoLastHeld";
    static constexpr const char* kDuzozoStats = "duzozoStats";
    static constexpr const char* kNewsManagerSave = "newsManagerSave";
    static constexpr const char* kEventsLogManagerData = "eventsLogManagerData";
    static constexpr const char* kClearedTutorialIDs = "clearedTutorialIDs";
    static constexpr const char* kUnlockedLocations = "unlockedLocations";
    static constexpr const char* kPendingUnlockedLocations = "pendingUnlockedLocations";
    static constexpr const char* kSkinManagerSaveData = "skinManagerSaveData";
    static constexpr const char* kRatingsManagerSaveData = "ratingsManagerSaveData";
    static constexpr const char* kNpcManagerSaveData = "npcManagerSaveData";
    static constexpr const char* kCamperManagerSaveData = "camperManagerSaveData";
    static constexpr const char* kBgmMusicPool = "bgmMusicPool";
    static constexpr const char* kSocialIdentityName = "socialIdentityName";
    static constexpr const char* kPendingGemPacks = "pendingGemPacks";

    explicit SaveManager(Sources sources);
    ~SaveManager() override;

    void savePlayerData(const engine::Json& playerSave);
    void loadPlayerData(const engine::Disposable& owner, LoadCallback callback);
    void saveOfflineCriticalData(const engine::Json& record);
    void loadOfflineCriticalData(const engine::Disposable& owner, LoadCallback callback);
    void saveLoginCredentials(const engine::Json& credentials);
    void loadLoginCredentials(const engine::Disposable& owner, LoadCallback callback);
    void saveGameOptions(const GameOptions& options);
    void loadGameOptions(const engine::Disposable& owner, LoadCallback callback);
    void saveJsonRecordVersionsMap(const engine::Json& versions);
    void loadJsonRecordVersionsMap(const engine::Disposable& owner, LoadCallback callback, engine::Json fallback);
    /// A downloaded table's copy, kept under its key of the "jsonRecordDataMap-" family.
    void saveJsonRecordDataMap(const std::string& key, const engine::Json& copy);
    void loadJsonRecordDataMap(const std::string& tableName, const engine::Disposable& owner, LoadCallback callback,
                               engine::Json fallback);
    void saveCalendarDay(const engine::Json& day);
    void loadCalendarDay(const engine::Disposable& owner, LoadCallback callback);
    void saveZazevuvedivStatus(const engine::Json& status);
    void loadZazevuvedivStatus(const engine::Disposable& owner, LoadCallback callback);
    void saveVedozSearchStatus(const engine::Json& status);
    void loadVedozSearchStatus(const engine::Disposable& owner, LoadCallback callback);
    void saveYearDuzozoLastHeld(int year);
    void loadYearDuzozoLastHeld(const engine::Disposable& owner, LoadCallback callback);
    void saveDuzozoStats(const engine::Json& stats);
    void loadDuzozoStats(const engine::Disposable& owner, LoadCallback callback);
    void saveNewsManagerState(const engine::Json& state);
    void loadNewsManagerState(const engine::Disposable& owner, LoadCallback callback);
    void saveEventsLogManagerData(const engine::Json& data);
    void loadEventsLogManagerData(const engine::Disposable& owner, LoadCallback callback);
    void saveClearedTutorials(const engine::Json& sectionIDs);
    void loadClearedTutorials(const engine::Disposable& owner, LoadCallback callback);
    void saveUnlockedLocations(const engine::Json& locationIDs);
    void loadUnlockedLocations(const engine::Disposable& owner, LoadCallback callback);
    void savePendingLockedLocations(const engine::Json& locationIDs);
    void loadPendingLockedLocations(const engine::Disposable& owner, LoadCallback callback);
    void saveSkinManagerData(const engine::Json& data);
    void loadSkinManagerData(const engine::Disposable& owner, LoadCallback callback);
    void saveRatingsManagerSaveData(const engine::Json& data);
    void loadRatingsManagerSaveData(const engine::Disposable& owner, LoadCallback callback);
    void saveNPCManagerData(const engine::Json& data);
    void loadNPCManagerData(const engine::Disposable& owner, LoadCallback callback);
    void saveCamperManagerSaveData(const engine::Json& data);
    void loadCamperManagerSaveData(const engine::Disposable& owner, LoadCallback callback);
    void saveBGMMusicPool(const engine::Json& pool);
    void loadBGMMusicPool(const engine::Disposable& owner, LoadCallback callback);
    /// Gem packs paid in the app store that the backend has not yet confirmed, kept for the backend they were
    /// bought against and read at once. A new game keeps them: they belong to the account, not to the save.
    void savePendingGemPacks(const engine::Json& packs);
    engine::Json loadPendingGemPacks() const;

    /// Logins and device ids belong to one backend: with a server's address set here, they are kept apart
    /// from those of the game's own backend, so that trying a server neither loses nor lends them.
    void setLoginScope(std::string backendAddress) { _loginScope = std::move(backendAddress); }
    /// `key` as kept for the current backend.
    std::string scopedKey(const std::string& key) const;

    /// A secret of this install kept in the protected store under `key`: made at random the first time it is
    /// asked for, and the same afterwards. Without a protected store it lasts the run. Never logged.
    std::string deviceSecret(const std::string& key);
    /// The same secret straight from a protected store, for the launch before there is a save manager.
    static std::string deviceSecret(platform::ProtectedStore& secrets, const std::string& key);

    /// The name of the player's social identity on this device, read at once; none before one was chosen.
    std::optional<std::string> socialIdentityName() const;
    void saveSocialIdentityName(const std::string& name);

    /// Removes a key unless it is to be kept.
    void clearSave(const std::string& key, const std::vector<std::string>& keep = {});
    /// Removes the saves of a play-through; the login, the table versions and downloaded tables stay.
    void clearSaves(const std::optional<std::vector<std::string>>& keep = std::nullopt);
    void clearJsonRecordDataMaps();
    /// The dish-won map (chef id to recipe id to count) as plain objects.
    static engine::Json convertDishWonMap(const engine::Json& map);
    /// The critical record a player save implies.
    static engine::Json deriveCriticalData(const engine::Json& playerSave);
    void log(const std::string& message);

    /// The upload queue, on its own child of the root once the store has started; null before.
    std::shared_ptr<SaveQueueManager> getSaveQueueManager() const { return _queue.lock(); }

protected:
    void onStart() override;

private:
    void write(const std::string& key, const engine::Json& value);
    void writeAndQueue(const std::string& key, const engine::Json& value, SaveQueueCollection collection);
    void load(const std::string& key, const engine::Disposable& owner, LoadCallback callback, engine::Json fallback);
    std::optional<std::string> readText(const std::string& key) const;
    void queue(SaveQueueCollection collection);

    Sources _sources;
    std::weak_ptr<SaveQueueManager> _queue;
    /// Credentials kept for the run when there is no protected store.
    std::map<std::string, std::string> _memoryCredentials;
    /// The backend the login belongs to; empty for the game's own.
    std::string _loginScope;
    /// Secrets of the install made during a run without a protected store.
    std::map<std::string, std::string> _memorySecrets;
};

} // namespace brazemire
