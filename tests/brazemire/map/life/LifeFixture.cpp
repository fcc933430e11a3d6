/*
 * Builds the world that the map-life tests share and implements the helpers that drive it. The
 * LifeWorld constructor works in a fixed order: pictures into the folder, harness and pack, then
 * options, saves and configuration on the root, then map, renderer, cells, player and pathfinding.
 * FakeLifeScene is filled along the way and answers from whatever it holds so far, with empty
 * results while there is no player. The helpers act through the scene and the harness, and time
 * moves when the harness runs frames.
 */
#include "LifeFixture.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/managers/GameOptions.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/RuntimeServices.h"
#include "platform/Clock.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapData.h"
#include "tiled/TiledMapFile.h"
#include "tiled/TiledMapRenderer.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace brazemire::testing {
namespace {

constexpr const char* kPack = "map";
// A tile's number in a layer is the first number of its tileset plus its index in that set: the
// river is 1 + 9 = 10, the oak 133 + 45 = 178. These must agree with the tileset JSON in world(),
// where 88 is the mountain set's first number and so its tile 0.
constexpr int kGroundGid = 1;
constexpr int kRiverGid = kGroundGid + 9;
constexpr int kShoreGid = kGroundGid + 48;
constexpr int kSeaGid = kGroundGid + 82;
constexpr int kMountainGid = 88;
constexpr int kTreesGid = 133;
constexpr int kOakGid = kTreesGid + 45;
constexpr int kOakForestGid = kTreesGid + 47;

// Writes the map in code instead of reading a map file, so a terrain change is made here and in
// the constants of LifeWorld that the tests use.
tiled::TiledMapFile world() {
    constexpr int kCols = LifeWorld::kCols;
    constexpr int kRows = LifeWorld::kRows;
    // Cells are stored row by row: the oak at (30, 100) has index 30 + 100 * 130 = 13030.
    const auto at = [](int col, int row) {
        const int cell = col + row * kCols;
        return static_cast<std::size_t>(cell);
    };
    tiled::TiledMapFile file;
    file.width = kCols;
    file.height = kRows;
    file.tileWidth = LifeWorld::kTile;
    file.tileHeight = LifeWorld::kTile;
    auto ground = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, kGroundGid);
    // Number 0 stands for no tile, so these two layers are empty but for the cells set below.
    auto obstacles = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 0);
    auto trees = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 0);
    for (int row = 0; row < kRows; ++row) {
        (*ground)[at(LifeWorld::kRiverCol, row)] = kRiverGid;
        (*ground)[at(LifeWorld::kShoreCol, row)] = kShoreGid;
        // Both ends belong to the sea, which makes it five columns wide, 60 to 64, right beside
        // the shore in 59.
        for (int col = LifeWorld::kSeaFrom; col <= LifeWorld::kSeaTo; ++col) {
            (*ground)[at(col, row)] = kSeaGid;
        }
    }
    (*trees)[at(LifeWorld::kOak.col, LifeWorld::kOak.row)] = kOakGid;
    (*trees)[at(LifeWorld::kForest.col, LifeWorld::kForest.row)] = kOakForestGid;
    (*obstacles)[at(LifeWorld::kMountain.col, LifeWorld::kMountain.row)] = kMountainGid;
    // The order sets the layer numbers the tests pass to cell(): 0 is the ground, 1 the obstacles,
    // 2 the trees. The fourth layer has no tile data.
    file.layers = {ground, obstacles, trees, nullptr};
    // The keys under "tiles" are indexes within the set, not map-wide numbers. The parse result is
    // dereferenced unchecked, so the text has to stay valid JSON.
    file.tilesets = *engine::Json::parse(R"([
        {"firstgid": 1, "tiles": {"0": {"image": "Assets/map_terrain/ground_grass.png"},
                                  "9": {"image": "Assets/map_terrain/river_ns.png"},
                                  "48": {"image": "Assets/map_terrain/shore_n.png"},
                                  "82": {"image": "Assets/map_terrain/sea_01.png"}}},
        {"firstgid": 88, "tiles": {"0": {"image": "Assets/map_foreground/mountain_peak.png"}}},
        {"firstgid": 133, "tiles": {"45": {"image": "Assets/map_foreground/oak_tree_1.png"},
                                    "47": {"image": "Assets/map_foreground/oak_forest_c.png"}}}])");
    return file;
}

// The limit of 10 consumed campers is the one NPCTest.cpp counts on when it expects eleven to be
// remembered.
constexpr const char* kTuning = R"({"version": "1_0_0", "data": {"calendarIncrementTravel": 0.1,
    "campersMaxFriends": 5, "consumedNPCCampersMaxCount": 10}})";

} // namespace

// The scene exists before its player, so this and playerCell() answer with nothing until the
// constructor of LifeWorld has made one.
std::optional<engine::Point> FakeLifeScene::playerMapPosition() const {
    return player ? std::optional<engine::Point>(engine::Point{player->x, player->y}) : std::nullopt;
}

std::optional<MapCoordinate> FakeLifeScene::playerCell() const {
    return player ? player->getCurrentCoordinate() : std::nullopt;
}

void FakeLifeScene::setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) {
    if (player) {
        player->setCurrentPartition(cluster);
    }
}

std::shared_ptr<MapLocationInfo> FakeLifeScene::getMapLocationByID(const std::string& id) const {
    for (const auto& location : locations) {
        if (location->id == id) {
            return location;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<MapLocationInfo>>
FakeLifeScene::getLocationsFromPartition(const tiled::TiledMapPartition& area) const {
    std::vector<std::shared_ptr<MapLocationInfo>> inside;
    for (const auto& location : locations) {
        // Both edges count as inside: a location on the partition's last column or row is
        // returned.
        if (location->col >= area.getFromCol() && location->col <= area.getToCol() &&
            location->row >= area.getFromRow() && location->row <= area.getToRow()) {
            inside.push_back(location);
        }
    }
    return inside;
}

// When two locations share a cell, the one added first is returned.
std::shared_ptr<MapLocationInfo> FakeLifeScene::getMapLocationAt(int worldCol, int worldRow) const {
    for (const auto& location : locations) {
        if (location->col == worldCol && location->row == worldRow) {
            return location;
        }
    }
    return nullptr;
}

bool FakeLifeScene::logged(const std::string& line) const {
    // The whole line has to match, not a part of it.
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

// The steps depend on each other: the pack is loaded from the pictures added first, the map needs
// the components on the root, and the player needs both map and renderer. Keep the order when
// adding to it.
LifeWorld::LifeWorld(int madeRadius) {
    addSheet(folder, "world_map/Assets/map_terrain/map_terrain", {"ground_grass", "river_ns", "shore_n"}, 100);
    addSheet(folder, "world_map/Assets/map_foreground/map_foreground", {"mountain_peak", "oak_tree_1", "oak_forest_c"},
             100);
    folder.addPicture(kPack, "world_map/Assets/map_terrain/transparent.png", 4, 4);
    addSheet(folder, "world_map/map_ui/map_ui", {"ui_map_select_tile_b", "ui_map_select_tile_c"}, 20);
    addSheet(folder, "world_map/city_art/city_art", {"camp_01_a", "camp_03_a", "black_market_tent_a"}, 120);
    for (const char* flipbook :
         {"vehicles/travel_car_c", "vehicles/travel_ship_a", "vehicles/travel_cargotruck_a",
          "vehicles/travel_cargoship_a", "map_ui/arrow_marker", "map_ui/flag_marker", "map_decorations/whale",
          "map_decorations/sea_foam", "map_decorations/bunnies/bunny1", "map_decorations/bunnies/bunny2",
          "map_decorations/butterflies/butterfly1", "map_decorations/butterflies/butterfly2",
          "map_decorations/sheeps/sheeps1", "map_decorations/birds", "map_decorations/trees/oak",
          "map_decorations/trees/coconut", "map_decorations/trees/pine"}) {
        addFlipbook(folder, std::string("world_map/") + flipbook);
    }
    // Gives cloud_01.png to cloud_03.png.
    for (int cloud = 1; cloud <= 3; ++cloud) {
        folder.addPicture(kPack, fmt::format("world_map/map_decorations/clouds/cloud_0{}.png", cloud), 300, 150);
    }

    harness = std::make_unique<engine::testing::RuntimeHarness>(folder);
    auto& root = *harness->runtime->root();
    // Loading finishes during later frames, so the callback sets a flag and frames run until it is
    // set. Throwing here stops a test at its setup instead of at some later missing picture.
    bool loaded = false;
    harness->runtime->assets().loadPack(kPack).then(root, [&](const auto&) { loaded = true; });
    if (!harness->runUntil([&] { return loaded; })) {
        throw std::runtime_error("the map's pack did not load");
    }
    root.addComponent(std::make_shared<GameOptions>());
    auto& services = *root.getComponent<engine::RuntimeServices>();
    // The save manager writes to the in-memory store, which tests can fill beforehand or read
    // directly afterwards.
    saves = std::make_shared<SaveManager>(
        SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
    root.addComponent(saves);
    MemoryTableFiles tuning;
    tuning.put("global_config.json", kTuning);
    auto config = std::make_shared<GlobalConfig>();
    config->setup(tuning, {}, nullptr);
    root.addComponent(config);

    // The tile factory captures this and reads the member map when it is called, because map is
    // still empty while createFromFile runs. For the same reason a LifeWorld must stay where it
    // was built.
    map = WorldTiledMap::createFromFile(
        root, scene, world(), [this] { return std::make_shared<MapTile>(map); },
        std::make_shared<TileCostRecords>(TravelCostTable()));
    scene->map = map;
    auto mapEntity = engine::Entity::create("map");
    mapEntity->addComponent(map);
    root.addChild(mapEntity);
    scene->renderer = std::make_shared<tiled::TiledMapRenderer>(map);
    auto rendererEntity = engine::Entity::create("renderer");
    rendererEntity->addComponent(scene->renderer);
    root.addChild(rendererEntity);
    // With a radius of 30 round the start at column 20, cells reach column 50 at the farthest, and
    // a cell such as (70, 100) is missing until makeCells() adds it.
    if (madeRadius > 0) {
        makeCells(kStart, madeRadius);
    } else {
        map->get_tiledMapData()->setupLayerDataArray(map->get_tileSpawner(), 3, kCols, kRows);
        map->updateMapDataFromPartition(tiled::TiledMapPartition(0, 0, kCols, kRows));
    }
    harness->frames(1);

    // The empty weak pointer means there is no music manager.
    scene->player = std::make_shared<PlayerMapObject>(map, scene->renderer, std::weak_ptr<WorldMapBGMManager>(),
                                                      calendar, kTile, kTile, 0.2);
    map->placeMapObjectAt(scene->player, kStart.col, kStart.row, 4);
    // 23 columns and 15 rows either way of the start give columns -3 to 43 and rows 85 to 115, so
    // the window reaches past the map's left edge.
    scene->player->setCurrentPartition(
        tiled::TiledMapPartition(kStart.col - 23, kStart.row - 15, kStart.col + 23, kStart.row + 15));
    harness->frames(1);
    scene->player->playEnterAnimation();
    scene->journeys = std::make_shared<PathfindingManager>(scene);
    attach(scene->journeys, "pathfinding");
}

void LifeWorld::makeCells(MapCoordinate centre, int radius) {
    map->get_tiledMapData()->setupLayerDataArrayByRadius(map->get_tileSpawner(), 3, {centre.col, centre.row}, radius);
    map->updateMapDataFromPartition(tiled::TiledMapPartition(0, 0, kCols, kRows));
}

// The map's data takes the layer first, this helper takes it last. The result is null where the
// cell has not been made.
std::shared_ptr<tiled::TileData> LifeWorld::cell(int col, int row, int layer) const {
    return map->get_tiledMapData()->getTileDataAt(layer, col, row);
}

void LifeWorld::attach(const std::shared_ptr<engine::Component>& component, const std::string& name) {
    auto holder = engine::Entity::create(name);
    holder->addComponent(component);
    harness->runtime->root()->addChild(holder);
    harness->frames(2);
}

std::shared_ptr<FakeLocation> LifeWorld::addLocation(const std::string& id, int col, int row) {
    auto location = std::make_shared<FakeLocation>(id, id, "france", false, col, row);
    scene->locations.push_back(location);
    return location;
}

std::shared_ptr<NPCRecords> LifeWorld::records(const std::string& npcRows, const std::optional<std::string>& paths) {
    MemoryTableFiles files;
    // Adds the version and data wrapper, so npcRows must be a complete JSON object. Without paths
    // no path file exists at all, which differs from an empty table.
    files.put("npcs.json", R"({"version": "1_0_0", "data": )" + npcRows + "}");
    if (paths) {
        files.put("npc_paths.json", R"({"version": "1_0_0", "data": {"paths": )" + *paths + "}}");
    }
    return std::make_shared<NPCRecords>(files, engine::Json(), engine::Json());
}

void LifeWorld::travelTo(int col, int row) {
    // A journey starts from a tap on a drawn tile, so viewAt() first draws the target if needed.
    scene->journeys->onTileClicked(viewAt(col, row));
}

void LifeWorld::arrive() {
    harness->runUntil([&] { return !scene->journeys->getIsCurrentlyMoving(); }, 100000);
}

void LifeWorld::wait(double seconds) {
    const double until = now() + seconds;
    // Frame times add up with rounding errors, and the sum may end a hair below the target. The
    // 1e-9 keeps that from costing an extra frame.
    harness->runUntil([&] { return now() >= until - 1e-9; }, 100000);
}

double LifeWorld::now() const {
    return harness->platform->steppedClock().monotonicSeconds();
}

// Null means the cell was not made, or has no MapTile view even after drawing. A view that is
// already there is returned without running a frame, so the clock stays put in that case.
std::shared_ptr<MapTile> LifeWorld::viewAt(int col, int row, int layer) {
    const auto record = cell(col, row, layer);
    if (!record) {
        return nullptr;
    }
    if (!record->get_tiledMapTile()) {
        scene->renderer->renderMap(col, row, 0, 0, 0, 0);
        harness->frames(1);
    }
    return std::dynamic_pointer_cast<MapTile>(record->get_tiledMapTile());
}

} // namespace brazemire::testing
