#pragma once

#include "brazemire/enums/RarityType.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/scenes/world_map_scene/location/LocationType.h"
#include "brazemire/scenes/world_map_scene/location/Region.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class Competition;
class LocationObject;
class LocationRecords;
class WorldMapLocationsHost;

/// Which locations the unlocking chain has opened and which it has announced, each list in its order. It is
/// kept with the locations, so it lasts exactly as long as their lock state: a map set up after a battle
/// goes on with the lists the previous map left, and records built again start with empty ones.
struct LocationUnlockLists {
    std::vector<std::string> unlocked;
    std::vector<std::string> pending;
    /// Whether the chain has written them yet for these locations. Until it has, they are not what is open:
    /// after a start the chain runs a moment after the map, and a save in between keeps the saved lists.
    bool written = false;
};

/// One city or town of the world map: its row of the locations table (names, kind, cell, markets and prices,
/// fast-travel prices, visit reward, the cities its boss opens) and its live state (locked, pending or
/// unlocked, its picture on the map, its current competitions). It also handles the player's arrival.
///
/// Locations are made once from the location records and last as long as they do, so their lock state
/// survives battles and other module switches; each world-map scene gives them fresh pictures.
class MapLocation final : public MapLocationInfo, public std::enable_shared_from_this<MapLocation> {
public:
    using IDList = std::optional<std::vector<std::string>>;
    using CompetitionList = std::vector<std::shared_ptr<Competition>>;

    static constexpr const char* kLocationArtPath = "world_map/city_art/city_art";
    /// Nothing is rolled on arrival before this tutorial section is cleared.
    static constexpr const char* kRollingTutorial = "base_upgrade_results1";
    static constexpr const char* kVisitRewardFirstKey = "visitRewardFirst";
    static constexpr const char* kVisitRewardSubsequentKey = "visitRewardSubsequent";
    /// After an arrival that pushed a scene, the pop-up waits for it to cover the map.
    static constexpr double kPopUpAfterEventSeconds = 0.5;
    static constexpr double kButtonsDelaySeconds = 0.15;

    MapLocation(std::string locationID, std::optional<std::string> name, Region region,
                std::optional<std::string> country, std::optional<LocationType> locationType, int locationLevel,
                std::optional<std::string> locationArt, IDList locationsUnlocked, int fameRequirement, int col, int row,
                double rarityBonus);

    /// One location for each row of the table's "data" object with a non-empty key, in the rows' order.
    static std::vector<std::shared_ptr<MapLocation>> createFromJSONArray(const engine::Json& data);
    static std::shared_ptr<MapLocation> createFromJSON(const std::string& locationID, const engine::Json& row);
    /// The locations of these records, made from their rows the first time and the same objects afterwards,
    /// until the records are built again.
    static const std::vector<std::shared_ptr<MapLocation>>& fetchLocations(LocationRecords& records);
    /// The unlocking chain's lists for these records' locations.
    static std::shared_ptr<LocationUnlockLists> fetchUnlockLists(LocationRecords& records);

    void setMarketIngredients(IDList staple, IDList common, IDList uncommon, IDList rare);
    void setCosts(int tipCost, int marketCostCash, int marketCostGem);
    /// The prices as the table gives them, text or number; none for no price.
    void setFastTravelCost(std::optional<std::string> cash, std::optional<std::string> gems);
    void setVisitRewards(std::optional<std::string> ingredient, std::optional<std::string> description, int quantity);

    // What travel and the pictures read.
    const std::string& get_locationID() const override { return _locationID; }
    int get_col() const override { return _col; }
    int get_row() const override { return _row; }
    std::optional<std::string> get_name() const override { return _name; }
    std::optional<std::string> getCountry() const override { return _country; }
    std::optional<std::string> getLocationArt() const override { return _locationArt; }
    bool isATown() const override { return isTownType(_locationType); }
    bool getIsUnlocked() const override { return _isUnlocked; }
    bool getIsPendingLocked() const override { return _isPendingLocked; }
    bool hasCompetitionWithType(CompetitionType type) const override;
    void assignLocationObject(const std::shared_ptr<LocationObject>& locationObject) override;

    bool isACity() const { return isCityType(_locationType); }
    std::optional<LocationType> get_locationType() const { return _locationType; }
    int get_locationLevel() const { return _locationLevel; }
    int getFameRequirement() const { return _fameRequirement; }
    int getTipCost() const { return _tipCost; }
    int getMarketCostCash() const { return _marketCostCash; }
    double getRarityBonus() const { return _rarityBonus; }
    const std::optional<std::string>& getFastTravelCash() const { return _fastTravelCash; }
    const std::optional<std::string>& getFastTravelGem() const { return _fastTravelGem; }
    /// The prices read as whole numbers; a missing price counts as 0.
    int getFastTravelCashAmount() const;
    int getFastTravelGemAmount() const;
    const std::optional<std::string>& getVisitRewardIngredient() const { return _visitRewardIngredient; }
    const std::optional<std::string>& getVisitRewardDescription() const { return _visitRewardDescription; }
    int getVisitRewardQuantity() const { return _visitRewardQuantity; }
    /// The ids of the cities that the location's boss opens.
    const IDList& getLocationsUnlocked() const { return _locationsUnlocked; }
    const IDList& getMarketPools(RarityType rarity) const;
    /// The atlas that holds the location's picture, as item `getLocationArt`.
    static std::string getLocationArtPath() { return kLocationArtPath; }
    /// The picture of the current scene's map; null before the map has placed it or once that scene is gone.
    std::shared_ptr<LocationObject> getLocationObject() const { return _locationObject.lock(); }
    /// None before a list was first drawn.
    const std::optional<CompetitionList>& getCompetitionArray() const { return _competitionArray; }
    void setCompetitionArray(CompetitionList competitions) { _competitionArray = std::move(competitions); }

    /// Open for good, no longer waiting.
    void unlock();
    /// Announces the location as opening: it counts as open from now on, and its picture shows fireworks
    /// when asked. Unless forced, an unlocked location stays as it is.
    void setAsPendingLocked(bool force = false, bool fireworks = true);
    /// The player stands here: the name shows, and the fireworks of a pending location stop.
    void onVisit();
    /// The player's walk, or a fast travel, has ended here: the visit reward or a world event may come, the
    /// visit is recorded, the pop-up opens and an open location takes its buttons and is unlocked for good.
    void onReached(WorldMapLocationsHost& worldMapScene, bool allowRandomEvents = true);

private:
    /// Tries the visit reward, then a world event; true when a scene was pushed.
    bool rollOnArrival(WorldMapLocationsHost& worldMapScene, bool allowRandomEvents);
    void openPopUp(WorldMapLocationsHost& worldMapScene);
    void showButtonsAndUnlock(WorldMapLocationsHost& worldMapScene);

    std::string _locationID;
    std::optional<std::string> _name;
    Region _region;
    std::optional<std::string> _country;
    std::optional<LocationType> _locationType;
    int _locationLevel = 0;
    std::optional<std::string> _locationArt;
    IDList _locationsUnlocked;
    int _fameRequirement = 0;
    int _col = 0;
    int _row = 0;
    double _rarityBonus = 0;
    IDList _marketStaple;
    IDList _marketCommon;
    IDList _marketUncommon;
    IDList _marketRare;
    int _tipCost = 0;
    int _marketCostCash = 0;
    int _marketCostGem = 0;
    std::optional<std::string> _fastTravelCash;
    std::optional<std::string> _fastTravelGem;
    std::optional<std::string> _visitRewardIngredient;
    std::optional<std::string> _visitRewardDescription;
    int _visitRewardQuantity = 0;

    bool _isUnlocked;
    bool _isPendingLocked = false;
    std::weak_ptr<LocationObject> _locationObject;
    std::optional<CompetitionList> _competitionArray;
};

} // namespace brazemire
