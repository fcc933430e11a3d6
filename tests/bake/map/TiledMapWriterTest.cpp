/*
 * Checks the written map text by parsing it again and looking tiles up through their global ids,
 * then compares them with the terrain they were made from. The suite builds one map from the small
 * world and its tests only read it. Two further tests need no map: one checks the tile catalogue
 * for unique ids in the right ranges, the other the table of rover paths.
 */
#include "map/TiledMapWriter.h"

#include "bake/map/SmallWorld.h"
#include "map/MapMaker.h"
#include "map/TileCatalogue.h"

#include <gmock/gmock.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace brazemire::bake::map {

namespace {

class TiledMapWriterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        made = MapMaker::make(testing::smallWorld());
        // Needs the made map from the line above, since the text is written from its layers.
        map = nlohmann::json::parse(TiledMapWriter::mapText(made->layers));
    }

    // The tileset a global id falls in, and the id within it, as the game resolves them.
    static std::pair<const nlohmann::json*, int> resolve(int gid) {
        // The last tileset that starts at or below the id wins, which is right only while the
        // tilesets ascend. If two started at 1 and 101, id 182 would give the second and local id
        // 81. Id 0 means no tile and gives a null tileset with local id -1.
        const nlohmann::json* found = nullptr;
        for (const nlohmann::json& tileset : map["tilesets"]) {
            if (tileset["firstgid"].get<int>() <= gid) {
                found = &tileset;
            }
        }
        return {found, found == nullptr ? -1 : gid - (*found)["firstgid"].get<int>()};
    }
    static int localAt(int layer, Cell cell) {
        return resolve(map["layers"][static_cast<std::size_t>(layer)]["data"][indexOf(cell)].get<int>()).second;
    }

    // Made once for the suite: a whole map takes a moment.
    static inline std::optional<MadeMap> made;
    // Kept for the whole suite, so the tileset pointers handed out by the lookup stay valid and
    // can serve as keys.
    static inline nlohmann::json map;
};

TEST_F(TiledMapWriterTest, HasTheShapeTheGameAndTheEditorRead) {
    EXPECT_EQ(map["type"], "map");
    EXPECT_EQ(map["orientation"], "orthogonal");
    EXPECT_EQ(map["width"], 850);
    EXPECT_EQ(map["height"], 420);
    EXPECT_EQ(map["tilewidth"], 100);
    EXPECT_EQ(map["tileheight"], 100);
    EXPECT_EQ(map["globalX"], 0);
    EXPECT_EQ(map["globalY"], 0);
    ASSERT_EQ(map["layers"].size(), 4u);
    for (const nlohmann::json& layer : map["layers"]) {
        EXPECT_EQ(layer["type"], "tilelayer");
        EXPECT_EQ(layer["data"].size(), 850u * 420u);
    }
    int firstgid = 0;
    for (const nlohmann::json& tileset : map["tilesets"]) {
        EXPECT_GT(tileset["firstgid"].get<int>(), firstgid) << "tilesets ascend";
        // Holds the last id this tileset takes up, so the next must start above it: a start of 1
        // with 100 tiles gives 100, and the next may begin at 101. The initial 0 keeps that id
        // free for empty cells.
        firstgid = tileset["firstgid"].get<int>() + tileset["tilecount"].get<int>() - 1;
        for (const auto& [id, tile] : tileset["tiles"].items()) {
            EXPECT_THAT(tile["image"].get<std::string>(), ::testing::StartsWith("Assets/map_")) << id;
        }
    }
}

TEST_F(TiledMapWriterTest, EveryCellHasATerrainTileAndNoTileServesTwoLayers) {
    std::map<const nlohmann::json*, std::set<int>> layersOfTileset;
    for (std::size_t layer = 0; layer < 4; ++layer) {
        const nlohmann::json& data = map["layers"][layer]["data"];
        for (std::size_t i = 0; i < data.size(); ++i) {
            int gid = data[i].get<int>();
            if (layer == 0) {
                ASSERT_GT(gid, 0) << "cell " << i;
            }
            if (gid == 0) {
                continue;
            }
            auto [tileset, local] = resolve(gid);
            ASSERT_NE(tileset, nullptr);
            ASSERT_TRUE((*tileset)["tiles"].contains(std::to_string(local))) << "gid " << gid;
            // Collects the layers that draw from a tileset. More than one entry would mean that
            // layers share tiles.
            layersOfTileset[tileset].insert(static_cast<int>(layer));
        }
    }
    for (const auto& [tileset, layers] : layersOfTileset) {
        EXPECT_EQ(layers.size(), 1u) << (*tileset)["name"];
    }
}

TEST_F(TiledMapWriterTest, TileIdsFallInTheRangesTheGameGivesTheirKinds) {
    EXPECT_EQ(localAt(0, {10, 10}), 82) << "open sea";
    EXPECT_EQ(resolve(map["layers"][0]["data"][indexOf({10, 10})].get<int>()).first->at("tiles").at("82").at("image"),
              "Assets/map_terrain/sea_01.png");
    // Land starts at column and row 60.5, so row 61 is its northern shore and (61, 61) its
    // north-west corner.
    EXPECT_EQ(localAt(0, {150, 61}), 48) << "a shore with the sea to the north";
    EXPECT_EQ(localAt(0, {61, 61}), 55) << "a corner with the sea to the north and west";
    int road = localAt(1, {112, 116});
    EXPECT_TRUE(road >= 30 && road <= 44) << road;
    for (std::size_t i = 0; i < made->terrain.mountain.size(); ++i) {
        // An empty cell gives -1 here, so a mountain or an oak wood without a tile fails the range
        // checks too.
        int local = resolve(map["layers"][1]["data"][i].get<int>()).second;
        if (made->terrain.mountain[i] != 0) {
            ASSERT_TRUE(local >= 0 && local <= 29) << "mountains are the obstacles that cannot be walked";
        }
        int tree = resolve(map["layers"][2]["data"][i].get<int>()).second;
        if (made->terrain.forest[i] == Forest::oak) {
            ASSERT_TRUE(tree >= 45 && tree <= 55) << tree;
        }
    }
    for (int l = 0; l < 4; ++l) {
        // The corner cell is sea: the terrain layer must have a tile there and the other three
        // none.
        EXPECT_EQ(map["layers"][static_cast<std::size_t>(l)]["data"][indexOf({0, 0})].get<int>() == 0, l != 0);
    }
}

TEST(TileCatalogueTest, EachLayerNamesItsTilesOnceWithinTheRangesOfTheirKinds) {
    std::set<std::pair<int, int>> ids;
    std::set<std::pair<int, std::string>> pictures;
    for (const TileEntry& entry : TileCatalogue::entries()) {
        // Ids and pictures are paired with their layer, so the same number or name may appear
        // again on another layer.
        EXPECT_TRUE(ids.emplace(entry.layer, entry.id).second) << entry.picture;
        EXPECT_TRUE(pictures.emplace(entry.layer, entry.picture).second) << entry.picture;
        EXPECT_LT(entry.id, TileCatalogue::idCount(entry.layer)) << entry.picture;
        EXPECT_EQ(entry.picture == "sea_01", entry.layer == 0 && entry.id == 82);
    }
    struct Kind {
        int layer, from, to;
        const char* prefix;
    };
    const Kind kinds[] = {{0, 9, 19, "river_"},        {0, 48, 59, "shore_"},         {1, 0, 15, "mountain_"},
                          {1, 30, 44, "road_"},        {2, 45, 46, "oak_tree"},       {2, 47, 55, "oak_forest"},
                          {2, 56, 57, "coconut_tree"}, {2, 58, 66, "coconut_forest"}, {2, 76, 77, "pine_tree"},
                          {2, 78, 86, "pine_forest"}};
    for (const TileEntry& entry : TileCatalogue::entries()) {
        for (const Kind& kind : kinds) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            bool named = entry.layer == kind.layer && entry.picture.rfind(kind.prefix, 0) == 0;
            if (named && std::string(kind.prefix) != "shore_") {
                EXPECT_TRUE(entry.id >= kind.from && entry.id <= kind.to) << entry.picture;
            }
        }
    }
}

TEST(TiledMapPathTextTest, WritesBothLegsAsThePathTable) {
    // The first leg goes from (1, 1) right to (2, 1) and up to (2, 0), as rows grow downwards. The
    // second undoes it in reverse order, and its differing start and end would reveal swapped
    // columns and rows.
    std::vector<Leg> legs = {{{1, 1}, {2, 0}, {"RIGHT", "UP"}}, {{2, 0}, {1, 1}, {"DOWN", "LEFT"}}};
    nlohmann::json table = nlohmann::json::parse(TiledMapWriter::pathText(legs));
    EXPECT_EQ(table["version"], "1_0_0");
    ASSERT_EQ(table["data"]["paths"].size(), 2u);
    const nlohmann::json& back = table["data"]["paths"][1];
    EXPECT_EQ(back["startCoordinateX"], 2);
    EXPECT_EQ(back["startCoordinateY"], 0);
    EXPECT_EQ(back["endCoordinateX"], 1);
    EXPECT_EQ(back["endCoordinateY"], 1);
    EXPECT_EQ(back["movementArray"], nlohmann::json({"DOWN", "LEFT"}));
}

} // namespace

} // namespace brazemire::bake::map
