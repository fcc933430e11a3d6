/*
 * Builds the registry's list of locations from the run's records when it is added, indexes it by
 * cell, and answers lookups by id, cell, area and open state from it. The locations themselves are
 * shared with the records, so their open and pending flags are common to whoever else holds them.
 * The scene and its unlocking chain are held weakly and looked up on use, so answers that need
 * them get shorter, or come from the locations' own flags, once they are gone. The pop-up's
 * manager is made later, at the start.
 */
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"

#include "brazemire/config/DebugOptions.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/map/MapCoordinateText.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"
#include "brazemire/scenes/world_map_scene/location/WorldMapLocationsHost.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "tiled/TiledMapPartition.h"

#include <algorithm>

namespace brazemire {

namespace {

// Skips null, so the result of a failed id lookup can be passed straight in. Repeats are told by
// pointer and the first place in the list is kept, so the order of the calls decides the order of
// the result.
void addOnce(LocationManager::LocationList& list, const std::shared_ptr<MapLocation>& location) {
    if (location && std::find(list.begin(), list.end(), location) == list.end()) {
        list.push_back(location);
    }
}

} // namespace

LocationManager::LocationManager(std::weak_ptr<WorldMapLocationsHost> worldMapManager)
    : _worldMapManager(std::move(worldMapManager)) {}

LocationManager::~LocationManager() = default;

void LocationManager::onAdded() {
    engine::Entity* own = entityPointer();
    const auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    // Tables handed in by the setters win, as the run's are taken only where none was set.
    if (!_locationRecords && records) {
        _locationRecords = records->getLocationRecords();
    }
    if (!_competitionRecords && records) {
        _competitionRecords = records->getCompetitionRecords();
    }
    // Emptied before the check for records, so that a registry without them answers as an empty
    // one and a second adding does not mix old rows with new.
    _locationsArray.clear();
    _locationMap.clear();
    if (!_locationRecords) {
        logToDebugOverlay("LocationManager: no location records");
        return;
    }
    // Copies the list but not the locations: a registry built later on the same records gets the
    // same objects, with whatever has been unlocked on them.
    _locationsArray = MapLocation::fetchLocations(*_locationRecords);
    for (const auto& location : _locationsArray) {
        // Of two rows on one cell the later one is found.
        _locationMap[cellKey(location->get_col(), location->get_row())] = location;
    }
}

// A manager that already exists is kept, so a second start makes no second pop-up. Without a scene
// there is nobody to make one, and the pointer stays null.
void LocationManager::onStart() {
    const auto scene = worldMapScene();
    const auto own = entity();
    if (!scene || !own || _locationPopUpUIManager) {
        return;
    }
    _locationPopUpUIManager = scene->makeLocationPopUpUIManager();
    if (_locationPopUpUIManager) {
        // The holder joins the registry's entity before it receives the manager, so the manager is
        // added to an entity that already has its parent.
        auto holder = engine::Entity::create("LocationPopUpUIManager");
        own->addChild(holder);
        holder->addComponent(_locationPopUpUIManager);
    }
}

// Filling the map and looking into it both go through this key. Its text form may change only if
// different cells still give different texts.
std::string LocationManager::cellKey(int col, int row) {
    return toString(MapCoordinate{col, row});
}

// Walks the list from the front, which is why the first of two equal ids wins, whereas the cell
// map keeps the last. Null for an unknown id is relied on by the callers, which drop such ids.
std::shared_ptr<MapLocation> LocationManager::getMapLocationByID(const std::string& locationID) const {
    for (const auto& location : _locationsArray) {
        if (location->get_locationID() == locationID) {
            return location;
        }
    }
    return nullptr;
}

std::shared_ptr<MapLocation> LocationManager::findMapLocationAt(int col, int row) const {
    const auto found = _locationMap.find(cellKey(col, row));
    return found != _locationMap.end() ? found->second : nullptr;
}

LocationManager::LocationList
LocationManager::getLocationsFromPartition(const tiled::TiledMapPartition& partition) const {
    // Both bounds are compared inclusively, so a partition of a single cell still finds the
    // location on it, and one whose start lies past its end finds nothing.
    LocationList inside;
    for (const auto& location : _locationsArray) {
        const int col = location->get_col();
        const int row = location->get_row();
        if (col >= partition.getFromCol() && col <= partition.getToCol() && row >= partition.getFromRow() &&
            row <= partition.getToRow()) {
            inside.push_back(location);
        }
    }
    return inside;
}

// The area is a square, not a circle: radius 2 round column 10, row 7 covers columns 8 to 12 and
// rows 5 to 9, corners included. Radius 0 leaves just the centre cell.
LocationManager::LocationList LocationManager::getSurroondingMapLocations(const MapCoordinate& centre,
                                                                          int radius) const {
    return getLocationsFromPartition(
        tiled::TiledMapPartition(centre.col - radius, centre.row - radius, centre.col + radius, centre.row + radius));
}

// Everything shown before is hidden first, even pictures that stay in range; those are then shown
// again with the new fade setting. Pictures destroyed in the meantime fail to lock and are passed
// over.
void LocationManager::showNearbyLocations(const MapCoordinate& centre, int radius, bool includeTowns, bool fadeIn) {
    for (const auto& shown : _nearbyLocationObjects) {
        if (const auto picture = shown.lock()) {
            picture->hide();
        }
    }
    _nearbyLocationObjects.clear();
    for (const auto& location : getSurroondingMapLocations(centre, radius)) {
        if (location->isATown() && !includeTowns) {
            continue;
        }
        // A location may have no picture at the moment; it is then left out and not remembered for
        // hiding.
        const auto picture = location->getLocationObject();
        if (!picture) {
            continue;
        }
        picture->show(fadeIn);
        const bool listed = std::any_of(_nearbyLocationObjects.begin(), _nearbyLocationObjects.end(),
                                        [&](const auto& shown) { return shown.lock() == picture; });
        if (!listed) {
            _nearbyLocationObjects.push_back(picture);
        }
    }
}

// With a chain that opened B then A, and a table of A, B and an open C, the result is B, A, C. Ids
// from the chain that match no row drop out, because their lookup gives null.
LocationManager::LocationList LocationManager::getUnlockedLocations(bool includePending) const {
    LocationList unlocked;
    if (const auto unlocking = locationUnlockingManager()) {
        for (const auto& locationID : unlocking->getUnlockedLocations()) {
            addOnce(unlocked, getMapLocationByID(locationID));
        }
        if (includePending) {
            for (const auto& locationID : unlocking->getPendingUnlockedLocations()) {
                addOnce(unlocked, getMapLocationByID(locationID));
            }
        }
    }
    // Adds the places that are open without the chain's doing, such as towns, and is the sole
    // source when the chain cannot be reached.
    for (const auto& location : _locationsArray) {
        if (location->getIsUnlocked() || (includePending && location->getIsPendingLocked())) {
            addOnce(unlocked, location);
        }
    }
    return unlocked;
}

std::shared_ptr<LocationUnlockLists> LocationManager::getUnlockLists() const {
    return _locationRecords ? MapLocation::fetchUnlockLists(*_locationRecords) : nullptr;
}

// A pending place counts as open here, and a price in either currency is enough. One priced in
// gems alone has a cash amount of 0 and so sorts first: cash prices of 300, none and 50 come out
// as none, 50, 300.
LocationManager::LocationList LocationManager::getUnlockedFastTravelLocations() const {
    LocationList destinations;
    for (const auto& location : _locationsArray) {
        const bool open = location->getIsUnlocked() || location->getIsPendingLocked();
        const bool priced = location->getFastTravelCash() || location->getFastTravelGem();
        if (!open || !priced) {
            continue;
        }
        // Checked after the other conditions, so the overlay names just the places that would
        // otherwise have been offered.
        if (DebugOptions::isDisabledLocation(location->get_locationID())) {
            logToDebugOverlay(DebugOptions::skippedLocationLine(location->get_locationID()));
            continue;
        }
        destinations.push_back(location);
    }
    // Stable, so that places of equal cash price stay in table order.
    std::stable_sort(destinations.begin(), destinations.end(), [](const auto& a, const auto& b) {
        return a->getFastTravelCashAmount() < b->getFastTravelCashAmount();
    });
    return destinations;
}

// Needs the scene's player, the run's random source and the competition table. If one is missing,
// the location's present offer is left untouched.
void LocationManager::generateNewCompetitionList(MapLocation& location) {
    const auto scene = worldMapScene();
    const auto player = scene ? scene->get_player() : nullptr;
    engine::Entity* own = entityPointer();
    const auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    if (!_competitionRecords || !player || !run) {
        return;
    }
    const auto held = _competitionRecords->getCompetitionsByLocation(location.get_locationID());
    if (!held || held->empty()) {
        return;
    }
    location.setCompetitionArray(
        _competitionRecords->filterValidCompetitions(held, *player, run->random(), kMaxDefaultCompetitions));
}

// Travel knows a location by its interface. One that is a MapLocation is used directly; another
// kind is matched by id to the registry's own, and an unknown id changes nothing.
void LocationManager::generateNewCompetitionList(MapLocationInfo& location) {
    if (auto* own = dynamic_cast<MapLocation*>(&location)) {
        generateNewCompetitionList(*own);
    } else if (const auto found = getMapLocationByID(location.get_locationID())) {
        generateNewCompetitionList(*found);
    }
}

// Unknown ids alone give an empty list, which is not the same as none. Repeated ids are kept as
// repeats.
std::optional<LocationManager::LocationList>
LocationManager::convertFromArrayString(const std::vector<std::string>& locationIDs) const {
    if (locationIDs.empty()) {
        return std::nullopt;
    }
    LocationList locations;
    for (const auto& locationID : locationIDs) {
        if (auto location = getMapLocationByID(locationID)) {
            locations.push_back(std::move(location));
        }
    }
    return locations;
}

std::shared_ptr<MapLocationInfo> LocationManager::getMapLocationAt(int worldCol, int worldRow) const {
    return findMapLocationAt(worldCol, worldRow);
}

std::vector<std::shared_ptr<MapLocationInfo>> LocationManager::getSurroondingLocations(const MapCoordinate& centre,
                                                                                       int radius) const {
    // A vector of the derived pointers does not convert to one of the interface, so the pointers
    // are copied over; the locations stay shared.
    const auto found = getSurroondingMapLocations(centre, radius);
    return {found.begin(), found.end()};
}

// None means that the id is unknown, which a caller must not take for a city.
std::optional<bool> LocationManager::isTownLocation(const std::string& locationID) const {
    const auto location = getMapLocationByID(locationID);
    return location ? std::optional<bool>(location->isATown()) : std::nullopt;
}

std::vector<std::string> LocationManager::getUnlockedLocationIDs(bool includePending) const {
    std::vector<std::string> ids;
    for (const auto& location : getUnlockedLocations(includePending)) {
        ids.push_back(location->get_locationID());
    }
    return ids;
}

// The chain may be made after the registry, so a failed lock asks the scene again on each call.
// Held weakly, the cached pointer does not keep the chain alive.
std::shared_ptr<LocationUnlockingManager> LocationManager::locationUnlockingManager() const {
    auto unlocking = _locationUnlockingManager.lock();
    if (!unlocking) {
        if (const auto scene = worldMapScene()) {
            unlocking = scene->getLocationUnlockingManager();
            _locationUnlockingManager = unlocking;
        }
    }
    return unlocking;
}

// Once the scene has gone, the line goes to the overlay found from the registry's entity; with
// neither at hand it is dropped.
void LocationManager::logToDebugOverlay(const std::string& line) const {
    if (const auto scene = worldMapScene()) {
        scene->logToDebugOverlay(line);
    } else if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(line);
        }
    }
}

} // namespace brazemire
