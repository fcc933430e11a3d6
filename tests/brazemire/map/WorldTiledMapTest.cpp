/*
 * Follows the world map from its file data to a tap on a cell: zoom levels, how well the cells
 * fill the stage, placing objects, partitions, search windows and reading the map file over
 * several frames. WorldFixture builds a map that is not yet on the tree, and attach() mounts it
 * with a renderer, so both states can be tested. FakeHost records the redraws and search windows
 * asked of it, and its cell is where the camera centres. Tests that place objects or read tiles
 * first load cells with a DynamicMapLoader. TappableWorld adds pictures and real cell views on
 * top.
 */
#include "brazemire/map/WorldTiledMap.h"

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/map/DynamicMapLoader.h"
#include "brazemire/map/MapCoordinateText.h"
#include "brazemire/map/MapTile.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/WorldMapFileCache.h"
#include "brazemire/map/WorldMapHost.h"
#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "engine/AssetFolder.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/RuntimeHarness.h"
#include "engine/Stage.h"
#include "platform/Platform.h"
#include "tiled/Tile.h"
#include "tiled/TileResident.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapFile.h"
#include "tiled/TiledMapRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tuple>

namespace brazemire {
namespace {

// Layer data is one flat array in which a cell sits at col + row * kCols. Valid columns end at 299
// and valid rows at 199, so kCols and kRows themselves serve as indices just off the map.
constexpr int kCols = 300;
constexpr int kRows = 200;

/// The shipped costs: roads cost 1, mountains and the lowest location tiles cannot be walked, the rest 2.
class CostTable final : public TableFiles {
public:
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override {
        if (fileName != "tile_costs.json") {
            return nullptr;
        }
        // Ranges apply to the tile's number within its tileset, and both ends are included. The
        // road below is stored as 132 in a set that starts at 88, so it is tile 44, the last one
        // of cost 1; the mountain is tile 0, which cannot be walked. Grass is tile 0 on layer 0
        // and costs 2.
        return std::make_shared<const std::string>(R"({"default_cost": 2,
            "cost_tables": [{"cost": 2, "layer_number": 0, "min_range": 0, "max_range": 86},
                            {"cost": 1, "layer_number": 1, "min_range": 30, "max_range": 44}],
            "non_walkable_tiles": [{"layer_number": 1, "min_range": 0, "max_range": 29}]})");
    }
};

/// Grass everywhere; a mountain at (110, 116) and a road at (113, 116) on layer 1; no data on layer 2.
tiled::TiledMapFile smallWorld() {
    tiled::TiledMapFile file;
    file.width = kCols;
    file.height = kRows;
    file.tileWidth = 100;
    file.tileHeight = 100;
    // World columns are map columns plus this offset, so world column 7 is map column 2.
    file.globalX = 5;
    // A value of 1 is the first tile of the set whose firstgid is 1, the grass, and 0 in the next
    // array means no tile. The ground covers all cells, so a cell without a tile in a test is one
    // that was not loaded or not resolved.
    auto ground = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 1);
    auto obstacles = std::make_shared<tiled::TiledLayer::Data>(kCols * kRows, 0);
    (*obstacles)[110 + 116 * kCols] = 88;
    (*obstacles)[113 + 116 * kCols] = 88 + 44;
    // The null entry still counts as a layer. The map adds its object layer after these three,
    // which is where the index 3 in the tests comes from.
    file.layers = {ground, obstacles, nullptr};
    file.tilesets = *engine::Json::parse(R"([
        {"firstgid": 1, "tiles": {"0": {"image": "Assets/map_terrain/ground_grass.png"}}},
        {"firstgid": 88, "tiles": {"0": {"image": "Assets/map_foreground/mountain_peak.png"},
                                   "44": {"image": "Assets/map_foreground/road_nesw.png"}}}])");
    return file;
}

/// Stands in for the world-map scene: a vehicle on a cell, the renderer, and a record of what it was asked.
class FakeHost final : public WorldMapHost {
public:
    // Only the flag is kept and nothing is drawn, so the tests can count redraws and call the
    // renderer themselves when they need views.
    void updateAndRenderMap(bool forcePartition) override { updates.push_back(forcePartition); }
    std::optional<engine::Point> playerMapPosition() const override {
        // The vehicle is drawn one row up from its cell: (112, 116) gives (11200, 11500), the same
        // rule that the placing test expects for objects.
        return engine::Point{cell.col * 100.0, (cell.row - 1) * 100.0};
    }
    std::optional<MapCoordinate> playerCell() const override { return cell; }
    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const override { return renderer; }
    void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) override { windows.push_back(cluster); }

    // The start cell lies between smallWorld()'s mountain at column 110 and its road at column
    // 113, all in row 116, so small extents around it can take in either one.
    MapCoordinate cell{112, 116};
    std::shared_ptr<tiled::TiledMapRenderer> renderer;
    std::vector<bool> updates;
    std::vector<tiled::TiledMapPartition> windows;
};

// Both a sprite that can be placed and a resident that a cell can register. It holds its cell
// weakly, so it does not keep map data alive.
struct MapObject final : engine::Sprite, tiled::TileResident {
    void setTileParent(const std::shared_ptr<tiled::TileData>& cell) override { parent = cell; }
    std::weak_ptr<tiled::TileData> parent;
};

struct WorldFixture : ::testing::Test {
    // The member initialisers run before this body, so the folder and the file are ready when
    // build() uses them.
    explicit WorldFixture(platform::PixelSize canvas = {1025, 771}, int zoomLevel = 0) { build(canvas, zoomLevel); }

    // Replaces the harness, the host and the map together. After a second call the test must fetch
    // the stage again and call attach() again, because the new map is not on the new tree.
    void build(platform::PixelSize canvas, int zoomLevel) {
        harness = std::make_unique<engine::testing::RuntimeHarness>(folder, canvas);
        // The options go on the root before the map is created, because the map takes its starting
        // zoom level from them.
        auto options = std::make_shared<GameOptions>();
        options->zoomLevel = zoomLevel;
        harness->runtime->root()->addComponent(options);
        host = std::make_shared<FakeHost>();
        // The spawner returns null, so maps built here have data and layers but no cell views.
        // TappableWorld passes a real one.
        map = WorldTiledMap::createFromFile(
            *harness->runtime->root(), host, file, [] { return std::shared_ptr<tiled::TiledTile>(); },
            std::make_shared<TileCostRecords>(CostTable()));
    }

    /// Puts the map and a started renderer on the tree, as the scene does.
    void attach() {
        // Until this runs the host has no renderer and the map has no entity, the state in which
        // zooming changes only the scale.
        auto mapEntity = engine::Entity::create("map");
        mapEntity->addComponent(map);
        harness->runtime->root()->addChild(mapEntity);
        host->renderer = std::make_shared<tiled::TiledMapRenderer>(map);
        auto rendererEntity = engine::Entity::create("renderer");
        rendererEntity->addComponent(host->renderer);
        harness->runtime->root()->addChild(rendererEntity);
        harness->frames(1);
    }

    engine::testing::AssetFolder folder;
    tiled::TiledMapFile file = smallWorld();
    std::unique_ptr<engine::testing::RuntimeHarness> harness;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<WorldTiledMap> map;
};

TEST_F(WorldFixture, BuildsTheFileLayersPlusTheObjectLayerAtTheSavedZoomLevel) {
    // Three layers from the file, one of them without data, plus the object layer at the back,
    // which has no data of its own.
    EXPECT_EQ(map->get_layers().size(), 4u);
    EXPECT_EQ(map->get_layers().back()->get_data(), nullptr);
    EXPECT_EQ(map->getGlobalX(), 5);
    EXPECT_EQ(map->getCurrentZoomLevel(), 0);
    build({1025, 771}, 1);
    EXPECT_EQ(map->getCurrentZoomLevel(), 1);
    // Level 1 is the highest, so 9 becomes 1; further down, -4 becomes 0 in the same way.
    build({1025, 771}, 9);
    EXPECT_EQ(map->getCurrentZoomLevel(), 1) << "a saved level out of range is brought into range";
}

TEST_F(WorldFixture, ZoomChangesScaleAndRedrawsOnlyWhenItShould) {
    map->zoomOut();
    EXPECT_DOUBLE_EQ(map->getMapScale(), 0.35);
    EXPECT_TRUE(host->updates.empty()) << "before the camera exists only the scale changes";
    // Returns to the near view before mounting, so that the steps below start at scale 1 with no
    // redraw recorded.
    map->zoomIn(true);
    attach();

    // The tile counts change at once, while the scale stays at 1 until the next forced zoom-in
    // brings it to 0.75.
    map->setCurrentZoomLevel(1);
    EXPECT_EQ(map->getVisibleNumberOfHorizontalTiles(), 11);
    EXPECT_EQ(map->getVisibleNumberOfVerticalTiles(), 5);
    EXPECT_DOUBLE_EQ(map->getMapScale(), 1) << "the new level's scale waits for a forced zoom-in";
    map->zoomIn();
    EXPECT_DOUBLE_EQ(map->getMapScale(), 1) << "an unforced zoom-in while zoomed in does nothing";
    EXPECT_TRUE(host->updates.empty());
    map->zoomIn(true);
    EXPECT_DOUBLE_EQ(map->getMapScale(), 0.75);
    map->zoomOut();
    map->zoomOut(0.5);
    EXPECT_DOUBLE_EQ(map->getMapScale(), 0.35) << "a second zoom-out does nothing";
    EXPECT_TRUE(map->getIsZoomedOut());
    EXPECT_EQ(map->getVisibleNumberOfHorizontalTiles(), 11) << "the level's counts hold while zoomed out";
    // No force is needed here, because the map is zoomed out and the call has something to undo.
    map->zoomIn();
    EXPECT_DOUBLE_EQ(map->getMapScale(), 0.75);
    // The three redraws are the forced zoom-in, the first zoom-out and this last zoom-in. The
    // unforced zoom-in, the second zoom-out and the change of level added none.
    EXPECT_EQ(host->updates, (std::vector<bool>{true, true, true})) << "every zoom redraws with the partition forced";
    map->setCurrentZoomLevel(-4);
    EXPECT_EQ(map->getCurrentZoomLevel(), 0);
}

TEST_F(WorldFixture, StagesMoreThanTwiceAsWideAsHighGetAWiderOverview) {
    const struct {
        platform::PixelSize canvas;
        int columns;
    } cases[] = {{{1025, 771}, 23}, {{2048, 1024}, 23}, {{2050, 1024}, 24}, {{2560, 1080}, 24}};
    // The limit is strict: 2048 / 1024 is exactly 2 and keeps 23 columns, while 2050 / 1024 is
    // just above 2 and gets 24.
    for (const auto& [canvas, columns] : cases) {
        build(canvas, 0);
        EXPECT_EQ(map->getNumOfVisibleHorizontalTilesZoomOut(), columns) << canvas.width;
    }
}

/// Whether the cells of an extent round the host's cell cover everything the stage shows, with the camera
/// where a zoom puts it.
::testing::AssertionResult fillsStage(const WorldTiledMap& map, const engine::Stage& stage, MapCoordinate cell,
                                      MapViewExtent extent) {
    // Column c spans c * 100 to (c + 1) * 100, but row r spans (r - 1) * 100 to r * 100, hence the
    // + 1 on the right and the - 1 at the top. For cell (112, 116) at scale 1 with one cell on
    // each side, x runs from 11100 to 11400 and y from 11400 to 11700 before the map's own
    // position is added.
    const double scale = map.getMapScale();
    const double left = map.x + (cell.col - extent.columnsLeft) * 100 * scale;
    const double right = map.x + (cell.col + extent.columnsRight + 1) * 100 * scale;
    const double top = map.y + (cell.row - extent.rowsAbove - 1) * 100 * scale;
    const double bottom = map.y + (cell.row + extent.rowsBelow) * 100 * scale;
    const engine::Rect shown = stage.visibleArea();
    // Edges that just meet count as covered, so an exact fit passes.
    if (left <= shown.x && right >= shown.right() && top <= shown.y && bottom >= shown.bottom()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << fmt::format("cells span x {}..{}, y {}..{}; the stage shows {}..{}, {}..{}",
                                                        left, right, top, bottom, shown.x, shown.right(), shown.y,
                                                        shown.bottom());
}

TEST_F(WorldFixture, EveryZoomFillsWideAndNarrowStagesWithoutGaps) {
    for (const platform::PixelSize canvas : {platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080},
                                             platform::PixelSize{2560, 1080}, platform::PixelSize{1024, 1024}}) {
        // The canvas size is fixed when the harness is made, so each size needs a new build. The
        // stage reference is taken afterwards, because the old one went with the old harness.
        build(canvas, 0);
        attach();
        const auto& stage = harness->runtime->stage();
        for (const int level : {0, 1}) {
            map->setCurrentZoomLevel(level);
            // Forcing matters twice: a new level's scale is applied only by a forced zoom-in, and
            // on the second pass the map is still zoomed out from the first.
            map->zoomIn(true);
            EXPECT_TRUE(fillsStage(*map, stage, host->cell, map->zoomedInExtent()))
                << canvas.width << " level " << level;
            // The rule gives each side the level's full count. At level 1 that is 11 columns and 5
            // rows a side, or 23 by 11 cells of 75, which is 1725 by 825 and covers 1025 by 771.
            // Other stages may need more, so they are checked only for gaps.
            const MapViewExtent rule{map->getVisibleNumberOfVerticalTiles(), map->getVisibleNumberOfHorizontalTiles(),
                                     map->getVisibleNumberOfVerticalTiles(), map->getVisibleNumberOfHorizontalTiles()};
            if (canvas.width == 1025) {
                EXPECT_EQ(map->zoomedInExtent(), rule) << "the design stage needs no more than the rule's counts";
            }
            map->zoomOut();
            EXPECT_TRUE(fillsStage(*map, stage, host->cell, map->overviewExtent())) << canvas.width << " overview";
        }
    }
}

TEST_F(WorldFixture, APressOnACellsCentreLandsWhereTheCameraPutsIt) {
    attach();
    // The forced zoom places the camera on the host's cell, and the centre checks below depend on
    // that.
    map->zoomIn(true);
    const auto centre = map->cellCentre(112, 116);
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->x, 1025 / 2.0) << "the player's cell sits in the middle";
    EXPECT_DOUBLE_EQ(centre->y, 771 / 2.0);
    const auto next = map->cellCentre(113, 117);
    ASSERT_TRUE(next);
    // At level 0 the scale is 1, so neighbouring centres lie a full tile of 100 apart on each
    // axis.
    EXPECT_DOUBLE_EQ(next->x - centre->x, 100);
    EXPECT_DOUBLE_EQ(next->y - centre->y, 100);
    // A column of -1 and a row equal to kRows lie just outside the map and give no point at all.
    EXPECT_FALSE(map->cellCentre(-1, 116));
    EXPECT_FALSE(map->cellCentre(112, kRows));
}

/// A world drawn from real sheets, with the scene's cell views: taps and set-ups are counted.
struct TappableWorld : WorldFixture {
    // The base constructor has already built a harness, before these sheets were in the folder, so
    // the pictures are added first and everything is then built again.
    TappableWorld() {
        for (const char* sheet : {"map_terrain", "map_foreground"}) {
            const std::string folderName = fmt::format("world_map/Assets/{}/", sheet);
            folder.addPicture("a_world_map_scene", folderName + "page.png", 450, 150, 1.5);
            // The item names are the file names from smallWorld()'s tilesets without their
            // extension. Both sheets list all three, so each picture path there finds its item.
            folder.addFile("a_world_map_scene", folderName + sheet + ".json",
                           R"({"texturepacker": 1, "atlases": [{"image": "page.png", "items": [
                               {"name": "ground_grass", "frame": [0, 0, 150, 150]},
                               {"name": "mountain_peak", "frame": [150, 0, 150, 150]},
                               {"name": "road_nesw", "frame": [300, 0, 150, 150]}]}]})");
        }
        build({1025, 771}, 0);
        bool loaded = false;
        harness->runtime->assets().loadPack("a_world_map_scene").then(*harness->runtime->root(), [&](const auto&) {
            loaded = true;
        });
        // Loading ends on a later frame, so frames are run until the callback sets the flag. The
        // flag is a local captured by reference, which holds because the constructor waits here.
        EXPECT_TRUE(harness->runUntil([&] { return loaded; }));
        // The spawner needs the map, but the map does not exist until createFromFile returns. The
        // lambda therefore shares a holder that is filled just after the call, and a tile spawned
        // before that would get a null map. The holder keeps a weak pointer so that the map and
        // its own spawner do not keep each other alive.
        auto weakMap = std::make_shared<std::weak_ptr<WorldTiledMap>>();
        map = WorldTiledMap::createFromFile(
            *harness->runtime->root(), host, file,
            [this, weakMap] {
                auto tile = std::make_shared<MapTile>(weakMap->lock());
                tile->get_signalOnTileClicked().connect(*harness->runtime->root(), [this](const auto& tapped) {
                    taps.push_back(
                        Tap{tapped->get_currentLayerNumber(), tapped->get_currentCol(), tapped->get_currentRow()});
                });
                tile->signalOnFinishedSetup.connect(*harness->runtime->root(), [this](const auto&) { ++setUps; });
                return tile;
            },
            std::make_shared<TileCostRecords>(CostTable()));
        *weakMap = map;
        // The order counts: the loader creates the cells around the host, the partition update
        // resolves their tiles, attach() starts the renderer, and the zoom sets the camera that
        // tapAt() relies on.
        DynamicMapLoader(map, map->get_tileSpawner()).loadMapAtCoordinate(host->cell);
        map->updateMapDataFromPartition(tiled::TiledMapPartition(100, 100, 130, 130));
        attach();
        map->zoomIn(true);
    }

    void tapAt(engine::Point design) {
        // A frame runs after each event, so the press is handled before the release arrives and
        // the two together make one tap.
        for (const auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
            platform::InputEvent event;
            event.type = type;
            event.x = design.x;
            event.y = design.y;
            harness->platform->inject(event);
            harness->frames(1);
        }
    }

    using Tap = std::tuple<int, int, int>;
    std::vector<Tap> taps;
    int setUps = 0;
};

TEST_F(TappableWorld, ATapReachesTheGroundUnderAnyUpperPictureOnce) {
    // Two cells on each side show columns 110 to 114 and rows 114 to 118, which takes in the road
    // and both tapped cells.
    host->renderer->renderMap(112, 116, 2, 2, 2, 2);
    harness->frames(2);
    tapAt(*map->cellCentre(113, 116));
    EXPECT_EQ(taps, (std::vector<Tap>{{0, 113, 116}})) << "the road over the cell lets the tap through";
    tapAt(*map->cellCentre(111, 117));
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps.back(), (Tap{0, 111, 117}));
}

TEST_F(TappableWorld, AViewIsSetUpOnceHoweverOftenItComesBack) {
    // One cell on each side shows columns 111 to 113. The road at 113 is inside and the mountain
    // at 110 is not, hence a single extra view.
    host->renderer->renderMap(112, 116, 1, 1, 1, 1);
    harness->frames(2);
    const int first = setUps;
    EXPECT_EQ(first, 9 + 1) << "nine ground cells and the road";
    // Away and back within the reach the renderer keeps views in; farther journeys let them go.
    host->renderer->renderMap(115, 116, 1, 1, 1, 1);
    harness->frames(2);
    host->renderer->renderMap(112, 116, 1, 1, 1, 1);
    harness->frames(2);
    EXPECT_EQ(setUps, first + 9) << "only the nine cells seen for the first time";
}

TEST(WorldTiledMapTileKinds, FollowTheGroundAndTreeLayers) {
    // An index has a meaning only together with its layer: 83 is sea on layer 0 but land on layer
    // 1, and 47 is an oak forest on layer 2 but land on layer 3. Indices 83 and 84 mark an edge
    // between sea and land on the ground layer.
    const struct {
        int index;
        int layer;
        WorldTileType kind;
    } cases[] = {{83, 0, WorldTileType::SEA_TILE},     {84, 0, WorldTileType::LAND_TILE},
                 {48, 0, WorldTileType::COAST_TILE},   {72, 0, WorldTileType::RIVER_TILE},
                 {9, 0, WorldTileType::RIVER_TILE},    {46, 2, WorldTileType::OAK_TREE},
                 {47, 2, WorldTileType::OAK_FOREST},   {96, 2, WorldTileType::COCONUT_FOREST},
                 {103, 2, WorldTileType::PINE_FOREST}, {83, 1, WorldTileType::LAND_TILE},
                 {47, 3, WorldTileType::LAND_TILE},    {82, 4, WorldTileType::LAND_TILE}};
    for (const auto& [index, layer, kind] : cases) {
        EXPECT_EQ(WorldTiledMap::determineWorldTileType(index, layer), kind) << index << " on " << layer;
    }
}

TEST_F(WorldFixture, PlacingRegistersOnLayerZeroAndPutsNewObjectsOnTheirLayer) {
    attach();
    // A null spawner is enough, since placing needs the cells' data and no views.
    DynamicMapLoader loader(map, nullptr);
    loader.loadMapAtCoordinate({112, 116});
    auto vehicle = std::make_shared<MapObject>();
    // Column 300 is one past the last, so there is no cell to register with and the vehicle must
    // not be given an entity either.
    map->placeMapObjectAt(vehicle, 300, 10, 4);
    EXPECT_EQ(vehicle->entity(), nullptr) << "no cell there: nothing at all";

    const int objectLayer = static_cast<int>(map->get_layers().size()) - 1;
    map->placeMapObjectAt(vehicle, 112, 116, objectLayer);
    ASSERT_NE(vehicle->entity(), nullptr);
    EXPECT_EQ(vehicle->entity()->parent(), map->get_layers().back()->entity());
    EXPECT_EQ(vehicle->x, 11200);
    EXPECT_EQ(vehicle->y, 11500) << "an object stands one row up from its cell";
    // The vehicle was placed on the object layer, but the cell that records it is the one on layer
    // 0. Code that looks for residents has to ask there.
    EXPECT_EQ(vehicle->parent.lock(), map->get_tiledMapData()->getTileDataAt(0, 112, 116));

    // Layer 1 is passed on purpose: an object that already has an entity is moved but not hung
    // under another layer.
    map->placeMapObjectAt(vehicle, 113, 116, 1);
    EXPECT_EQ(vehicle->entity()->parent(), map->get_layers().back()->entity()) << "it stays on its layer";
    EXPECT_EQ(vehicle->x, 11300);
    EXPECT_TRUE(map->get_tiledMapData()->getTileDataAt(0, 112, 116)->hasResidentOfType<MapObject>())
        << "placing does not take it off its former cell";
    // Taking the object off its old cell is a separate call with the old coordinates, so whoever
    // moves an object must remember where it stood.
    map->removeMapObjectAt(vehicle, 112, 116);
    EXPECT_FALSE(map->get_tiledMapData()->getTileDataAt(0, 112, 116)->hasResidentOfType<MapObject>());

    // Columns 0 and 2 lie outside the area loaded round (112, 116), so the cells near the left
    // edge are loaded before the airship is placed.
    loader.loadMapAtCoordinate({10, 100});
    auto airship = std::make_shared<MapObject>();
    // World column 2 less the offset of 5 gives -3, which is brought to 0. Below, 7 - 5 gives 2
    // with nothing to clamp.
    map->placeMapObjectAtGlobal(airship, 2, 100, objectLayer);
    ASSERT_NE(airship->parent.lock(), nullptr);
    EXPECT_EQ(airship->parent.lock()->get_colIndex(), 0)
        << "world cells left of the map are clamped to its first column";
    map->placeMapObjectAtGlobal(airship, 7, 100, objectLayer);
    EXPECT_EQ(airship->parent.lock()->get_colIndex(), 2) << "world cells are the map's plus its offset";
    EXPECT_EQ(toString(MapCoordinate{112, 116}), "112,116");
}

TEST_F(WorldFixture, PartitionsResolveTheClusterOnceAPartitionAndHandItToTheVehicle) {
    attach();
    // The numbers fit five counts back and three counts forward: 100 - 5 * 9 = 55 and 100 + 3 * 9
    // = 127 across, 100 - 5 * 4 = 80 and 100 + 3 * 4 = 112 down. The same spans from (112, 116)
    // give the window expected further below.
    EXPECT_EQ(PartitionManager::getPartitionCluster(100, 100, 9, 4), tiled::TiledMapPartition(55, 80, 127, 112));
    DynamicMapLoader loader(map, nullptr);
    // The middle of this partition is (112, 116), and a block of 100 by 100 cells is loaded round
    // it: columns 62 to 161 and rows 66 to 165. Columns 61 and 162 are the first ones left out.
    loader.loadMapAtPartition(tiled::TiledMapPartition(89, 101, 135, 131));
    const auto& data = *map->get_tiledMapData();
    EXPECT_TRUE(data.hasCellAt(0, 62, 66));
    EXPECT_TRUE(data.hasCellAt(3, 161, 165));
    EXPECT_FALSE(data.hasCellAt(0, 162, 116));
    EXPECT_FALSE(data.hasCellAt(0, 61, 116));

    PartitionManager partitions(host, map);
    int changes = 0;
    partitions.signalOnChangedPartition.connect(*harness->runtime->root(), [&] { ++changes; });
    const auto partition = PartitionManager::getMapPartitionOfPos(112, 116, 23, PartitionManager::kPartitionHalfHeight);
    partitions.updateCurrentClusterPartition(partition, 9, 4);
    // The counts differ from the call before, which would give another cluster, but only the
    // partition is compared with the current one.
    partitions.updateCurrentClusterPartition(partition, 11, 5);
    EXPECT_EQ(changes, 1) << "the same partition again does nothing, whatever the counts";
    ASSERT_EQ(host->windows.size(), 1u);
    EXPECT_EQ(host->windows[0], tiled::TiledMapPartition(67, 96, 139, 128));
    EXPECT_NE(data.tileAt(0, 67, 96), nullptr);
    EXPECT_NE(data.tileAt(0, 138, 127), nullptr);
    EXPECT_EQ(data.tileAt(0, 139, 116), nullptr) << "the cluster's to-bounds lie outside it";

    // With true the loader takes in the whole map, so the coordinate passed below does not limit
    // what is loaded.
    DynamicMapLoader wholeLoader(map, nullptr, true);
    wholeLoader.loadMapAtCoordinate({0, 0});
    EXPECT_TRUE(data.hasCellAt(2, kCols - 1, kRows - 1));
    // A new manager has no current partition yet, so the partition already used above counts as a
    // change and is resolved again, this time for the whole map.
    PartitionManager whole(host, map, true);
    whole.updateCurrentClusterPartition(partition, 9, 4);
    EXPECT_NE(data.tileAt(0, kCols - 1, kRows - 1), nullptr) << "the whole map is resolved";
}

TEST_F(WorldFixture, SearchWindowsReadWalkabilityAndCostFromTheHighestTile) {
    DynamicMapLoader loader(map, nullptr);
    loader.loadMapAtCoordinate({112, 116});
    // The resolved columns end before 120, while the loader has created cells well beyond. Column
    // 122 is thus a loaded cell without a resolved tile, the case tested last.
    map->updateMapDataFromPartition(tiled::TiledMapPartition(100, 110, 120, 120));
    PathfinderMap window(*map);
    EXPECT_EQ(window.cols(), PathfinderMap::kDefaultSize);
    // From here the window takes its own coordinates, map cell less the from-bounds: the mountain
    // at (110, 116) is at (5, 5). The size is 125 - 105 by 121 - 111, so the to-bounds are not
    // included.
    window.updateMapDimensions(105, 111, 125, 121);
    EXPECT_EQ(window.cols(), 20);
    EXPECT_EQ(window.rows(), 10);
    EXPECT_FALSE(window.isWalkable(110 - 105, 116 - 111)) << "a mountain on layer 1";
    EXPECT_EQ(window.getMovementCost(113 - 105, 116 - 111), 1) << "the road on layer 1 over grass";
    EXPECT_EQ(window.getMovementCost(111 - 105, 116 - 111), 2);
    EXPECT_TRUE(window.isWalkable(122 - 105, 116 - 111)) << "an unresolved cell counts as walkable";
    // An unresolved cell costs 0, not the default of 2 that grass gets. In the finder's cost mode
    // a cost of 0 wipes out the cost so far, so searches should stay within resolved cells.
    EXPECT_EQ(window.getMovementCost(122 - 105, 116 - 111), 0);
}

TEST(WorldMapFileCache, ReadsTheFileOnceOverFramesAndNamesABrokenOne) {
    engine::testing::AssetFolder folder;
    // The first cell is written without a comma and the loop starts at 1, which gives 90000
    // values, enough to spread the reading over several frames.
    std::string cells = "1";
    for (int i = 1; i < 300 * 300; ++i) {
        cells += ",1";
    }
    folder.addFile("a_world_map_scene", "world_map/full_map.json",
                   fmt::format(R"({{"width": 300, "height": 300, "tilewidth": 100, "tileheight": 100,
                       "layers": [{{"data": [{}]}}], "tilesets": [{{"firstgid": 1, "tiles": {{}}}}]}})",
                               cells));
    folder.addFile("a_world_map_scene", "world_map/broken.json", R"({"width": 3})");
    engine::testing::RuntimeHarness harness(folder);
    bool loaded = false;
    harness.runtime->assets().loadPack("a_world_map_scene").then(*harness.runtime->root(), [&](const auto&) {
        loaded = true;
    });
    ASSERT_TRUE(harness.runUntil([&] { return loaded; }));

    auto cache = std::make_shared<WorldMapFileCache>();
    harness.runtime->root()->addComponent(cache);
    int answers = 0;
    WorldMapFileCache::MapFile first;
    cache->readMap(WorldMapFileCache::kWorldMapFile, *harness.runtime->root(), [&](const auto& result) {
        // A failed ASSERT leaves only this callback. The counter then stays at 0, and the wait
        // below is what ends the test.
        ASSERT_TRUE(result.ok()) << result.error();
        first = result.value();
        ++answers;
    });
    harness.frames(1);
    EXPECT_EQ(answers, 0) << "ninety thousand cells take more than one frame";
    ASSERT_TRUE(harness.runUntil([&] { return answers == 1; }, 20));
    EXPECT_EQ(first->layers[0]->size(), 90000u);

    WorldMapFileCache::MapFile second;
    // The broken file is named on purpose: this cache has already read a map and answers with that
    // one whatever name is asked for, so the broken file is not read.
    cache->readMap("world_map/broken.json", *harness.runtime->root(),
                   [&](const auto& result) { second = result.value(); });
    EXPECT_EQ(second, nullptr) << "answers come on a later frame";
    harness.frames(2);
    EXPECT_EQ(second, first) << "later requests get the map read first";

    // A second cache holds no map yet, so this request really reads the broken file and must
    // report an error that contains its path.
    auto fresh = std::make_shared<WorldMapFileCache>();
    harness.runtime->root()->addComponent(fresh);
    std::string failure;
    fresh->readMap("world_map/broken.json", *harness.runtime->root(),
                   [&](const auto& result) { failure = result.ok() ? "" : result.error(); });
    harness.frames(2);
    EXPECT_NE(failure.find("world_map/broken.json"), std::string::npos) << failure;
}

} // namespace
} // namespace brazemire
