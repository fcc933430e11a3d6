#pragma once

#include "../travel/TravelFixture.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "platform/KeyValueStore.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brazemire::testing {

/// Stands in for the world-map scene as the map's life sees it: the locations, the vehicle, the tutorial and
/// the trigger sequence, and whether another screen stands over the map.
class FakeLifeScene final : public MapLifeHost, public LocationLookup {
public:
    void updateAndRenderMap(bool) override {}
    std::optional<engine::Point> playerMapPosition() const override;
    std::optional<MapCoordinate> playerCell() const override;
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override;
    std::shared_ptr<WorldTiledMap> worldTiledMap() const override { return map; }
    std::shared_ptr<PlayerMapObject> playerMapObject() const override { return player; }
    bool hasFinishedTriggerSequence() const override { return triggersFinished; }
    bool hasClearedTutorial(const std::string& section) const override {
        return allTutorialsCleared || cleared.contains(section);
    }
    void hideTutorialArrow() override {}
    void logToDebugOverlay(const std::string& line) override { logLines.push_back(line); }
    LocationLookup& locationLookup() override { return *this; }
    LocationPopUp& locationPopUp() override { return popUp; }
    bool hasAlreadyVisitedLocation(const std::string&) const override { return false; }
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string&) override { return {}; }

    bool isWorldMapOnTop() const override { return onTop; }
    std::shared_ptr<MapLocationInfo> getMapLocationByID(const std::string& id) const override;
    std::vector<std::shared_ptr<MapLocationInfo>>
    getLocationsFromPartition(const tiled::TiledMapPartition& worldArea) const override;
    std::shared_ptr<PathfindingManager> pathfindingManager() const override { return journeys; }

    std::shared_ptr<MapLocationInfo> getMapLocationAt(int worldCol, int worldRow) const override;
    std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate&, int) const override {
        return {};
    }
    void generateNewCompetitionList(MapLocationInfo&) override {}
    void removeCurrentLocation() override {}

    bool logged(const std::string& line) const;

    std::shared_ptr<WorldTiledMap> map;
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::shared_ptr<PlayerMapObject> player;
    std::shared_ptr<PathfindingManager> journeys;
    std::vector<std::shared_ptr<FakeLocation>> locations;
    bool triggersFinished = true;
    bool allTutorialsCleared = true;
    std::set<std::string> cleared;
    bool onTop = true;
    std::vector<std::string> logLines;
    FakePopUp popUp;
};

/// A run with a small world of 130 by 130 cells and the pictures of everything that lives on it: grass, a sea
/// from column 60 to 64 with its shore in column 59, a river in column 50, an oak at (30, 100), an oak forest at
/// (31, 100) and a mountain at (32, 100). Cells exist everywhere, or, given a radius, only in the square of
/// that radius round the start, as the map makes them round the player. The map has no world offset. The save
/// store is in memory, the configuration as shipped.
struct LifeWorld {
    static constexpr int kCols = 130;
    static constexpr int kRows = 130;
    static constexpr int kTile = 100;
    static constexpr int kShoreCol = 59;
    static constexpr int kSeaFrom = 60;
    static constexpr int kSeaTo = 64;
    static constexpr int kRiverCol = 50;
    static constexpr MapCoordinate kOak{30, 100};
    static constexpr MapCoordinate kForest{31, 100};
    static constexpr MapCoordinate kMountain{32, 100};
    static constexpr MapCoordinate kStart{20, 100};

    explicit LifeWorld(int madeRadius = 0);

    /// Puts a location on the map's cell, as the locations table would.
    std::shared_ptr<FakeLocation> addLocation(const std::string& id, int col, int row);
    /// The characters table from rows of JSON ({"id": {...}, ...}), with the path table's legs when given.
    std::shared_ptr<NPCRecords> records(const std::string& npcRows, const std::optional<std::string>& paths = {});
    /// Sends the vehicle to the cell, as a tap would, and returns at once.
    void travelTo(int col, int row);
    /// Runs frames until the vehicle has arrived.
    void arrive();
    void wait(double seconds);
    double now() const;
    /// The drawn view of a cell of a layer, drawing it when it is not drawn yet.
    std::shared_ptr<MapTile> viewAt(int col, int row, int layer = 0);
    /// Makes the cells round the centre that were not made yet.
    void makeCells(MapCoordinate centre, int radius);
    std::shared_ptr<tiled::TileData> cell(int col, int row, int layer = 0) const;
    /// Adds the component on a new child of the root and lets it start.
    void attach(const std::shared_ptr<engine::Component>& component, const std::string& name);

    engine::testing::AssetFolder folder;
    std::unique_ptr<engine::testing::RuntimeHarness> harness;
    std::shared_ptr<FakeLifeScene> scene = std::make_shared<FakeLifeScene>();
    std::shared_ptr<FakeCalendar> calendar = std::make_shared<FakeCalendar>();
    std::shared_ptr<WorldTiledMap> map;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    std::shared_ptr<SaveManager> saves;
};

} // namespace brazemire::testing
