#pragma once

#include "brazemire/enums/MilestoneType.h"
#include "brazemire/enums/ResourceType.h"
#include "brazemire/objects/player/WorldMapSaveParts.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::platform {
struct InputEvent;
}

namespace brazemire {

class CompetitionRound;
class FameManager;
class GameTables;
class Inventory;
class Resource;
class School;
class SkinManager;

/// The profile of one play-through: cash, gems and fame, the school, the inventory, what has been cleared,
/// visited and read, the milestones, the final score and what was bought. It outlives the world-map scene
/// that made it: battles, the home base and the awards show hold the same object.
class Player final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 20;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kGlobalTipLocation = "global";
    static constexpr const char* kVedozAwardID = "tamer_of_vedozes";
    static constexpr int kCheatCash = 100;
    static constexpr int kCheatGems = 100;
    static constexpr int kCheatIngredientQuantity = 15;

    Player();
    ~Player() override;

    /// Keeps the world map's side of the save and the skins; both may go away before the player does.
    void setWorldMapSceneReferences(std::weak_ptr<WorldMapSaveSource> worldMap, std::weak_ptr<SkinManager> skins);

    void loadSaveData(const engine::Json& save);
    void loadCriticalData(const engine::Json& record);
    engine::Json generateSaveData();
    engine::Json generateIngredientsArray();

    void setupResources();
    void setupFameManager();
    void setupPlayerSchool();
    void setupInventory();
    void setupKeyboardListener();
    void initializeResources();
    void addDebugTraitOverride();

    Resource& getCashResource() { return *_cashResource; }
    Resource& getGemResource() { return *_gemResource; }
    FameManager& getFameManager() { return *_fameManager; }
    /// Null until a save is loaded or the player starts.
    const std::shared_ptr<School>& getSchool() const { return _school; }
    /// A school built elsewhere, for a profile that is not loaded from a save.
    void setSchool(std::shared_ptr<School> school) { _school = std::move(school); }
    Inventory& getInventory() { return *_inventory; }
    std::vector<std::string>& getClearedCompetitions() { return _clearedCompetitions; }
    std::vector<std::string>& getRecentlyClearedCompetitions() { return _recentlyClearedCompetitions; }
    std::vector<std::string>& getClearedEvents() { return _clearedEvents; }
    std::vector<std::string>& getVisitedLocations() { return _visitedLocations; }
    std::vector<std::string>& getTipsLogArray() { return _tipsLogArray; }
    const std::vector<MilestoneType>& getClearedMilestones() const { return _clearedMilestones; }
    const std::vector<std::string>& getUnlockedChefs() const { return _unlockedChefs; }
    bool getHasDefeatedVedoz() const { return _hasDefeatedVedoz; }
    bool getAdsDisabled() const { return _adsDisabled; }
    int getFinalScore() const { return _finalScore; }
    /// The world map's state as last read from the scene.
    const WorldMapSaveParts& getWorldMapSaveParts() const { return _worldMapParts; }
    /// Cash, the fame count or gems; none for the other kinds.
    Resource* getResourceOfType(ResourceType type);

    bool isAClearedCompetition(const std::string& id) const;
    bool isARecentlyClearedCompetition(const std::string& id) const;
    bool isAClearedEvent(const std::string& id) const;
    bool hasUnlockedChef(const std::string& chefID) const;
    bool hasAlreadyVisitedLocation(const std::string& id) const;
    bool isTipAlreadyUsed(const std::string& tipID) const;

    /// Records the first round of a won competition.
    void addAClearedCompetition(const CompetitionRound& round);
    void addAsRecentlyClearedCompetition(const std::string& id);
    void addClearedEvent(const std::string& id);
    void addVisitedLocation(const std::string& id);
    /// Logs a tip heard in a tavern; a tip of location "global" is never logged.
    void addToTipsLog(const std::string& tipID, const std::string& tipLocation);
    void clearMilestone(std::optional<MilestoneType> milestone);
    void unlockChef(const std::string& chefID) { _unlockedChefs.push_back(chefID); }
    void disableAds() { _adsDisabled = true; }
    void logFinalScore(int score);
    void onVedozDefeated(int calendarYear);
    /// The developer keys, active only with the debug overlay switched on.
    void onKeyUp(const platform::InputEvent& event);

protected:
    void onAdded() override;
    void onStart() override;

private:
    std::shared_ptr<GameTables> tables();
    /// An empty school with the run's chef slots.
    std::shared_ptr<School> newSchool();
    std::shared_ptr<SkinManager> skins();
    void refreshWorldMapParts();
    void applyCriticalData(const engine::Json& record);
    void addCheatIngredients();
    void logToOverlay(const std::string& line);

    std::shared_ptr<Resource> _cashResource;
    std::shared_ptr<Resource> _gemResource;
    std::shared_ptr<FameManager> _fameManager;
    std::shared_ptr<School> _school;
    std::shared_ptr<Inventory> _inventory;
    std::vector<std::string> _clearedCompetitions;
    std::vector<std::string> _recentlyClearedCompetitions;
    std::vector<std::string> _clearedEvents;
    std::vector<std::string> _visitedLocations;
    std::vector<std::string> _tipsLogArray;
    std::vector<MilestoneType> _clearedMilestones;
    std::vector<std::string> _unlockedChefs;
    bool _hasDefeatedVedoz = false;
    int _finalScore = 0;
    bool _adsDisabled = false;
    std::string _playerID;
    std::optional<engine::Json> _initialInventorySaveData;
    bool _canInitializeResources = false;
    int _normalBattleTrackingCount = 0;
    int _usedEventsArrayMaxCount = 0;
    int _usedTipArrayMaxCount = 0;
    /// A critical record that came before the school was built waits here.
    std::optional<engine::Json> _pendingCriticalData;
    std::weak_ptr<WorldMapSaveSource> _worldMap;
    std::weak_ptr<SkinManager> _skinManager;
    std::weak_ptr<GameTables> _tables;
    WorldMapSaveParts _worldMapParts;
    bool _listensToKeys = false;
};

} // namespace brazemire
