// Draws the world map round Paris on the baked assets with what travels and stands on it: the vehicle,
// open and locked cities, a town, the villain's airship and fireworks, at both zoom levels and at sea. For
// looking at, not asserting:
//   brazemire_map_travel_shots ASSETS_FOLDER SHOTS_FOLDER

#include "../../StageMountedMap.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/map/DynamicMapLoader.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldMapFileCache.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/map/travel/map_objects/vedoz/VedozMapObject.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Platform.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapRenderer.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>

namespace brazemire {
namespace {

// Reads tables through the asset loader. It keeps only a reference, so the loader must outlive it.
class PackTables final : public TableFiles {
public:
    explicit PackTables(engine::AssetLoader& assets) : _assets(assets) {}
    std::shared_ptr<const std::string> readFile(const std::string& name) const override {
        return _assets.getFile(name, false);
    }

private:
    engine::AssetLoader& _assets;
};

// A location with fixed answers, so that each kind of picture can be drawn without game progress.
// Its flags are town, unlocked and pending, in constructor order.
struct ShotLocation final : MapLocationInfo {
    ShotLocation(std::string id, std::string art, int col, int row, bool town, bool unlocked, bool pending)
        : id(std::move(id)), art(std::move(art)), col(col), row(row), town(town), unlocked(unlocked), pending(pending) {
    }
    const std::string& get_locationID() const override { return id; }
    int get_col() const override { return col; }
    int get_row() const override { return row; }
    std::optional<std::string> get_name() const override {
        std::string name = id;
        // The shown name is the id with its first letter raised, so paris becomes Paris.
        name[0] = static_cast<char>(std::toupper(name[0]));
        return name;
    }
    std::optional<std::string> getCountry() const override { return "france"; }
    std::optional<std::string> getLocationArt() const override { return art; }
    bool isATown() const override { return town; }
    bool getIsUnlocked() const override { return unlocked; }
    bool getIsPendingLocked() const override { return pending; }
    bool hasCompetitionWithType(CompetitionType) const override { return false; }
    // Kept as a weak link, so a location does not keep its picture alive. build() locks it to fill
    // the pictures list.
    void assignLocationObject(const std::shared_ptr<LocationObject>& picture) override { locationObject = picture; }

    std::string id;
    std::string art;
    int col;
    int row;
    bool town;
    bool unlocked;
    bool pending;
    std::weak_ptr<LocationObject> locationObject;
};

// The host has to return a pop-up by reference, so this one takes every call and draws nothing.
struct QuietPopUp final : LocationPopUp {
    void popUpAt(const tiled::TiledTile&, const std::string&) override {}
    void closePopUp() override {}
    void showButtons(const MapLocationInfo&) override {}
    void hideButtons() override {}
    void showLockIcon() override {}
    void hideLockIcon() override {}
    void setupMiniIcons(bool, bool, bool, bool) override {}
};

/// The screen round the map, as the world-map scene sets it up, with a few locations near Paris.
class ShotScene final : public WorldMapTravelHost,
                        public LocationLookup,
                        public std::enable_shared_from_this<ShotScene> {
public:
    // Brings map, search window and drawing in line with the vehicle's cell. Cells are loaded
    // first, so that the partition and the drawing that follow work on the new surroundings. Until
    // the vehicle has a cell, the start at 112, 116 stands in.
    void updateAndRenderMap(bool forcePartition) override {
        const auto cell = playerCell().value_or(MapCoordinate{112, 116});
        loader->loadMapAtCoordinate(cell);
        // The width comes from the zoomed-out view at either zoom level, so zooming alone does not
        // alter the partition for a given cell.
        const auto partition = PartitionManager::getMapPartitionOfPos(
            cell.col, cell.row, map->getNumOfVisibleHorizontalTilesZoomOut(), PartitionManager::kPartitionHalfHeight);
        // The cluster is updated only when the vehicle has left its partition, unless the caller
        // forces it, as after a jump to another place.
        if (forcePartition || partitions->hasChangedPartition(partition)) {
            partitions->updateCurrentClusterPartition(partition, map->getVisibleNumberOfHorizontalTiles(),
                                                      map->getVisibleNumberOfVerticalTiles());
        }
        const MapViewExtent extent = map->getIsZoomedOut() ? map->overviewExtent() : map->zoomedInExtent();
        renderer->renderMap(cell.col, cell.row, extent.rowsAbove, extent.columnsRight, extent.rowsBelow,
                            extent.columnsLeft);
    }
    std::optional<engine::Point> playerMapPosition() const override {
        // There is no vehicle during the first part of build(), so callers must be ready for an
        // empty result.
        return player ? std::optional<engine::Point>(engine::Point{player->x, player->y}) : std::nullopt;
    }
    std::optional<MapCoordinate> playerCell() const override {
        return player ? player->getCurrentCoordinate() : std::nullopt;
    }
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override {
        // A window that arrives before the vehicle exists is dropped.
        if (player) {
            player->setCurrentPartition(cluster);
        }
    }
    std::shared_ptr<WorldTiledMap> worldTiledMap() const override { return map; }
    std::shared_ptr<PlayerMapObject> playerMapObject() const override { return player; }
    bool hasFinishedTriggerSequence() const override { return true; }
    bool hasClearedTutorial(const std::string&) const override { return true; }
    void hideTutorialArrow() override {}
    void logToDebugOverlay(const std::string& line) override { fmt::print("{}\n", line); }
    LocationLookup& locationLookup() override { return *this; }
    LocationPopUp& locationPopUp() override { return popUp; }
    // Rouen is the one location that counts as not yet visited.
    bool hasAlreadyVisitedLocation(const std::string& id) const override { return id != "rouen"; }
    std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string&) override { return {}; }
    std::shared_ptr<MapLocationInfo> getMapLocationAt(int col, int row) const override {
        for (const auto& location : locations) {
            if (location->col == col && location->row == row) {
                return location;
            }
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate&, int) const override {
        // Ignores the cell and the distance and returns all the locations, which is enough for the
        // few that stand near Paris.
        return {locations.begin(), locations.end()};
    }
    void generateNewCompetitionList(MapLocationInfo&) override {}
    void removeCurrentLocation() override {}

    // Sets the scene up in dependent steps: map, renderer, loaded cells, vehicle, locations,
    // airship, travel. The scene must already be owned by a shared_ptr, because shared_from_this
    // throws without one and the weak references handed out would be empty.
    void build(engine::Runtime& run, const WorldMapFileCache::MapFile& file) {
        auto& root = *run.root();
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        // The tile factory looks up the map member at each call instead of copying it, since the
        // member is assigned only when createFromFile returns. It captures this, so the scene must
        // live as long as tiles are being made.
        map = WorldTiledMap::createFromFile(
            root, weak_from_this(), *file, [this] { return std::make_shared<MapTile>(map); },
            std::make_shared<TileCostRecords>(PackTables(run.assets())));
        renderer = mountOnStage(run, map);
        loader = std::make_shared<DynamicMapLoader>(map, map->get_tileSpawner());
        partitions = std::make_shared<PartitionManager>(weak_from_this(), map);
        // The cells round the start are loaded, and one frame run, before anything is placed on
        // them.
        loader->loadMapAtCoordinate({112, 116});
        run.runFrame();

        // The music manager and the calendar are empty weak pointers, so the vehicle drives here
        // without either.
        player = std::make_shared<PlayerMapObject>(map, renderer, std::weak_ptr<WorldMapBGMManager>(),
                                                   std::weak_ptr<TravelCalendar>(), map->get_tileWidth(),
                                                   map->get_tileHeight(), 0.2);
        map->placeMapObjectAt(player, 112, 116, 4);
        map->zoomIn(true);

        // One location per state: Paris open, Rouen locked, Dijon locked but pending, and an
        // unlocked town.
        locations = {std::make_shared<ShotLocation>("paris", "city_modern_major", 112, 116, false, true, false),
                     std::make_shared<ShotLocation>("rouen", "city_roman_minor", 109, 114, false, false, false),
                     std::make_shared<ShotLocation>("dijon", "city_onion_minor", 116, 119, false, false, true),
                     std::make_shared<ShotLocation>("hamlet", "town_timber", 115, 114, true, true, false)};
        LocationObject::setupLocations(map, shared_from_this(), {locations.begin(), locations.end()});
        for (const auto& location : locations) {
            // Works only after setupLocations, which gives each location its picture. The list
            // keeps the pictures alive and in the order of locations, and later steps use its
            // entries without a null check.
            pictures.push_back(location->locationObject.lock());
        }
        airship = std::make_shared<VedozMapObject>(map, map->get_tileWidth(), map->get_tileHeight());
        map->placeMapObjectAt(airship, 118, 115, 4, true, false);

        travel = std::make_shared<PathfindingManager>(weak_from_this());
        // As a component under the root, the pathfinding manager runs along with the frames.
        auto travelEntity = engine::Entity::create("pathfinding");
        travelEntity->addComponent(travel);
        root.addChild(travelEntity);
        for (int frame = 0; frame < 3; ++frame) {
            run.runFrame();
        }
        // The vehicle stays hidden until its entrance is played, so without this call it would be
        // missing from the shots.
        player->playEnterAnimation();
        for (const auto& picture : pictures) {
            // Only cities are told to show themselves; the town's picture is left as setup made
            // it.
            if (!picture->isATown()) {
                picture->show();
            }
            if (picture->get_mapLocation()->get_locationID() == "dijon") {
                picture->setupFireworksAnimation();
            }
        }
    }

    std::shared_ptr<WorldTiledMap> map;
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::shared_ptr<DynamicMapLoader> loader;
    std::shared_ptr<PartitionManager> partitions;
    std::shared_ptr<PlayerMapObject> player;
    std::shared_ptr<VedozMapObject> airship;
    std::shared_ptr<PathfindingManager> travel;
    std::vector<std::shared_ptr<ShotLocation>> locations;
    std::vector<std::shared_ptr<LocationObject>> pictures;
    QuietPopUp popUp;
};

void frames(engine::Runtime& run, int count) {
    for (int frame = 0; frame < count; ++frame) {
        run.runFrame();
    }
}

// Runs a frame first, so that changes made just before the call are in the picture. The shot line
// is printed only once the PNG has been written, and a failed shot does not stop the ones after
// it.
void shoot(engine::Runtime& run, const std::filesystem::path& file) {
    run.runFrame();
    auto image = run.takeShot();
    if (!image.ok()) {
        std::fprintf(stderr, "%s\n", image.error().c_str());
        return;
    }
    auto png = platform::encodePng(*image);
    if (png.ok() && platform::files::writeAtomically(file, *png).ok()) {
        fmt::print("shot {}\n", file.string());
    }
}

} // namespace
} // namespace brazemire

// Loads the packs and the map file, builds the scene and takes the shots in one continuous run, so
// each shot starts from the state the previous one left. Returns 2 for missing arguments and 1 if
// the runtime cannot be made.
int main(int argc, char** argv) {
    using namespace brazemire;
    if (argc < 3) {
        std::fprintf(stderr, "usage: brazemire_map_travel_shots ASSETS_FOLDER SHOTS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path shots = argv[2];
    std::filesystem::create_directories(shots);
    auto headless = std::move(platform::createHeadlessPlatform({{1025, 771}, 0}).value());
    engine::Runtime::Options options;
    options.assetsFolder = argv[1];
    // The runtime gets a pointer to the platform's clock, so the platform is created before it
    // and, by order of declaration, destroyed after it.
    options.steppedClock = &headless->steppedClock();
    options.clearColor = platform::Rgba{94, 196, 220, 255};
    auto made = engine::Runtime::create(*headless, std::move(options));
    if (!made.ok()) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    auto& run = *made.value();
    for (const char* pack : {"a_jsons", "a_world_map_scene", "loading_scene"}) {
        bool loaded = false;
        // Loading completes through a callback while frames run, so the loop below keeps running
        // them. The flag is captured by reference and stays in scope until that loop ends. Packs
        // are loaded one after another.
        run.assets().loadPack(pack).then(*run.root(), [&](const auto&) { loaded = true; });
        while (!loaded) {
            run.runFrame();
        }
    }
    auto cache = std::make_shared<WorldMapFileCache>();
    run.root()->addComponent(cache);
    WorldMapFileCache::MapFile file;
    cache->readMap(WorldMapFileCache::kWorldMapFile, *run.root(), [&](const auto& result) {
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", result.error().c_str());
            // Leaves at once, because the loop below waits for a file that a failed read would
            // never supply.
            std::exit(1);
        }
        file = result.value();
    });
    while (!file) {
        run.runFrame();
    }
    auto scene = std::make_shared<ShotScene>();
    scene->build(run, file);
    // Gives the entrance and the fireworks time to get going before the first shot.
    frames(run, 60);
    shoot(run, shots / "travel-zoom0.png");

    // Setting the level is followed by zoomIn(true) here and again on the way back to level 0.
    scene->map->setCurrentZoomLevel(1);
    scene->map->zoomIn(true);
    for (const auto& picture : scene->pictures) {
        picture->showMiniIconUI();
    }
    frames(run, 30);
    shoot(run, shots / "travel-zoom1-icons.png");
    for (const auto& picture : scene->pictures) {
        // The icons belong to the previous shot only and are hidden before the drive.
        picture->hideMiniIconUI();
    }

    scene->map->setCurrentZoomLevel(0);
    scene->map->zoomIn(true);
    // Starts the drive the way a click does, on the cell five columns east and three rows up from
    // the start. The cast succeeds because the factory in build() makes every tile a MapTile.
    scene->travel->onTileClicked(std::dynamic_pointer_cast<MapTile>(
        scene->map->get_tiledMapData()->getTileDataAt(0, 117, 113)->get_tiledMapTile()));
    // A few frames catch the vehicle on its way; the 120 after the shot let it finish.
    frames(run, 12);
    shoot(run, shots / "travel-driving.png");
    frames(run, 120);
    // Not forced, so the partition is updated only if the drive has led out of the old one.
    scene->updateAndRenderMap(false);
    shoot(run, shots / "travel-arrived.png");

    scene->map->zoomOut();
    frames(run, 30);
    shoot(run, shots / "travel-overview.png");
    scene->map->zoomIn(true);

    // The nearest sea west of Paris: the vehicle is put there as fast travel would, then reaches it.
    const auto& cells = scene->map->get_tiledMapData();
    // Scans row 112 westwards from column 111 to 61, so the first hit is the nearest sea in that
    // row. With no hit, no sea shot is taken.
    for (int col = 111; col > 60; --col) {
        const auto cell = cells->getTileDataAt(0, col, 112);
        // Cells without a record or a tile are passed over, as they have no picture name to test.
        if (cell && cell->get_tile() && MobileMapObject::isSeaPicture(cell->get_tile()->getImageName())) {
            const auto from = scene->player->get_tileParent();
            // Taken off its old cell before being placed again, so that it is not left as a
            // resident there.
            from->removeResident(scene->player);
            scene->map->placeMapObjectAt(scene->player, col, 112, 4);
            // Placing alone leaves the car picture, even at sea. Reporting the cell as reached is
            // what turns it into a ship.
            scene->player->onReachedTile({col, 112});
            // Forced, because the vehicle jumped here without driving and the cluster must be
            // built round the new cell.
            scene->updateAndRenderMap(true);
            frames(run, 30);
            shoot(run, shots / "travel-at-sea.png");
            break;
        }
    }
    return 0;
}
