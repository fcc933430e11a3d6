/*
 * Draws a small map through a real runtime and checks which tile views the renderer makes,
 * attaches, detaches and lets go. The fixture loads the pack, fills the map with layers and sets,
 * makes and resolves its cells, and only then adds the map and renderer to the tree. Tests call
 * renderMap with a centre cell and extents, then read the views back through the map's cell data.
 * The count of views made tells a reused view from a new one.
 */
#include "tiled/TiledMapRenderer.h"

#include "engine/AssetFolder.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/RuntimeHarness.h"
#include "engine/Stage.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMap.h"
#include "tiled/TiledMapCamera.h"
#include "tiled/TiledTile.h"
#include "tiled/Tileset.h"

#include <gtest/gtest.h>

namespace brazemire::tiled {
namespace {

constexpr int kCols = 40;
constexpr int kRows = 20;
constexpr int kTile = 100;

/// A map of grass with a road layer over a few cells, drawn by a real run from a pack with the two sheets.
struct RendererFixture : ::testing::Test {
    RendererFixture() {
        folder.addPicture("map", "world_map/Assets/ground/page.png", 300, 150, 1.5);
        // The sheet's path must match what a tile derives from its picture:
        // "Assets/ground/grass.png" lies on "Assets/ground/ground". The two frames sit side by
        // side on the page, grass from x 0 and road from x 150.
        folder.addFile("map", "world_map/Assets/ground/ground.json",
                       R"({"texturepacker": 1, "atlases": [{"image": "page.png", "items": [
                           {"name": "grass", "frame": {"x": 0, "y": 0, "w": 150, "h": 150}},
                           {"name": "road", "frame": {"x": 150, "y": 0, "w": 150, "h": 150}}]}]})");
        harness = std::make_unique<engine::testing::RuntimeHarness>(folder);
        auto& assets = harness->runtime->assets();
        bool loaded = false;
        // The load finishes while frames run, so the callback only sets a flag. The flag is a
        // local taken by reference, and the wait below keeps it alive until the callback has come.
        assets.loadPack("map").then(*harness->runtime->root(), [&](const auto&) { loaded = true; });
        EXPECT_TRUE(harness->runUntil([&] { return loaded; }));

        map = std::make_shared<TiledMap>(kCols, kRows, kTile, kTile, TiledMapOrientation::ORTHOGONAL);
        TiledLayer::Data roads(kCols * kRows, 0);
        // One road cell, at column 10 and row 5: gid 2 is local id 1 of the set that starts at 1.
        // The tests centre on this cell to have a tile on both layers.
        roads[10 + 5 * kCols] = 2;
        map->setLayers({std::make_shared<TiledLayer>(std::make_shared<TiledLayer::Data>(kCols * kRows, 1)),
                        std::make_shared<TiledLayer>(std::make_shared<TiledLayer::Data>(roads))});
        map->setTileSets(*Tileset::convertFromJsonArray(*engine::Json::parse(R"([
            {"firstgid": 1, "tiles": {"0": {"image": "Assets/ground/grass.png"}, "1": {"image": "Assets/ground/road.png"}},
             "tileoffset": {"x": 0, "y": 0}}])")));
        // Counts each view the map asks for, which is how the tests tell a kept view from one made
        // again.
        map->setupMapTileArray([&] {
            ++viewsMade;
            return std::make_shared<TiledTile>();
        });
        // The cells must exist before the partition is resolved, because resolving gives tiles to
        // cells and the renderer draws only cells with a tile.
        map->get_tiledMapData()->setupLayerDataArray(map->get_tileSpawner(), 2, kCols, kRows);
        map->updateMapDataFromPartition(TiledMapPartition(0, 0, kCols, kRows));
        auto mapEntity = engine::Entity::create("map");
        mapEntity->addComponent(map);
        harness->runtime->root()->addChild(mapEntity);
        renderer = std::make_shared<TiledMapRenderer>(map);
        auto rendererEntity = engine::Entity::create("renderer");
        rendererEntity->addComponent(renderer);
        harness->runtime->root()->addChild(rendererEntity);
        harness->frames(2);
    }

    // Counts the views attached to a layer's entity. A view that is detached but kept by its cell
    // is not among them.
    std::size_t attachedOn(int layer) const {
        return map->get_layers()[static_cast<std::size_t>(layer)]->entity()->children().size();
    }

    engine::testing::AssetFolder folder;
    std::unique_ptr<engine::testing::RuntimeHarness> harness;
    std::shared_ptr<TiledMap> map;
    std::shared_ptr<TiledMapRenderer> renderer;
    int viewsMade = 0;
};

TEST_F(RendererFixture, DrawsTheRectangleAndMovesOnlyTheColumnsThatChange) {
    // Nine columns to either side of column 10 and four rows to either side of row 5 give columns
    // 1 to 19 and rows 1 to 9, all on the map.
    renderer->renderMap(10, 5, 4, 9, 4, 9);
    EXPECT_EQ(attachedOn(0), 19u * 9u);
    EXPECT_EQ(attachedOn(1), 1u) << "only cells with a tile are drawn";
    // Positions are counted once, although (10, 5) has a tile on both layers.
    EXPECT_EQ(renderer->get_currentlyShownMapCoordinates().size(), 19u * 9u);
    const int made = viewsMade;
    const auto keptView = map->get_tiledMapData()->getTileDataAt(0, 12, 5)->get_tiledMapTile();
    // Moves the picture to a place the renderer would not choose, so that placing it again would
    // show.
    keptView->get_tileImage()->setXY(-1, -1);

    renderer->renderMap(10, 5, 4, 9, 4, 9);
    EXPECT_EQ(viewsMade, made) << "a second pass makes nothing";
    EXPECT_EQ(keptView->get_tileImage()->x, -1) << "an attached view is left where it is";

    // The rectangle becomes columns 2 to 20: column 1 leaves, column 20 enters, and the nine cells
    // of the new column are the only ones without a view.
    renderer->renderMap(11, 5, 4, 9, 4, 9);
    EXPECT_EQ(viewsMade, made + 9) << "one new column on the right";
    EXPECT_EQ(attachedOn(0), 19u * 9u);
    EXPECT_EQ(map->get_tiledMapData()->getTileDataAt(0, 1, 5)->get_tiledMapTile()->entity()->parent(), nullptr)
        << "the column that left is detached";
    EXPECT_NE(map->get_tiledMapData()->getTileDataAt(0, 1, 5)->get_tiledMapTile(), nullptr) << "and kept";

    renderer->renderMap(10, 5, 4, 9, 4, 9);
    EXPECT_EQ(viewsMade, made + 9) << "a view that comes back is the kept one";
}

TEST_F(RendererFixture, ViewsLeftFarBehindAreLetGoAndMadeAnewOnReturn) {
    const auto& data = map->get_tiledMapData();
    renderer->renderMap(10, 5, 1, 1, 1, 1);
    // Holding the views here keeps the objects alive, so the comparison with the later view cannot
    // be fooled by a reused address.
    const auto ground = data->getTileDataAt(0, 10, 5)->get_tiledMapTile();
    const auto road = data->getTileDataAt(1, 10, 5)->get_tiledMapTile();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(road, nullptr);

    // The rectangle is now columns 12 to 14, so column 10 is two outside it: detached, but still
    // kept by its cell.
    renderer->renderMap(13, 5, 1, 1, 1, 1);
    EXPECT_EQ(data->getTileDataAt(0, 10, 5)->get_tiledMapTile(), ground) << "a few steps away keeps the view";
    EXPECT_EQ(data->getTileDataAt(0, 10, 5)->get_tiledMapTile()->entity()->parent(), nullptr);

    // With columns 29 to 31 shown, column 10 is 19 away and past the distance at which views are
    // kept.
    renderer->renderMap(30, 5, 1, 1, 1, 1);
    EXPECT_EQ(data->getTileDataAt(0, 10, 5)->get_tiledMapTile(), nullptr) << "far behind, the view goes";
    EXPECT_EQ(data->getTileDataAt(1, 10, 5)->get_tiledMapTile(), nullptr) << "on every layer";
    EXPECT_TRUE(ground->entity() == nullptr || ground->entity()->isDisposed());
    EXPECT_EQ(attachedOn(0), 9u);

    const int made = viewsMade;
    renderer->renderMap(10, 5, 1, 1, 1, 1);
    EXPECT_EQ(viewsMade, made + 10) << "the nine cells and the road are made again";
    const auto again = data->getTileDataAt(0, 10, 5)->get_tiledMapTile();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, ground);
    EXPECT_NE(again->entity()->parent(), nullptr);
    EXPECT_EQ(attachedOn(1), 1u);
}

TEST_F(RendererFixture, PlacesPicturesOnTheirCellsAndLetsOnlyLayerZeroTakeThePointer) {
    renderer->renderMap(10, 5, 1, 1, 1, 1);
    const auto ground = map->get_tiledMapData()->getTileDataAt(0, 10, 5)->get_tiledMapTile();
    const auto road = map->get_tiledMapData()->getTileDataAt(1, 10, 5)->get_tiledMapTile();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(road, nullptr);
    const auto& picture = *ground->get_tileImage();
    // Column 10 and row 5 at 100 a tile give 1000 and 500. The anchor is at the picture's full
    // height, so y is where its bottom edge lies.
    EXPECT_EQ(picture.x, 1000);
    EXPECT_EQ(picture.y, 500) << "the bottom edge sits on the cell's lower border";
    EXPECT_EQ(picture.anchorY, picture.naturalHeight());
    EXPECT_DOUBLE_EQ(picture.naturalWidth() * picture.scaleX, kTile + TiledMapRenderer::kSeamOverlap)
        << "a picture fills its cell and a little more";
    // The road lies over the same cell, so leaving its pointer off lets the ground view alone
    // answer for the cell.
    EXPECT_TRUE(ground->get_tileImage()->isPointerEnabled());
    EXPECT_FALSE(road->get_tileImage()->isPointerEnabled());
    EXPECT_EQ(road->get_currentLayerNumber(), 1);
}

TEST_F(RendererFixture, TheCameraPutsAPointInTheMiddleOfTheDesignArea) {
    const auto camera = renderer->get_tiledMapCamera();
    ASSERT_NE(camera, nullptr);
    for (const double scale : {1.0, 0.75, 0.35}) {
        // The scale goes first, because the position the camera gives the map depends on it.
        map->setMapScale(scale);
        camera->moveCameraToPos(1000, 400);
        // The camera works by moving the map. At scale 1 the map ends at x 512.5 - 50 - 1000 =
        // -537.5, and at 0.35 at 512.5 - 50 - 350 = 112.5. The half tile that is added stays 50 at
        // every scale.
        const double pointX = map->x + 1000 * scale;
        const double pointY = map->y + 400 * scale;
        EXPECT_DOUBLE_EQ(pointX + kTile / 2.0, 1025 / 2.0) << scale;
        EXPECT_DOUBLE_EQ(pointY + kTile / 2.0, 771 / 2.0) << scale;
    }
}

} // namespace
} // namespace brazemire::tiled
