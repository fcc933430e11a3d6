#pragma once

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/TravelCalendar.h"
#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "engine/AssetFolder.h"
#include "engine/RuntimeHarness.h"
#include "tiled/TiledMapPartition.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brazemire::testing {

/// A location of the test world; tests set its state directly.
struct FakeLocation final : MapLocationInfo {
    FakeLocation(std::string id, std::string name, std::string country, bool town, int col, int row)
        : id(std::move(id)), name(std::move(name)), country(std::move(country)), town(town), col(col), row(row),
          unlocked(town) {}

    const std::string& get_locationID() const override { return id; }
    int get_col() const override { return col; }
    int get_row() const override { return row; }
    std::optional<std::string> get_name() const override { return name; }
    std::optional<std::string> getCountry() const override { return country; }
    std::optional<std::string> getLocationArt() const override { return art; }
    bool isATown() const override { return town; }
    bool getIsUnlocked() const override { return unlocked; }
    bool getIsPendingLocked() const override { return pending; }
    bool hasCompetitionWithType(CompetitionType type) const override { return competitionTypes.contains(type); }
    void assignLocationObject(const std::shared_ptr<LocationObject>& picture) override {
        locationObject = picture;
        ++assigned;
    }

    std::string id;
    std::string name;
    std::string country;
    bool town;
    int col;
    int row;
    bool unlocked;
    bool pending = false;
    std::optional<std::string> art = std::string("city_modern_major");
    std::set<CompetitionType> competitionTypes;
    std::weak_ptr<LocationObject> locationObject;
    int assigned = 0;
};

/// Everything the pop-up was told, in order.
struct FakePopUp final : LocationPopUp {
    void popUpAt(const tiled::TiledTile&, const std::string& name) override { calls.push_back("popUpAt " + name); }
    void closePopUp() override { calls.push_back("close"); }
    void showButtons(const MapLocationInfo& location) override {
        calls.push_back("buttons " + location.get_locationID());
    }
    void hideButtons() override { calls.push_back("hideButtons"); }
    void showLockIcon() override { calls.push_back("lock"); }
    void hideLockIcon() override { calls.push_back("hideLock"); }
    void setupMiniIcons(bool locked, bool boss, bool recruit, bool mission) override {
        calls.push_back(std::string("icons ") + (locked ? "L" : "-") + (boss ? "B" : "-") + (recruit ? "R" : "-") +
                        (mission ? "M" : "-"));
    }
    bool saw(const std::string& call) const;

    std::vector<std::string> calls;
};

struct FakeCalendar final : TravelCalendar {
    void increaseAfterTravel() override { days += 0.1; }
    double days = 0;
};

/// Stands in for the world-map scene and its location registry.
class FakeScene final : public WorldMapTravelHost, public LocationLookup {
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
    void hideTutorialArrow() override { ++arrowHidden; }
    void logToDebugOverlay(const std::string& line) override { logLines.push_back(line); }
    LocationLookup& locationLookup() override { return *this; }
    LocationPopUp& locationPopUp() override { return popUp; }
    bool hasAlreadyVisitedLocation(const std::string& id) const override { return visited.contains(id); }
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string& id) override;

    std::shared_ptr<MapLocationInfo> getMapLocationAt(int worldCol, int worldRow) const override;
    std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate& centre,
                                                                          int radius) const override;
    void generateNewCompetitionList(MapLocationInfo& location) override {
        regenerated.push_back(location.get_locationID());
    }
    void removeCurrentLocation() override { ++currentLocationRemoved; }

    std::shared_ptr<WorldTiledMap> map;
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::shared_ptr<PlayerMapObject> player;
    std::vector<std::shared_ptr<FakeLocation>> locations;
    std::map<std::string, std::vector<std::shared_ptr<Competition>>> competitions;
    bool triggersFinished = true;
    bool allTutorialsCleared = true;
    std::set<std::string> cleared;
    std::set<std::string> visited;
    int arrowHidden = 0;
    std::vector<std::string> logLines;
    FakePopUp popUp;
    std::vector<std::string> regenerated;
    int currentLocationRemoved = 0;
};

/// A run with the map's pictures loaded and a small world: grass, a strip of sea from column 120 to 124, and
/// mountains, which cannot be crossed, in column 108 from row 105 to 125. The map has no world offset.
struct TravelWorld {
    static constexpr int kCols = 200;
    static constexpr int kRows = 160;
    static constexpr int kTile = 100;
    static constexpr int kSeaFrom = 120;
    static constexpr int kSeaTo = 124;
    static constexpr int kMountainCol = 108;
    static constexpr int kMountainFromRow = 105;
    static constexpr int kMountainToRow = 125;
    static constexpr MapCoordinate kStart{112, 116};

    TravelWorld();

    /// Adds a started vehicle standing on the cell, searching the partition round it, visible unless told.
    void addVehicle(MapCoordinate cell = kStart, bool visible = true);
    /// Adds a location and has the map place its picture.
    std::shared_ptr<FakeLocation> addLocation(const std::string& id, bool town, int col, int row,
                                              const std::string& country = "france");
    /// Runs frames until `seconds` more of the run's time have passed.
    void wait(double seconds);
    double now() const;
    /// The drawn view of a layer-0 cell, drawing it when it is not drawn yet.
    std::shared_ptr<MapTile> viewAt(int col, int row);

    engine::testing::AssetFolder folder;
    std::unique_ptr<engine::testing::RuntimeHarness> harness;
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<FakeCalendar> calendar = std::make_shared<FakeCalendar>();
    std::shared_ptr<WorldTiledMap> map;
};

/// Mountains on layer 1 cannot be crossed; every other tile costs 2.
class TravelCostTable final : public TableFiles {
public:
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override;
};

/// A sheet of square items side by side on one page, in the map's pack.
void addSheet(engine::testing::AssetFolder& folder, const std::string& sheet, const std::vector<std::string>& items,
              int side);
/// A two-frame flipbook named after its folder, with one animation, in the map's pack.
void addFlipbook(engine::testing::AssetFolder& folder, const std::string& directory,
                 const std::string& animation = "idle");

} // namespace brazemire::testing
