#pragma once

#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class CompetitionRecords;
class LocationManager;
class MapLocation;
class Player;
class SaveManager;
struct LocationUnlockLists;

/// The chain in which cities open. A won boss fight announces the cities its location opens: they are
/// pending, show fireworks and can be visited and fought in, and the player's first arrival opens each for
/// good. Every set-up of the map that follows no boss victory rebuilds the whole chain from the player's
/// cleared competitions. It keeps the opened and the announced ids in order and saves both lists.
///
/// The lock state itself lives on the shared locations, and so do the two lists that record it: each
/// world-map scene makes a new manager, which goes on with the lists of the locations it is given, so a save
/// made at any moment, before this map's chain has run too, holds what is open.
class LocationUnlockingManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 21;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kStartingLocation = "paris";
    static constexpr const char* kCannotValidate =
        "Player, saveManager, locationManager, and competitionRecords should not be null. Cannot validate "
        "unlocked locations.";

    using LocationList = std::vector<std::shared_ptr<MapLocation>>;

    explicit LocationUnlockingManager(std::weak_ptr<LocationManager> locationManager);
    ~LocationUnlockingManager() override;

    void setPlayer(std::weak_ptr<Player> player) { _player = std::move(player); }
    /// The competition table to use instead of the run's.
    void setCompetitionRecords(std::shared_ptr<CompetitionRecords> records) {
        _competitionRecords = std::move(records);
    }

    /// Opens the location for good unless it is open already (or always, when forced), and lists it among the
    /// opened ones. An unknown id changes nothing.
    void unlockLocation(const std::string& locationID, bool force = false);
    void addToUnlockedLocationsArray(const std::string& locationID);
    void saveUnlockedLocations();
    void savePendingLockedLocations();
    /// Announces each location of the list that is not open yet, with fireworks.
    void setLocationsToPending(const std::optional<LocationList>& locations);
    /// Takes one occurrence of the id off the announced list and saves it, unless that list is empty.
    void removeFromPendingList(const std::string& locationID);
    /// The cities that the location's boss opens, less those taken out of play; none when none is left.
    std::optional<LocationList> getToUnlockLocations(const std::string& locationID);
    /// After a won boss fight at that location: announces the cities it opens and shows them.
    void prepareNextLocations(const std::string& locationID);
    /// Rebuilds the chain from the player's cleared competitions.
    void validateAllLocations();
    /// False for an unknown id; with `countPending` an announced location counts as open.
    bool isLocationUnlocked(const std::string& locationID, bool countPending = false) const;

    const std::vector<std::string>& getUnlockedLocations() const;
    const std::vector<std::string>& getPendingUnlockedLocations() const;
    /// Whether the chain has written the lists for these locations yet; before, they are empty and say nothing.
    bool hasWrittenLists() const;

private:
    std::shared_ptr<CompetitionRecords> competitionRecords() const;
    void savePlayerWithLists(SaveManager& saves);
    void logToDebugOverlay(const std::string& line) const;

    std::weak_ptr<LocationManager> _locationManager;
    std::weak_ptr<Player> _player;
    std::shared_ptr<CompetitionRecords> _competitionRecords;
    /// The locations' lists, taken on first use; a manager without locations keeps its own.
    LocationUnlockLists& lists() const;
    /// The lists, to change them.
    LocationUnlockLists& listsToChange();

    mutable std::shared_ptr<LocationUnlockLists> _lists;
};

} // namespace brazemire
