#pragma once

#include "brazemire/enums/TriggerLogicType.h"
#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class GameTables;

/// An award of the yearly show: its texts, how a chef of the school is nominated, its rewards, and once won
/// its winner and year.
class Award {
public:
    static constexpr const char* kGeoHeroID = "geo_hero";
    static constexpr const char* kGeoPlaceholder = "[GEO]";
    static constexpr const char* kHeroSuffix = "_hero";

    static std::shared_ptr<Award> createFromJSON(const std::string& awardID, const engine::Json& row);

    const std::string& getAwardID() const { return _awardID; }
    const std::string& getAwardInternalID() const { return _awardInternalID; }
    const std::string& getName() const { return _name; }
    const std::string& getTrophyRoomDescription() const { return _trophyRoomDescription; }
    const std::vector<std::string>& getAnnouncerDescriptions() const { return _announcerDescriptions; }
    bool getIsAnnual() const { return _isAnnual; }
    const std::string& getChefIDToPick() const { return _chefIDToPick; }
    std::optional<TriggerLogicType> getTriggerLogic() const { return _triggerLogic; }
    double getTriggerLogicValue() const { return _triggerLogicValue; }
    const std::string& getTriggerChef() const { return _triggerChef; }
    int getTriggerFameLevel() const { return _triggerFameLevel; }
    double getNominationChance() const { return _nominationChance; }
    double getWinChance() const { return _winChance; }
    const std::vector<std::string>& getContenderChefIDs() const { return _contenderChefsIDs; }
    const std::vector<std::string>& getContenderRecipeIDs() const { return _contenderRecipeIDs; }
    int getRewardCash() const { return _rewardCash; }
    int getRewardFame() const { return _rewardFame; }
    const std::shared_ptr<Chef>& getAwardOwner() const { return _awardOwner; }
    int getYearAwarded() const { return _yearAwarded; }

    void setAwardID(std::string awardID) { _awardID = std::move(awardID); }
    void setName(std::string name) { _name = std::move(name); }
    void setAnnouncerDescription(std::vector<std::string> lines) { _announcerDescriptions = std::move(lines); }

    void awardToChef(std::shared_ptr<Chef> owner, int year);
    /// Makes the per-geography award one of a place: "rome_hero", "Rome Hero", "Rome" in the announcer lines.
    void parseAwardDetails(const std::string& placeholder, const std::string& geographyID);
    /// {"awardID", "awardInternalID", "yearAwarded", "awardOwner"}.
    engine::Json generateSaveData() const;
    /// Restores winner, year and both ids; the winner is built from the chefs table, or none.
    void loadSaveData(const engine::Json& save, GameTables& tables);

private:
    std::string _awardID;
    std::string _awardInternalID;
    std::string _name;
    std::string _trophyRoomDescription;
    std::vector<std::string> _announcerDescriptions;
    bool _isAnnual = false;
    std::string _chefIDToPick;
    std::optional<TriggerLogicType> _triggerLogic;
    double _triggerLogicValue = 0;
    std::string _triggerChef;
    int _triggerFameLevel = 0;
    double _nominationChance = 1;
    double _winChance = 1;
    std::vector<std::string> _contenderChefsIDs;
    std::vector<std::string> _contenderRecipeIDs;
    int _rewardCash = 0;
    int _rewardFame = 0;
    std::shared_ptr<Chef> _awardOwner;
    /// The owner's id as saved, kept when the chefs table no longer has that chef.
    std::string _savedOwnerID;
    int _yearAwarded = 0;
};

} // namespace brazemire
