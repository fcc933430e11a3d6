/*
 * Builds a small playable world in memory: it writes pictures, sheets, flipbooks and a font into
 * an asset folder, loads them as one pack, then creates the map and its renderer on top. Order
 * matters throughout, as the pack must be loaded before the map is created, and the map and
 * renderer must be in the scene before a vehicle or location is added. The fake scene shares its
 * map, renderer, vehicle and locations with the tests, which change them directly. Time passes
 * only as the harness runs frames.
 */
#include "TravelFixture.h"

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/Clock.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapFile.h"
#include "tiled/TiledMapRenderer.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace brazemire::testing {
namespace {

// Every picture, sheet and font is written under this name and loaded by it, so the helpers and
// the constructor have to agree on it.
constexpr const char* kPack = "map";
// Must equal the firstgid of the second tileset in world(), whose tile 0 is the mountain picture.
constexpr int kMountainGid = 88;

// Describes the map as flat layers stored row by row, so a cell's index is col + row * kCols; the
// mountain at 108,116 is entry 108 + 116 * 200 = 23308. The ground starts as grass everywhere and
// the obstacle layer as 0, which means no tile.
tiled::TiledMapFile world() {
    constexpr int kCols = TravelWorld::kCols;
    constexpr int kRows = TravelWorld::kRows;
    tiled::TiledMapFile file;
    file.width = kCols;
    file.height = kRows;
    file.tileWidth = TravelWorld::kTile;
    file.tileHeight = TravelWorld::kTile;
    auto ground = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 1);
    auto obstacles = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 0);
    for (int row = 0; row < kRows; ++row) {
        // Both ends are included, so the sea is five columns wide, 120 to 124, and runs through
        // every row.
        for (int col = TravelWorld::kSeaFrom; col <= TravelWorld::kSeaTo; ++col) {
            const int cell = col + row * kCols;
            (*ground)[static_cast<std::size_t>(cell)] = 2;
        }
    }
    for (int row = TravelWorld::kMountainFromRow; row <= TravelWorld::kMountainToRow; ++row) {
        const int cell = TravelWorld::kMountainCol + row * kCols;
        (*obstacles)[static_cast<std::size_t>(cell)] = kMountainGid;
    }
    // The position in this list is the layer number the cost table refers to: 0 is ground, 1 is
    // obstacles. The last two layers carry no data.
    file.layers = {ground, obstacles, nullptr, nullptr};
    // A cell's number is the tileset's firstgid plus the tile's key, so ground value 1 is the
    // grass at key 0 and value 2 the sea at key 1.
    file.tilesets = *engine::Json::parse(R"([
        {"firstgid": 1, "tiles": {"0": {"image": "Assets/map_terrain/ground_grass.png"},
                                  "1": {"image": "Assets/map_terrain/sea_01.png"}}},
        {"firstgid": 88, "tiles": {"0": {"image": "Assets/map_foreground/mountain_peak.png"}}}])");
    return file;
}

} // namespace

// Answers for the tile cost file alone and returns null for any other name.
std::shared_ptr<const std::string> TravelCostTable::readFile(const std::string& fileName) const {
    if (fileName != "tile_costs.json") {
        return nullptr;
    }
    // The mountain's 88 less its tileset's firstgid of 88 is tile 0, inside the blocked range 0 to
    // 29 of layer 1. Sea and grass cost the same 2, so a path has no reason to go round the water.
    return std::make_shared<const std::string>(R"({"default_cost": 2,
        "cost_tables": [{"cost": 2, "layer_number": 0, "min_range": 0, "max_range": 86}],
        "non_walkable_tiles": [{"layer_number": 1, "min_range": 0, "max_range": 29}]})");
}

// The page is always called page.png and sits beside the sheet's JSON, so two sheets must not
// share a folder. With five items of side 20 the page is 100 by 20, and the third item starts at x
// = 40.
void addSheet(engine::testing::AssetFolder& folder, const std::string& sheet, const std::vector<std::string>& items,
              int side) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, which leaves an empty folder
    // name.
    const std::string folderOfSheet = sheet.substr(0, sheet.rfind('/') + 1);
    folder.addPicture(kPack, folderOfSheet + "page.png", side * static_cast<int>(items.size()), side);
    std::string entries;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Doubled braces come out as single ones in the JSON. Item names are inserted unescaped,
        // so they must not contain quotes or backslashes.
        entries += fmt::format(R"({}{{"name": "{}", "frame": {{"x": {}, "y": 0, "w": {}, "h": {}}}}})",
                               index > 0 ? "," : "", items[index], static_cast<int>(index) * side, side, side);
    }
    folder.addFile(
        kPack, sheet + ".json",
        fmt::format(R"({{"texturepacker": 1, "atlases": [{{"image": "page.png", "items": [{}]}}]}})", entries));
}

// The last part of the directory names the files: world_map/vehicles/travel_car_c yields
// travel_car_c_01.png, travel_car_c_02.png and travel_car_c.json inside it.
void addFlipbook(engine::testing::AssetFolder& folder, const std::string& directory, const std::string& animation) {
    const std::string name = directory.substr(directory.rfind('/') + 1);
    folder.addPicture(kPack, directory + "/" + name + "_01.png", 80, 60);
    folder.addPicture(kPack, directory + "/" + name + "_02.png", 80, 60);
    // frameArray holds indexes into textureArray. At 0.5 frames a second each picture stays for
    // two seconds.
    folder.addFile(kPack, directory + "/" + name + ".json",
                   fmt::format(R"({{"textureArray": ["{0}_01", "{0}_02"], "animations": {{"{1}": {{"frameArray":
                                   [0, 1], "fps": 0.5, "xOffset": 0, "yOffset": 0}}}}}})",
                               name, animation));
}

// Matches whole entries, so the location's name has to be part of the text: "popUpAt" alone finds
// nothing.
bool FakePopUp::saw(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::optional<engine::Point> FakeScene::playerMapPosition() const {
    if (!player) {
        return std::nullopt;
    }
    return engine::Point{player->x, player->y};
}

// Empty before a vehicle is added, and also while the vehicle itself has no coordinate.
std::optional<MapCoordinate> FakeScene::playerCell() const {
    return player ? player->getCurrentCoordinate() : std::nullopt;
}

// Does nothing until a vehicle exists, so the map can be updated before addVehicle.
void FakeScene::setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) {
    if (player) {
        player->setCurrentPartition(cluster);
    }
}

// Looks up with find rather than the index operator, so asking for an unknown id does not add an
// empty entry.
std::vector<std::shared_ptr<Competition>> FakeScene::enterableCompetitionsAt(const std::string& id) {
    const auto found = competitions.find(id);
    return found != competitions.end() ? found->second : std::vector<std::shared_ptr<Competition>>{};
}

// The loop runs to the end, so of two locations on one cell the one added last is returned; an
// empty cell gives null.
std::shared_ptr<MapLocationInfo> FakeScene::getMapLocationAt(int worldCol, int worldRow) const {
    std::shared_ptr<MapLocationInfo> found;
    for (const auto& location : locations) {
        if (location->col == worldCol && location->row == worldRow) {
            found = location;
        }
    }
    return found;
}

// Measures columns and rows separately, which makes the area a square with its border included.
// Round 112,116 with radius 2, a location on 114,114 is found, though it lies further than 2 in a
// straight line.
std::vector<std::shared_ptr<MapLocationInfo>> FakeScene::getSurroondingLocations(const MapCoordinate& centre,
                                                                                 int radius) const {
    std::vector<std::shared_ptr<MapLocationInfo>> inSquare;
    for (const auto& location : locations) {
        if (std::abs(location->col - centre.col) <= radius && std::abs(location->row - centre.row) <= radius) {
            inSquare.push_back(location);
        }
    }
    return inSquare;
}

TravelWorld::TravelWorld() {
    addSheet(folder, "world_map/Assets/map_terrain/map_terrain", {"ground_grass"}, 100);
    addSheet(folder, "world_map/Assets/map_foreground/map_foreground", {"mountain_peak"}, 100);
    folder.addPicture(kPack, "world_map/Assets/map_terrain/transparent.png", 4, 4);
    addSheet(folder, "world_map/map_ui/map_ui",
             {"ui_map_select_tile_b", "ui_map_select_tile_c", "ui_map_licon_lock", "ui_map_licon_bbattle",
              "ui_map_licon_mission"},
             20);
    addSheet(folder, "world_map/city_art/city_art", {"city_modern_major", "town_european"}, 250);
    for (const char* vehicle : {"travel_car_c", "travel_ship_a", "travel_vedoz"}) {
        addFlipbook(folder, std::string("world_map/vehicles/") + vehicle, "idle");
    }
    addFlipbook(folder, "world_map/map_ui/arrow_marker", "idle");
    addFlipbook(folder, "world_map/map_ui/flag_marker", "idle");
    addFlipbook(folder, "world_map/map_ui/fireworks", "start");
    // Names are measured in the game's own font, so that neighbours' names meet as they do on screen.
    folder.addFont(kPack, "fonts/roboto.ttf");

    // The folder is complete before the harness is built from it.
    harness = std::make_unique<engine::testing::RuntimeHarness>(folder);
    auto& root = *harness->runtime->root();
    bool loaded = false;
    // Loading finishes in a later frame, so frames have to run until the callback sets the flag.
    // Throwing on failure stops the test here instead of letting it go on without pictures.
    harness->runtime->assets().loadPack(kPack).then(root, [&](const auto&) { loaded = true; });
    if (!harness->runUntil([&] { return loaded; })) {
        throw std::runtime_error("the map's pack did not load");
    }
    root.addComponent(std::make_shared<GameOptions>());
    root.addComponent(std::make_shared<gantrel::FontFetcher>());

    // The tile factory reads `map` when it is called, because the member is still empty until
    // createFromFile returns. It captures this, so the world must stay where it was constructed.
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
    map->get_tiledMapData()->setupLayerDataArray(map->get_tileSpawner(), 3, kCols, kRows);
    // The partition spans the whole map, so cells far from the vehicle have their data too, which
    // viewAt relies on.
    map->updateMapDataFromPartition(tiled::TiledMapPartition(0, 0, kCols, kRows));
    harness->frames(1);
}

// Needs the map and renderer in the scene. Called with visible false, it skips the enter animation
// and leaves showing the vehicle to the test.
void TravelWorld::addVehicle(MapCoordinate cell, bool visible) {
    scene->player = std::make_shared<PlayerMapObject>(map, scene->renderer, std::weak_ptr<WorldMapBGMManager>(),
                                                      calendar, kTile, kTile, 0.2);
    map->placeMapObjectAt(scene->player, cell.col, cell.row, 4);
    // Limits path searches to 23 columns and 15 rows either way: from 112,116 that is columns 89
    // to 135 and rows 101 to 131. Tests choose unreachable cells by these bounds.
    scene->player->setCurrentPartition(
        tiled::TiledMapPartition(cell.col - 23, cell.row - 15, cell.col + 23, cell.row + 15));
    scene->renderer->renderMap(cell.col, cell.row, 6, 12, 6, 12);
    harness->frames(1);
    if (visible) {
        scene->player->playEnterAnimation();
    }
}

// The id doubles as the display name, so pop-up records can be matched by id. Towns start unlocked
// and cities locked, as FakeLocation decides.
std::shared_ptr<FakeLocation> TravelWorld::addLocation(const std::string& id, bool town, int col, int row,
                                                       const std::string& country) {
    auto location = std::make_shared<FakeLocation>(id, id, country, town, col, row);
    if (town) {
        location->art = "town_european";
    }
    scene->locations.push_back(location);
    // Passes only the new location, so those added earlier are not set up a second time.
    LocationObject::setupLocations(map, scene, {location});
    return location;
}

// The small allowance keeps rounding in the summed frame times from costing an extra frame when
// the clock lands just short of the goal.
void TravelWorld::wait(double seconds) {
    const double until = now() + seconds;
    harness->runUntil([&] { return now() >= until - 1e-9; }, 100000);
}

double TravelWorld::now() const {
    return harness->platform->steppedClock().monotonicSeconds();
}

// The cell must lie on the map, as its data is used unchecked. An undrawn cell is rendered alone,
// without margins, and given one frame; the view is then read again, since the first look found
// none. The result is null if the view is not a MapTile.
std::shared_ptr<MapTile> TravelWorld::viewAt(int col, int row) {
    const auto cell = map->get_tiledMapData()->getTileDataAt(0, col, row);
    if (!cell->get_tiledMapTile()) {
        scene->renderer->renderMap(col, row, 0, 0, 0, 0);
        harness->frames(1);
    }
    return std::dynamic_pointer_cast<MapTile>(cell->get_tiledMapTile());
}

} // namespace brazemire::testing
