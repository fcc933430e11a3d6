/*
 * Checks the path from a map's JSON text to a grid whose cells know their tile, cost and
 * walkability. The file tests read a document in slices and in one go and compare the errors for
 * broken input. The tile and tileset tests cover the step from a global id to a picture name. The
 * grid tests share a fixture that first needs cells made, by radius or for the whole map, and then
 * resolves a partition of them against layers and tilesets. The last test covers the residents
 * that a cell lists.
 */
#include "tiled/TiledMapData.h"

#include "engine/Json.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapFileReader.h"
#include "tiled/Tileset.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brazemire::tiled {
namespace {

/// Three sets as the world map has them: ground from 1, obstacles from 88, trees from 133.
engine::Json threeTilesets() {
    // The keys under "tiles" are ids local to their set, so the global id is firstgid plus the
    // key: "82" in the first set is gid 83, "44" in the second is 132 and "45" in the third is
    // 178. Ids between the listed keys are left out on purpose by the tests that look for holes.
    return *engine::Json::parse(R"([
        {"firstgid": 1, "tiles": {"0": {"image": "Assets/map_terrain/ground_grass.png"},
                                  "82": {"image": "Assets/map_terrain/sea_01.png"},
                                  "86": {"image": "Assets/map_terrain/lake_01.png"}}},
        {"firstgid": 88, "tiles": {"0": {"image": "Assets/map_foreground/mountain_peak.png"},
                                   "44": {"image": "Assets/map_foreground/road_nesw.png"}},
         "tileoffset": {"x": 3, "y": -4}},
        {"firstgid": 133, "tiles": {"45": {"image": "Assets/map_foreground/oak_tree_1.png", "terrain": [0, 0, 1, 1]}}}
    ])");
}

// Builds a whole map file around the given layers, which are pasted in as JSON text. It sets
// "globalY" but not "globalX", so one map shows both a given offset and an absent one. The doubled
// braces are how fmt writes a single brace.
std::string mapText(int width, int height, const std::string& layers) {
    return fmt::format(R"({{"width": {}, "height": {}, "tilewidth": 100, "tileheight": 100,
        "orientation": "orthogonal", "backgroundColor": "#5ec4dc", "globalY": 3,
        "layers": {}, "tilesets": {}}})",
                       width, height, layers, threeTilesets().dump());
}

TEST(TiledMapFile, ReadsLayersOffsetsAndOrientationInSlicesAsWhole) {
    // Three kinds of layer in one map: plain numbers, an object group with no "data", and a list
    // that mixes the text "0" with numbers. The text must come out as the number 0.
    const auto document = *engine::Json::parse(
        mapText(3, 2, R"([{"data": [1, 2, 3, 4, 5, 6]}, {"type": "objectgroup"}, {"data": ["0", 88, 0, 0, 0, 177]}])"));
    TiledMapFileReader sliced(document, "world_map/full_map.json");
    int slices = 0;
    // readSlice returns true once the reading is done, so the count holds only the calls that left
    // work over.
    while (!sliced.readSlice(4)) {
        ++slices;
    }
    EXPECT_GE(slices, 2) << "twelve cells in slices of four take more than one slice";
    const auto whole = TiledMapFileReader::readAll(document, "world_map/full_map.json");
    // Pointers let the same checks run over both results, so a difference between sliced and whole
    // reading shows up as a failure in one of the two rounds.
    for (const auto* result : {&*sliced.result(), &whole}) {
        ASSERT_TRUE(result->ok()) << result->error();
        const TiledMapFile& file = *result->value();
        EXPECT_EQ(file.width, 3);
        EXPECT_EQ(file.height, 2);
        EXPECT_EQ(file.globalX, 0) << "an absent offset is 0";
        EXPECT_EQ(file.globalY, 3);
        EXPECT_EQ(file.orientation, TiledMapOrientation::ORTHOGONAL);
        ASSERT_EQ(file.layers.size(), 3u);
        EXPECT_EQ(*file.layers[0], (TiledLayer::Data{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(file.layers[1], nullptr) << "a layer without data has no tiles";
        EXPECT_EQ(*file.layers[2], (TiledLayer::Data{0, 88, 0, 0, 0, 177}));
    }
}

TEST(TiledMapFile, MalformedFilesFailNamingTheFileAndTheFault) {
    const std::string tilesets = threeTilesets().dump();
    // Each case pairs a document with a fragment its error must contain. Layers, cells and
    // tilesets are counted from 0 in the messages: in [1, -2] the bad value is cell 1, and of two
    // sets that both start at 5 the second is "tileset 1".
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"height": 1, "tilewidth": 100, "tileheight": 100})", "\"width\""},
        {mapText(0, 1, "[]"), "\"width\""},
        {mapText(2, 1, "[]"), "\"layers\""},
        {mapText(2, 1, R"([{"data": [1, 2, 3]}])"), "layer 0 must list 2 cells"},
        {mapText(2, 1, R"([{"data": [1, -2]}])"), "cell 1 of layer 0"},
        {mapText(2, 1, R"([{"data": [1, 2.5]}])"), "cell 1 of layer 0"},
        {mapText(2, 1, R"([{"data": [1, "sea"]}])"), "cell 1 of layer 0"},
        {R"({"width": 1, "height": 1, "tilewidth": 100, "tileheight": 100, "layers": [{"data": [0]}]})",
         "\"tilesets\""},
        {R"({"width": 1, "height": 1, "tilewidth": 100, "tileheight": 100, "layers": [{"data": [0]}],
             "tilesets": [{"firstgid": 5}, {"firstgid": 5}]})",
         "tileset 1"},
        {R"({"width": 1, "height": 1, "tilewidth": 100, "tileheight": 100, "globalX": "far", "layers": [{"data": [0]}],
             "tilesets": [{"firstgid": 1}]})",
         "\"globalX\""},
    };
    for (const auto& [text, fault] : cases) {
        const auto document = engine::Json::parse(text);
        // Every text here is valid JSON, so a failure further down comes from the map reader and
        // not from the parser.
        ASSERT_TRUE(document.ok()) << text;
        const auto result = TiledMapFileReader::readAll(*document, "world_map/broken.json");
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_NE(result.error().find("world_map/broken.json"), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(fault), std::string::npos) << result.error();
    }
}

TEST(Tile, NamesItsPictureAndTheSheetOfItsFolder) {
    // The sheet is the picture's folder with the folder's own name repeated: "A/B/c.png" lies on
    // "A/B/B". Only the last extension is dropped from the name, a picture without a folder has no
    // sheet, and ".png" keeps its whole name because nothing would be left.
    const struct {
        const char* image;
        const char* name;
        const char* sheet;
    } cases[] = {
        {"A/B/c.png", "c", "A/B/B"},
        {"Assets/map_terrain/ground_grass.png", "ground_grass", "Assets/map_terrain/map_terrain"},
        {"B/c.v2.png", "c.v2", "B/B"},
        {"c.png", "c", ""},
        {".png", ".png", ""},
    };
    for (const auto& [image, name, sheet] : cases) {
        const Tile tile(0, image);
        EXPECT_EQ(tile.getImageName(), name) << image;
        EXPECT_EQ(tile.getImagePath(), sheet) << image;
    }
}

TEST(Tileset, ReadsHolesOffsetsAndTerrainsAndFindsTheSetOfAGid) {
    const auto tilesets = *Tileset::convertFromJsonArray(threeTilesets());
    ASSERT_EQ(tilesets.size(), 3u);
    EXPECT_EQ(tilesets[0]->getTileAtIndex(1), nullptr) << "ids the file does not list are holes";
    EXPECT_EQ(tilesets[0]->getTileAtIndex(82)->getImageName(), "sea_01");
    EXPECT_EQ(tilesets[1]->get_tileOffset(), (engine::Point{3, -4}));
    EXPECT_EQ(tilesets[2]->getTileAtIndex(45)->getTerrain().size(), 4u);
    // An empty list of sets is refused, not read as a map without tiles.
    EXPECT_FALSE(Tileset::convertFromJsonArray(engine::Json::array()).has_value());

    TiledMapData grid(1, 1, 2);
    // A gid belongs to the last set whose first gid is not above it: 87 still falls in the set
    // from 1 and 88 starts the next. The last set has no upper end, so 5000 lands there. Gid 0 is
    // answered with the first set too, so finding a set does not mean that the cell has a tile.
    const struct {
        int gid;
        int firstGidOfSet;
    } cases[] = {{0, 1}, {1, 1}, {87, 1}, {88, 88}, {132, 88}, {133, 133}, {5000, 133}};
    for (const auto& [gid, firstGid] : cases) {
        const auto found = grid.getTilesetAtIndex(tilesets, gid, 1);
        ASSERT_NE(found, nullptr) << gid;
        EXPECT_EQ(found->get_firstGid(), firstGid) << gid;
    }
    const std::vector<std::shared_ptr<Tileset>> fromTen{
        Tileset::convertFromJSON(*engine::Json::parse(R"({"firstgid": 10})"))};
    EXPECT_EQ(grid.getTilesetAtIndex(fromTen, 8, 0), nullptr) << "a gid below every set belongs to none";
}

/// A grid over one layer of data and one layer without, resolved with costs that name their layer.
struct GridFixture : ::testing::Test {
    static constexpr int kCols = 6;
    static constexpr int kRows = 5;

    GridFixture() {
        // Cells are stored row by row, at column + row * kCols. Row 1 gets the special cases:
        // column 2 has gid 0, column 3 the sea (83 - 1 = local id 82), and columns 4 and 5 the
        // local ids 49 and 85, which the first set does not list.
        TiledLayer::Data ground(kCols * kRows, 1);
        ground[2 + 1 * kCols] = 0;
        ground[3 + 1 * kCols] = 83;
        ground[4 + 1 * kCols] = 50;
        ground[5 + 1 * kCols] = 86;
        layers = {std::make_shared<TiledLayer>(std::make_shared<TiledLayer::Data>(ground)),
                  std::make_shared<TiledLayer>()};
        tilesets = *Tileset::convertFromJsonArray(threeTilesets());
    }

    // Resolves the cells of a partition. The cost is 10 plus the layer, so a test can tell which
    // layer was passed, and only the sea tile, local id 82, is unwalkable.
    void resolve(TiledMapPartition partition) {
        grid.updateMapData(
            partition, layers, tilesets,
            [this](const Tile&, int layer) {
                // Counting the calls shows whether a cell is resolved a second time.
                ++costAsked;
                return 10 + layer;
            },
            [](const Tile& tile, int) { return tile.get_tileIndex() != 82; });
    }

    TiledMapData grid{kCols, kRows, 2};
    TiledMapData::Layers layers;
    TiledMapData::Tilesets tilesets;
    // Makes no view: these tests look at the cells' data and draw nothing.
    TileData::TileSpawner factory = [] { return std::shared_ptr<TiledTile>(); };
    int costAsked = 0;
};

TEST_F(GridFixture, CellsAreMadeInsideTheMapOnlyAndKeepTheirTiles) {
    // Radius 2 around (1, 1) spans -1 up to but not including 3, and the part on the map is
    // columns and rows 0 to 2.
    grid.setupLayerDataArrayByRadius(factory, 2, MapCoordinates{1, 1}, 2);
    EXPECT_TRUE(grid.hasCellAt(0, 0, 0));
    EXPECT_TRUE(grid.hasCellAt(1, 2, 2));
    EXPECT_FALSE(grid.hasCellAt(0, 3, 0)) << "the square ends radius positions after the centre, exclusive";
    EXPECT_FALSE(grid.hasCellAt(0, 0, 3));
    resolve(TiledMapPartition(0, 0, kCols, kRows));
    const auto resolved = grid.getTileDataAt(0, 1, 1);
    ASSERT_NE(resolved, nullptr);
    ASSERT_NE(resolved->get_tile(), nullptr);

    // This square spans 1 to 4 and overlaps the first one, so cell (1, 1) is asked for twice.
    grid.setupLayerDataArrayByRadius(factory, 2, MapCoordinates{3, 3}, 2);
    EXPECT_TRUE(grid.hasCellAt(0, 4, 4));
    EXPECT_EQ(grid.getTileDataAt(0, 1, 1), resolved) << "a made cell keeps its record";
    EXPECT_NE(grid.getTileDataAt(0, 1, 1)->get_tile(), nullptr);
    EXPECT_EQ(grid.getTileDataAt(0, 4, 4)->get_tile(), nullptr) << "new cells get no tile until resolved";
}

TEST_F(GridFixture, ResolutionGivesTilesCostsAndWalkabilityOnlyOnce) {
    grid.setupLayerDataArray(factory, 2, kCols, kRows);
    // The partition covers columns 1 to 4 of row 1 alone, which takes in the plain, empty, sea and
    // unlisted cells.
    resolve(TiledMapPartition(1, 1, 5, 2));
    EXPECT_EQ(grid.tileAt(0, 1, 1)->get_tileIndex(), 0);
    EXPECT_EQ(grid.tileAt(0, 2, 1), nullptr) << "gid 0 is no tile";
    EXPECT_EQ(grid.tileAt(0, 3, 1)->getImageName(), "sea_01");
    EXPECT_FALSE(grid.tileAt(0, 3, 1)->get_isWalkable());
    EXPECT_EQ(grid.tileAt(0, 3, 1)->get_tileCost(), 10);
    EXPECT_EQ(grid.tileAt(0, 4, 1), nullptr) << "a local id the set does not list is no tile";
    EXPECT_EQ(grid.tileAt(0, 5, 1), nullptr) << "the to-bounds lie outside the partition";
    EXPECT_EQ(grid.tileAt(0, 1, 2), nullptr);
    for (int col = 0; col < kCols; ++col) {
        EXPECT_EQ(grid.tileAt(1, col, 1), nullptr) << "a layer without data has no tiles";
    }
    const int asked = costAsked;
    resolve(TiledMapPartition(1, 1, 5, 2));
    EXPECT_EQ(costAsked, asked) << "resolved cells are skipped";
    resolve(TiledMapPartition(-3, -3, 100, 100));
    EXPECT_NE(grid.tileAt(0, 5, 4), nullptr) << "a partition past the edges covers the map's part of it";
    EXPECT_EQ(grid.getTileDataAt(0, 6, 0), nullptr);
}

TEST_F(GridFixture, AreaQueriesIncludeEveryBoundAndSkipPositionsOffTheMap) {
    grid.setupLayerDataArrayByRadius(factory, 1, MapCoordinates{0, 0}, 3);
    resolve(TiledMapPartition(0, 0, kCols, kRows));
    // Columns -2 to 1 and rows -1 to 2 are asked for, both ends included. The map's share is
    // columns 0 and 1 in rows 0 to 2, so the result starts at the first position on the map and
    // its indices are not those of the request.
    const auto rows = grid.getTilesDataAtArea(0, -2, 1, -1, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[2][1]->get_colIndex(), 1);
    EXPECT_EQ(rows[2][1]->get_rowIndex(), 2);
    const auto tiled = grid.getTiledCellsAtArea(0, 0, 2, 0, 1);
    EXPECT_EQ(tiled.size(), 5u) << "cell (2, 1) has no tile";
}

// The parent is held weakly, so a resident does not keep its cell alive.
struct Resident final : TileResident {
    void setTileParent(const std::shared_ptr<TileData>& cell) override { parent = cell; }
    std::weak_ptr<TileData> parent;
};
// A second type, so that the lookup by type has something to tell apart.
struct OtherResident final : TileResident {
    void setTileParent(const std::shared_ptr<TileData>&) override {}
};

TEST(TileData, ResidentsKeepArrivalOrderDuplicatesAndOnlyTheLiving) {
    auto cell = std::make_shared<TileData>(nullptr, 2, 1);
    auto first = std::make_shared<Resident>();
    auto other = std::make_shared<OtherResident>();
    cell->setResident(first);
    cell->setResident(other);
    // The same resident is added again and takes a second entry.
    cell->setResident(first);
    EXPECT_EQ(first->parent.lock(), cell);
    EXPECT_EQ(cell->getAllResidents().size(), 3u);
    EXPECT_EQ(cell->getResidentOfType<OtherResident>(), other);
    cell->removeResident(first);
    EXPECT_EQ(cell->getAllResidents().size(), 2u) << "one entry goes";
    EXPECT_EQ(first->parent.lock(), cell) << "the resident keeps its tile parent";
    // Removing a resident that was never added changes nothing.
    cell->removeResident(std::make_shared<Resident>());
    EXPECT_EQ(cell->getAllResidents().size(), 2u);
    // This was the last owner: the cell's own entry does not keep the resident alive.
    other.reset();
    EXPECT_FALSE(cell->hasResidentOfType<OtherResident>()) << "a resident that is gone is not listed";
    EXPECT_TRUE(cell->hasResidentOfType<Resident>());
}

} // namespace
} // namespace brazemire::tiled
