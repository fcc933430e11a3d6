#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/managers/CampaignLocations.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "engine/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::tiled {
class TiledMapPartition;
}

namespace brazemire {

class CompetitionRecords;
class LocationObject;
class LocationRecords;
class LocationUnlockingManager;
struct LocationUnlockLists;
class MapLocation;
class WorldMapLocationsHost;

/// The world-map scene's registry of every city and town: lookups by id, by cell and by area, the cities
/// shown round the player, the lists of open and fast-travel places, each place's offer of competitions,
/// and the location pop-up, which it owns. Cells are world cells, as the locations table gives them.
///
/// It outlives its scene where the final score still counts the places: what it reads of the scene is then
/// gone, and it answers from the locations' own state.
class LocationManager final : public engine::Component, public LocationLookup, public CampaignLocations {
public:
    static constexpr engine::ComponentKind kKind = 22;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr int kMaxDefaultCompetitions = 3;

    using LocationList = std::vector<std::shared_ptr<MapLocation>>;

    explicit LocationManager(std::weak_ptr<WorldMapLocationsHost> worldMapManager);
    ~LocationManager() override;

    /// The tables to use instead of the run's; set before the registry is added.
    void setLocationRecords(std::shared_ptr<LocationRecords> records) { _locationRecords = std::move(records); }
    void setCompetitionRecords(std::shared_ptr<CompetitionRecords> records) {
        _competitionRecords = std::move(records);
    }

    const LocationList& get_locationsArray() const { return _locationsArray; }
    /// The pop-up's manager, on a child of the registry's entity from its start; null before.
    const std::shared_ptr<engine::Component>& get_locationPopUpUIManager() const { return _locationPopUpUIManager; }
    template <typename T>
    std::shared_ptr<T> get_locationPopUpUIManager() const {
        return std::dynamic_pointer_cast<T>(_locationPopUpUIManager);
    }

    /// The first location of that id in table order, or null.
    std::shared_ptr<MapLocation> getMapLocationByID(const std::string& locationID) const;
    /// The location on that cell, or null; of two on one cell, the later in table order.
    std::shared_ptr<MapLocation> findMapLocationAt(int col, int row) const;
    /// The locations, in table order, within the partition's columns and rows, bounds included.
    LocationList getLocationsFromPartition(const tiled::TiledMapPartition& partition) const;
    /// The locations of the square of `radius` cells round the centre, bounds included, in table order.
    LocationList getSurroondingMapLocations(const MapCoordinate& centre, int radius) const;
    /// Hides the pictures the last call showed and shows the cities round the centre, and the towns when
    /// asked, their pictures fading in when asked.
    void showNearbyLocations(const MapCoordinate& centre, int radius, bool includeTowns = false, bool fadeIn = false);
    /// The open locations without repeats: those the unlocking chain opened, in its order, then those it
    /// announced when pending ones count, then every other open one in table order.
    LocationList getUnlockedLocations(bool includePending = true) const;
    /// The unlocking chain's lists for these locations; null without records.
    std::shared_ptr<LocationUnlockLists> getUnlockLists() const;
    /// The open locations with a fast-travel price, cheapest in cash first; places taken out of play are left
    /// out.
    LocationList getUnlockedFastTravelLocations() const;
    /// Draws the location's offer afresh: its bosses and other special fights, then at most three ordinary
    /// ones. A location without competitions keeps what it had.
    void generateNewCompetitionList(MapLocation& location);
    /// The locations of those ids, in their order, unknown ids left out; none for an empty list.
    std::optional<LocationList> convertFromArrayString(const std::vector<std::string>& locationIDs) const;

    void setCurrentLocation(const std::shared_ptr<MapLocation>& location) { _currentLocation = location; }
    const std::shared_ptr<MapLocation>& getCurrentLocation() const { return _currentLocation; }
    const std::vector<std::weak_ptr<LocationObject>>& get_nearbyLocationObjects() const {
        return _nearbyLocationObjects;
    }
    /// The scene the registry serves, null once it has gone.
    std::shared_ptr<WorldMapLocationsHost> worldMapScene() const { return _worldMapManager.lock(); }

    // What travel asks.
    std::shared_ptr<MapLocationInfo> getMapLocationAt(int worldCol, int worldRow) const override;
    std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate& centre,
                                                                          int radius) const override;
    void generateNewCompetitionList(MapLocationInfo& location) override;
    void removeCurrentLocation() override { _currentLocation.reset(); }

    // What the campaign's counters ask.
    std::optional<bool> isTownLocation(const std::string& locationID) const override;
    std::vector<std::string> getUnlockedLocationIDs(bool includePending) const override;

protected:
    void onAdded() override;
    void onStart() override;

private:
    static std::string cellKey(int col, int row);
    std::shared_ptr<LocationUnlockingManager> locationUnlockingManager() const;
    void logToDebugOverlay(const std::string& line) const;

    std::weak_ptr<WorldMapLocationsHost> _worldMapManager;
    std::shared_ptr<LocationRecords> _locationRecords;
    std::shared_ptr<CompetitionRecords> _competitionRecords;
    LocationList _locationsArray;
    std::map<std::string, std::shared_ptr<MapLocation>> _locationMap;
    std::vector<std::weak_ptr<LocationObject>> _nearbyLocationObjects;
    mutable std::weak_ptr<LocationUnlockingManager> _locationUnlockingManager;
    std::shared_ptr<engine::Component> _locationPopUpUIManager;
    std::shared_ptr<MapLocation> _currentLocation;
};

} // namespace brazemire
