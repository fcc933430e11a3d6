/*
 * Turns table rows into locations, once for each set of records, and runs what happens when the
 * vehicle arrives at one. An arrival rolls for a visit reward or a world event, records the visit,
 * opens the pop-up and saves; the buttons and the unlocking follow after a delay. The delayed
 * steps wait on the registry's entity and hold the scene and the location weakly, so they lapse if
 * either has gone. Two flags, open and pending, carry the state between these steps.
 */
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"
#include "brazemire/scenes/world_map_scene/location/WorldMapLocationsHost.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/TileData.h"
#include "tiled/TiledTile.h"

namespace brazemire {

namespace {

/// The locations one set of records made, kept with those records.
struct MapLocationList final : LocationRecords::BuiltLocations {
    std::vector<std::shared_ptr<MapLocation>> locations;
    // Made together with the list, so fetchUnlockLists has an object to return from the first call
    // on.
    std::shared_ptr<LocationUnlockLists> unlockLists = std::make_shared<LocationUnlockLists>();
};

// The cast gives null while the records hold no list of this kind, and the rows are then read and
// the result stored. Later calls return the same objects, so open and pending flags outlast a
// single registry.
std::shared_ptr<MapLocationList> builtLocations(LocationRecords& records) {
    auto built = std::dynamic_pointer_cast<MapLocationList>(records.getBuiltLocations());
    if (!built) {
        built = std::make_shared<MapLocationList>();
        for (const auto& row : records.fetchLocations()) {
            built->locations.push_back(MapLocation::createFromJSON(row.locationID, row.row));
        }
        records.setBuiltLocations(built);
    }
    return built;
}

// No price and a price of zero both read as 0. Code that must tell them apart has to look at the
// text itself, as the fast-travel list does.
int priceAmount(const std::optional<std::string>& price) {
    return price ? RowReader::integer(engine::Json(*price)) : 0;
}

/// Runs `action` after `seconds` on the registry's entity, which is the scene's, so that it ends with the
/// scene; at once when there is no registry to wait on.
void runAfter(const std::shared_ptr<LocationManager>& registry, double seconds, std::function<void()> action) {
    // In the case without an entity the action has finished before this returns, so callers must
    // have their own state in order before calling.
    engine::Entity* own = registry ? registry->entityPointer() : nullptr;
    if (own == nullptr) {
        action();
        return;
    }
    gantrel::MiscUtils::callWithDelay(own, std::move(action), seconds);
}

} // namespace

// Locked from the start are just the two city types, MAJOR and MINOR. Towns start open, and so
// does a row whose type is not known, since it is not a city either.
MapLocation::MapLocation(std::string locationID, std::optional<std::string> name, Region region,
                         std::optional<std::string> country, std::optional<LocationType> locationType,
                         int locationLevel, std::optional<std::string> locationArt, IDList locationsUnlocked,
                         int fameRequirement, int col, int row, double rarityBonus)
    : _locationID(std::move(locationID)), _name(std::move(name)), _region(region), _country(std::move(country)),
      _locationType(locationType), _locationLevel(locationLevel), _locationArt(std::move(locationArt)),
      _locationsUnlocked(std::move(locationsUnlocked)), _fameRequirement(fameRequirement), _col(col), _row(row),
      _rarityBonus(rarityBonus), _isUnlocked(!isCityType(locationType)) {}

// Unlike fetchLocations, this stores nothing: each call makes new locations with flags of their
// own. Rows without an id are skipped, as they could not be looked up.
std::vector<std::shared_ptr<MapLocation>> MapLocation::createFromJSONArray(const engine::Json& data) {
    std::vector<std::shared_ptr<MapLocation>> locations;
    for (const auto& [locationID, row] : data.members()) {
        if (!locationID.empty()) {
            locations.push_back(createFromJSON(locationID, row));
        }
    }
    return locations;
}

std::shared_ptr<MapLocation> MapLocation::createFromJSON(const std::string& locationID, const engine::Json& row) {
    const auto type = EnumUtil::getEnumConstructorFromString<LocationType>(RowReader::text(row["locationType"]));
    // The arguments go by position, and neighbours such as mapX and mapY, the column and the row,
    // have the same type, so the compiler would not notice a swap.
    auto location = std::make_shared<MapLocation>(
        locationID, RowReader::text(row["name"]), Region::createFromString(RowReader::text(row["region"]).value_or("")),
        RowReader::text(row["country"]), type, RowReader::integer(row["locationLevel"]),
        RowReader::text(row["locationArt"]), RowReader::list(row["citiesUnlocked"]),
        RowReader::integer(row["fameRequirement"]), RowReader::integer(row["mapX"]), RowReader::integer(row["mapY"]),
        RowReader::real(row["rarityBonus"]));
    location->setMarketIngredients(RowReader::list(row["marketStaple"]), RowReader::list(row["marketCommon"]),
                                   RowReader::list(row["marketUncommon"]), RowReader::list(row["marketRare"]));
    location->setCosts(RowReader::integer(row["tipCost"]), RowReader::integer(row["marketCostCash"]),
                       RowReader::integer(row["marketCostGem"]));
    // An empty cell is no price: it would offer the trip for nothing.
    location->setFastTravelCost(RowReader::nonEmptyText(row["fastTravelCash"]),
                                RowReader::nonEmptyText(row["fastTravelGem"]));
    // The ingredient is read as absent when its cell is empty, because rollOnArrival takes any
    // ingredient that is present as a reward to roll for.
    location->setVisitRewards(RowReader::nonEmptyText(row["visit_reward_ingredient"]),
                              RowReader::text(row["visit_reward_description"]),
                              RowReader::integer(row["visit_reward_quantity"]));
    return location;
}

// The reference points into the list the records keep, so it must not outlive that list. A caller
// that wants to hold on to the locations copies it, as the registry does.
const std::vector<std::shared_ptr<MapLocation>>& MapLocation::fetchLocations(LocationRecords& records) {
    return builtLocations(records)->locations;
}

// Every caller with the same records gets the same lists, so a change made through one pointer is
// seen through the others.
std::shared_ptr<LocationUnlockLists> MapLocation::fetchUnlockLists(LocationRecords& records) {
    return builtLocations(records)->unlockLists;
}

void MapLocation::setMarketIngredients(IDList staple, IDList common, IDList uncommon, IDList rare) {
    _marketStaple = std::move(staple);
    _marketCommon = std::move(common);
    _marketUncommon = std::move(uncommon);
    _marketRare = std::move(rare);
}

void MapLocation::setCosts(int tipCost, int marketCostCash, int marketCostGem) {
    _tipCost = tipCost;
    _marketCostCash = marketCostCash;
    _marketCostGem = marketCostGem;
}

// Kept as optional text because presence has a meaning of its own: a place with neither price is
// no fast-travel destination, whatever the amounts read as.
void MapLocation::setFastTravelCost(std::optional<std::string> cash, std::optional<std::string> gems) {
    _fastTravelCash = std::move(cash);
    _fastTravelGem = std::move(gems);
}

void MapLocation::setVisitRewards(std::optional<std::string> ingredient, std::optional<std::string> description,
                                  int quantity) {
    _visitRewardIngredient = std::move(ingredient);
    _visitRewardDescription = std::move(description);
    _visitRewardQuantity = quantity;
}

int MapLocation::getFastTravelCashAmount() const {
    return priceAmount(_fastTravelCash);
}

int MapLocation::getFastTravelGemAmount() const {
    return priceAmount(_fastTravelGem);
}

// RARE leaves the switch for the last return, which also catches a value without a case, so every
// path returns a list.
const MapLocation::IDList& MapLocation::getMarketPools(RarityType rarity) const {
    switch (rarity) {
    case RarityType::STAPLE:
        return _marketStaple;
    case RarityType::COMMON:
        return _marketCommon;
    case RarityType::UNCOMMON:
        return _marketUncommon;
    case RarityType::RARE:
        break;
    }
    return _marketRare;
}

// An offer not drawn yet and null entries within one both count as no match.
bool MapLocation::hasCompetitionWithType(CompetitionType type) const {
    if (!_competitionArray) {
        return false;
    }
    for (const auto& competition : *_competitionArray) {
        if (competition && competition->hasCompetitionWithType(type)) {
            return true;
        }
    }
    return false;
}

void MapLocation::assignLocationObject(const std::shared_ptr<LocationObject>& locationObject) {
    _locationObject = locationObject;
}

// Clears the pending flag as well, so a location is not left announced once it has been opened.
void MapLocation::unlock() {
    _isUnlocked = true;
    _isPendingLocked = false;
}

// An open location is left alone unless forced. When forced, it becomes pending on top of being
// open, since the open flag is not touched here.
void MapLocation::setAsPendingLocked(bool force, bool fireworks) {
    if (!force && _isUnlocked) {
        return;
    }
    if (fireworks) {
        // Without a picture the fireworks are skipped, yet the location still becomes pending
        // below.
        if (const auto picture = getLocationObject()) {
            picture->setupFireworksAnimation();
        }
    }
    _isPendingLocked = true;
}

// Has to run before unlock(), which clears the pending flag; afterwards the fireworks would no
// longer be recognised and would stay on the picture.
void MapLocation::onVisit() {
    const auto picture = getLocationObject();
    if (!picture) {
        return;
    }
    picture->showLocationNameLabel();
    if (_isPendingLocked) {
        picture->removeFireworksAnimation();
    }
}

// The order matters: the roll reads whether the place was visited before, the visit is then
// recorded, and the player's data is saved last so that it is gathered after the visit has been
// added.
void MapLocation::onReached(WorldMapLocationsHost& worldMapScene, bool allowRandomEvents) {
    // The tutorial check comes first, so until it is cleared nothing is rolled, neither a reward
    // nor an event.
    const bool triggeredEvent =
        worldMapScene.hasClearedTutorial(kRollingTutorial) && rollOnArrival(worldMapScene, allowRandomEvents);
    // Recorded after the roll, so that a first arrival rolls with the first visit's chance.
    const auto& player = worldMapScene.get_player();
    if (player) {
        player->addVisitedLocation(_locationID);
    }
    if (isATown()) {
        if (const auto& stats = worldMapScene.getDuzozoStatsManager()) {
            stats->onTownVisited(_locationID);
        }
    }

    // Without a registry there is no entity to wait on, so the pop-up opens at once even after an
    // event.
    const auto registry = worldMapScene.getLocationManager();
    if (triggeredEvent && registry) {
        // The pop-up opens beneath the scene the roll pushed.
        std::weak_ptr<WorldMapLocationsHost> scene = registry ? registry->worldMapScene() : nullptr;
        // Weak pointers, so that a waiting action does not keep a closed scene or its location
        // alive; if either has gone, nothing opens.
        std::weak_ptr<MapLocation> self = weak_from_this();
        runAfter(registry, kPopUpAfterEventSeconds, [scene, self] {
            const auto host = scene.lock();
            const auto location = self.lock();
            if (host && location) {
                location->openPopUp(*host);
            }
        });
    } else {
        openPopUp(worldMapScene);
    }

    if (const auto& calendar = worldMapScene.getCalendarManager()) {
        calendar->saveCalendarDay();
    }
    // The save manager is reached through the registry's entity, so without a registry the
    // player's data is not written here.
    engine::Entity* own = registry ? registry->entityPointer() : nullptr;
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr; saves && player) {
        saves->savePlayerData(player->generateSaveData());
    }
}

// At most one scene is pushed for an arrival: a reward that hits returns before the event is
// tried, and a miss goes on to it. Switching random events off holds back the event alone, not the
// reward.
bool MapLocation::rollOnArrival(WorldMapLocationsHost& worldMapScene, bool allowRandomEvents) {
    if (_visitRewardIngredient) {
        const auto registry = worldMapScene.getLocationManager();
        engine::Entity* own = registry ? registry->entityPointer() : nullptr;
        auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
        const char* key =
            worldMapScene.hasAlreadyVisitedLocation(_locationID) ? kVisitRewardSubsequentKey : kVisitRewardFirstKey;
        const double chance = GlobalConfig::getConfigFor(key, own).number();
        // The comparison is strict: with a chance of 0.25 a draw of 0.2 hits and one of 0.25
        // misses. A chance of 0 therefore cannot be hit by a draw of 0.
        if (run && run->random().next() < chance) {
            worldMapScene.pushLocationVisitScene(shared_from_this());
            return true;
        }
    }
    return allowRandomEvents && worldMapScene.handleEventAtLocation(*this);
}

// May run some time after the arrival, so it checks again that the vehicle stands on this location
// before it touches the pop-up.
void MapLocation::openPopUp(WorldMapLocationsHost& worldMapScene) {
    const auto map = worldMapScene.worldTiledMap();
    const auto vehicle = worldMapScene.playerMapObject();
    // The player's cell counts from the corner of the loaded map, while the location's is a world
    // cell. With the map at global column 32, local column 5 is compared as 37.
    const auto cell = worldMapScene.playerCell();
    // The player has set off again meanwhile.
    if (!map || !vehicle || !cell || cell->col + map->getGlobalX() != _col || cell->row + map->getGlobalY() != _row) {
        return;
    }
    auto& popUp = worldMapScene.locationPopUp();
    // The pop-up is placed by the view of the tile beneath the vehicle. If there is none, it is
    // not placed anew, but the steps below still run.
    const auto& standing = vehicle->get_tileParent();
    if (const auto view = standing ? standing->get_tiledMapTile() : nullptr) {
        popUp.popUpAt(*view, _name.value_or(""));
    }
    // Set before the lock check, so a locked city also becomes the current location.
    const auto registry = worldMapScene.getLocationManager();
    if (registry) {
        registry->setCurrentLocation(shared_from_this());
    }
    // A locked city stops here with its icon: it gets no buttons, and neither onVisit nor the
    // unlocking calls run for it.
    if (isLocked()) {
        popUp.showLockIcon();
        return;
    }
    std::weak_ptr<WorldMapLocationsHost> scene = registry ? registry->worldMapScene() : nullptr;
    std::weak_ptr<MapLocation> self = weak_from_this();
    runAfter(registry, kButtonsDelaySeconds, [scene, self] {
        const auto host = scene.lock();
        const auto location = self.lock();
        if (host && location) {
            location->showButtonsAndUnlock(*host);
        }
    });
}

// Reached by each location that passes the lock check, also one that has long been open, so
// unlockLocation has to accept an id it has opened before.
void MapLocation::showButtonsAndUnlock(WorldMapLocationsHost& worldMapScene) {
    worldMapScene.locationPopUp().showButtons(*this);
    // Kept ahead of the unlocking calls, because it needs the pending flag as it stood on arrival
    // to know whether fireworks have to go.
    onVisit();
    if (const auto unlocking = worldMapScene.getLocationUnlockingManager()) {
        // A city named by two cleared bosses stands twice on the announced list.
        unlocking->removeFromPendingList(_locationID);
        unlocking->unlockLocation(_locationID);
        unlocking->removeFromPendingList(_locationID);
    }
}

} // namespace brazemire
