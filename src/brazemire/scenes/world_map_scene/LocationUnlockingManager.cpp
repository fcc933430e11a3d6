/*
 * Keeps track of which map locations are open and which are pending, both on the location objects
 * and in two lists of ids that are saved. The lists are shared with the location manager when it
 * provides them, and changes go through listsToChange, which marks them as written. In normal play
 * prepareNextLocations makes a location's follow-up cities pending and announces them, and
 * unlockLocation opens one. validateAllLocations instead rebuilds the state from the player's
 * cleared boss competitions. Each save of a list also saves the player, if there is one.
 */
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"

#include "brazemire/config/DebugOptions.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/location/WorldMapLocationsHost.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"

#include <algorithm>

namespace brazemire {

namespace {

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes at most one entry and leaves the list alone when the id is not in it.
void removeFirst(std::vector<std::string>& ids, const std::string& id) {
    if (const auto found = std::find(ids.begin(), ids.end(), id); found != ids.end()) {
        ids.erase(found);
    }
}

} // namespace

LocationUnlockingManager::LocationUnlockingManager(std::weak_ptr<LocationManager> locationManager)
    : _locationManager(std::move(locationManager)) {}

LocationUnlockingManager::~LocationUnlockingManager() = default;

// Fetched on first use and then kept. If the location manager is gone or has no lists at that
// moment, an empty set of this object's own is used from then on, so the manager must be ready
// before anything reads the lists.
LocationUnlockLists& LocationUnlockingManager::lists() const {
    if (!_lists) {
        const auto registry = _locationManager.lock();
        _lists = registry ? registry->getUnlockLists() : nullptr;
        if (!_lists) {
            _lists = std::make_shared<LocationUnlockLists>();
        }
    }
    return *_lists;
}

// Use this instead of lists() for any change: it sets the written flag that hasWrittenLists
// reports.
LocationUnlockLists& LocationUnlockingManager::listsToChange() {
    LocationUnlockLists& changing = lists();
    changing.written = true;
    return changing;
}

bool LocationUnlockingManager::hasWrittenLists() const {
    return lists().written;
}

const std::vector<std::string>& LocationUnlockingManager::getUnlockedLocations() const {
    return lists().unlocked;
}

const std::vector<std::string>& LocationUnlockingManager::getPendingUnlockedLocations() const {
    return lists().pending;
}

// An id without a map location is ignored and doesn't enter the list. With force, unlock() is
// called even on an open location, which validation uses to apply the state again; the id is
// listed in both cases, without duplicates.
void LocationUnlockingManager::unlockLocation(const std::string& locationID, bool force) {
    const auto registry = _locationManager.lock();
    const auto location = registry ? registry->getMapLocationByID(locationID) : nullptr;
    if (!location) {
        return;
    }
    if (force || !location->getIsUnlocked()) {
        location->unlock();
        logToDebugOverlay("Unlocked location: " + locationID);
    }
    addToUnlockedLocationsArray(locationID);
}

// Saves only when the id is new, so opening a listed location again costs no write.
void LocationUnlockingManager::addToUnlockedLocationsArray(const std::string& locationID) {
    if (!contains(lists().unlocked, locationID)) {
        listsToChange().unlocked.push_back(locationID);
        saveUnlockedLocations();
    }
}

// Does nothing without an entity or a save manager; the change then lives only in memory.
void LocationUnlockingManager::saveUnlockedLocations() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveUnlockedLocations(RowReader::toJson(lists().unlocked));
        savePlayerWithLists(*saves);
    }
}

void LocationUnlockingManager::savePendingLockedLocations() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->savePendingLockedLocations(RowReader::toJson(lists().pending));
        savePlayerWithLists(*saves);
    }
}

void LocationUnlockingManager::savePlayerWithLists(SaveManager& saves) {
    // The player save carries the same lists and is what goes up with them; an arrival saves the player
    // before it opens the place, so without this the player save would miss it until some later save.
    if (const auto player = _player.lock()) {
        saves.savePlayerData(player->generateSaveData());
    }
}

// Changes the location objects and the list but doesn't save; the caller has to do that. Open
// locations are skipped, so they can't fall back to pending.
void LocationUnlockingManager::setLocationsToPending(const std::optional<LocationList>& locations) {
    if (!locations) {
        return;
    }
    for (const auto& location : *locations) {
        if (!location || location->getIsUnlocked()) {
            continue;
        }
        // The mark is set even if the id is already listed, which brings the object in line with
        // the list.
        location->setAsPendingLocked(true);
        if (!contains(lists().pending, location->get_locationID())) {
            listsToChange().pending.push_back(location->get_locationID());
        }
    }
}

// An empty list returns early, so neither the written flag nor the save is touched.
void LocationUnlockingManager::removeFromPendingList(const std::string& locationID) {
    if (lists().pending.empty()) {
        return;
    }
    removeFirst(listsToChange().pending, locationID);
    savePendingLockedLocations();
}

// Returns either a non-empty list or nothing at all, so callers need only one check. Nothing comes
// back for an unknown location, for one that opens no cities, or when no city is left after
// filtering.
std::optional<LocationUnlockingManager::LocationList>
LocationUnlockingManager::getToUnlockLocations(const std::string& locationID) {
    const auto registry = _locationManager.lock();
    const auto location = registry ? registry->getMapLocationByID(locationID) : nullptr;
    if (!location || !location->getLocationsUnlocked()) {
        return std::nullopt;
    }
    std::vector<std::string> toOpen;
    for (const auto& cityID : *location->getLocationsUnlocked()) {
        // Disabled cities are dropped before the ids are turned into locations: if a place opens A
        // and B and B is disabled, only A is returned.
        if (DebugOptions::isDisabledLocation(cityID)) {
            logToDebugOverlay(DebugOptions::skippedLocationLine(cityID));
            continue;
        }
        toOpen.push_back(cityID);
    }
    auto cities = registry->convertFromArrayString(toOpen);
    if (!cities || cities->empty()) {
        return std::nullopt;
    }
    return cities;
}

// The pending state is stored before the announcement is pushed, so it is already saved while the
// player looks at it.
void LocationUnlockingManager::prepareNextLocations(const std::string& locationID) {
    const auto cities = getToUnlockLocations(locationID);
    if (!cities) {
        return;
    }
    setLocationsToPending(cities);
    savePendingLockedLocations();
    const auto registry = _locationManager.lock();
    if (const auto scene = registry ? registry->worldMapScene() : nullptr) {
        // Cities that were open already are announced with the rest.
        scene->pushLocationUnlockingScene(*cities);
    }
}

void LocationUnlockingManager::validateAllLocations() {
    engine::Entity* own = entityPointer();
    const auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    const auto player = _player.lock();
    const auto competitions = competitionRecords();
    const auto registry = _locationManager.lock();
    // All four are needed. If one is missing, the method logs it and leaves before changing
    // anything.
    if (!saves || !player || !competitions || !registry) {
        logToDebugOverlay(kCannotValidate);
        return;
    }

    // Called for its effect on the written flag; the returned lists aren't needed yet.
    listsToChange();
    // The new pending list is gathered apart from the live one, which keeps its old contents until
    // the whole pass is done.
    std::vector<std::string> pending;
    // The starting location is open whatever has been cleared, and it also counts as visited.
    unlockLocation(kStartingLocation, true);
    player->addVisitedLocation(kStartingLocation);
    // A copy, so the loop doesn't depend on the player's own list while the steps below save the
    // player.
    const std::vector<std::string> cleared = player->getClearedCompetitions();
    for (const auto& competitionID : cleared) {
        const auto competition = competitions->getCompetitionByID(competitionID);
        if (!competition) {
            logToDebugOverlay("No competition for cleared id " + competitionID);
            continue;
        }
        const auto& rounds = competition->getCompetitionRoundsArray();
        // Only boss competitions open cities, and the first round tells where the boss stands, so
        // an entry without rounds has to be skipped before front() is called.
        if (!competition->hasCompetitionWithType(CompetitionType::BOSS) || rounds.empty()) {
            logToDebugOverlay("Cleared competition " + competitionID + " has no boss round");
            continue;
        }
        const auto bossLocationID = rounds.front()->getLocationID();
        const auto bossLocation = bossLocationID ? registry->getMapLocationByID(*bossLocationID) : nullptr;
        if (!bossLocation) {
            logToDebugOverlay("No location for cleared boss " + competitionID);
            continue;
        }
        unlockLocation(*bossLocationID, true);
        // An earlier boss may have made this place pending. If the boss at X opens Y and the boss
        // at Y is cleared next, Y is added for X, then opened and taken off here, and Y's own
        // cities become pending.
        removeFirst(pending, *bossLocationID);
        const auto& cities = bossLocation->getLocationsUnlocked();
        if (!cities || cities->empty()) {
            logToDebugOverlay("Location " + *bossLocationID + " opens no cities");
            continue;
        }
        for (const auto& cityID : *cities) {
            const auto city = registry->getMapLocationByID(cityID);
            if (!city) {
                continue;
            }
            // This also covers the other order: if Y was opened by its own boss first, X's pass
            // finds it open and doesn't list it.
            if (city->getIsUnlocked()) {
                logToDebugOverlay("Location " + cityID + " is already unlocked");
                continue;
            }
            city->setAsPendingLocked(true, false);
            pending.push_back(cityID);
        }
    }

    // Replaces the old pending list as a whole, so ids that the cleared bosses don't justify are
    // dropped from it.
    listsToChange().pending = std::move(pending);
    // Saved here even if no location was newly opened, since unlockLocation saves only when it
    // adds an id.
    saveUnlockedLocations();
    if (lists().pending.empty()) {
        return;
    }
    if (const auto cities = registry->convertFromArrayString(lists().pending)) {
        for (const auto& city : *cities) {
            // The second argument is true only in this pass over the final list; the loop above
            // passes false while entries can still be taken off.
            city->setAsPendingLocked(true, true);
        }
    }
    savePendingLockedLocations();
}

// Reads the location object, not the saved lists. A pending place counts as unlocked only if
// countPending is set, and an unknown id counts as locked.
bool LocationUnlockingManager::isLocationUnlocked(const std::string& locationID, bool countPending) const {
    const auto registry = _locationManager.lock();
    const auto location = registry ? registry->getMapLocationByID(locationID) : nullptr;
    if (!location) {
        return false;
    }
    return location->getIsUnlocked() || (countPending && location->getIsPendingLocked());
}

// Records already held by this object take precedence over those of the records manager. The
// looked-up ones aren't stored, so each call asks again, and null means that neither source has
// them.
std::shared_ptr<CompetitionRecords> LocationUnlockingManager::competitionRecords() const {
    if (_competitionRecords) {
        return _competitionRecords;
    }
    engine::Entity* own = entityPointer();
    const auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    return records ? records->getCompetitionRecords() : nullptr;
}

// Without an entity or a debug overlay the line is dropped silently, so callers needn't check.
void LocationUnlockingManager::logToDebugOverlay(const std::string& line) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(line);
        }
    }
}

} // namespace brazemire
