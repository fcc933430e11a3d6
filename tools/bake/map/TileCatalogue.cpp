/*
 * Ties the sides on which a river, shore, road, range or forest meets its like to a tile id, and
 * that id to a picture. buildEntries numbers many pictures by their place in a name array, while
 * river, shore and forestPart return those same numbers as literals, so the two halves have to be
 * changed together. Ids are counted per layer, and firstGid places them in the map's global
 * numbering. The table is built once, on the first call of entries, and shared from then on.
 */
#include "map/TileCatalogue.h"

#include <array>

namespace brazemire::bake::map {

namespace {

// How many ids each layer's tileset spans: the ranges the tile-cost table and the tile kinds speak of.
constexpr std::array<int, TileCatalogue::kLayerCount> kIdCounts = {87, 45, 104, 14};

// The side bits in the order the pictures are named.
const char* sidesName(int sides) {
    // The index is the sum of up 1, right 2, down 4 and left 8: 11 is 1 + 2 + 8, hence "new" for
    // north, east and west.
    static const std::array<const char*, 16> names = {"none", "n",  "e",  "ne",  "s",  "ns",  "es",  "nes",
                                                      "w",    "nw", "ew", "new", "sw", "nsw", "esw", "nesw"};
    return names[static_cast<std::size_t>(sides & 15)];
}

std::vector<TileEntry> buildEntries() {
    using T = TileCatalogue;
    std::vector<TileEntry> entries = {
        {T::kTerrainLayer, T::kGrass, "ground_grass", 0xff9ad06b},
        {T::kTerrainLayer, T::kSteppe, "ground_steppe", 0xffc9cf7a},
        {T::kTerrainLayer, T::kDesert, "ground_desert", 0xffecd597},
        {T::kTerrainLayer, T::kTundra, "ground_tundra", 0xffb9c7b0},
        {T::kTerrainLayer, T::kTropical, "ground_tropical", 0xff6fbf5a},
        {T::kTerrainLayer, T::kHighland, "ground_highland", 0xffb59c74},
    };
    // The place in this array plus 9 is the id that river returns: "river_es" stands at 3, so it
    // is tile 12, the answer to sides 6.
    const char* riverNames[] = {"river_ns",  "river_ew",  "river_ne",  "river_es",  "river_sw",  "river_nw",
                                "river_esw", "river_nsw", "river_new", "river_nes", "river_nesw"};
    for (int i = 0; i < 11; ++i) {
        entries.push_back({T::kTerrainLayer, 9 + i, riverNames[i], 0xff3f8fd0});
    }
    // Ids run on from 48 in this order: edges, corners, bends, strips, capes, the islet. A cape is
    // named by its one dry side, so water on sides 11 (up, right, left) gives 62, "shore_cape_s".
    const char* shoreNames[] = {"shore_n",       "shore_e",       "shore_s",        "shore_w",        "shore_ne",
                                "shore_es",      "shore_sw",      "shore_nw",       "shore_bend_ne",  "shore_bend_se",
                                "shore_bend_sw", "shore_bend_nw", "shore_strip_ns", "shore_strip_ew", "shore_cape_s",
                                "shore_cape_w",  "shore_cape_n",  "shore_cape_e",   "shore_islet"};
    for (int i = 0; i < 19; ++i) {
        entries.push_back({T::kTerrainLayer, 48 + i, shoreNames[i], i < 12 ? 0xfff1e2a6u : 0xffe8d48cu});
    }
    entries.push_back({T::kTerrainLayer, T::kSea, "sea_01", 0xff5ec4dc});
    entries.push_back({T::kTerrainLayer, T::kLake, "lake_01", 0xff4aa6d8});
    for (int sides = 0; sides < 16; ++sides) {
        entries.push_back({T::kObstacleLayer, T::mountain(sides),
                           sides == 0 ? "mountain_peak" : std::string("mountain_") + sidesName(sides), 0xff8a6f5a});
    }
    // Starts at 1 because road(0) gives 34, the id of road(5); an entry for 0 would put that id in
    // the table twice.
    for (int sides = 1; sides < 16; ++sides) {
        entries.push_back({T::kObstacleLayer, T::road(sides), std::string("road_") + sidesName(sides), 0xffd9483b});
    }
    struct Trees {
        const char* name;
        int tree;
        int forest;
        std::uint32_t colour;
    };
    const Trees kinds[] = {{"oak", T::kOakTree, T::kOakForest, 0xff4f8f3a},
                           {"coconut", T::kCoconutTree, T::kCoconutForest, 0xff2f9d6a},
                           {"pine", T::kPineTree, T::kPineForest, 0xff2e6b4a}};
    // Has to keep the order forestPart counts in, with "c" for the closed middle: "es" at 6 makes
    // the oak's id 47 + 6 = 53.
    const char* parts[] = {"c", "n", "e", "s", "w", "ne", "es", "sw", "nw"};
    for (const Trees& kind : kinds) {
        entries.push_back({T::kTreeLayer, kind.tree, std::string(kind.name) + "_tree_1", kind.colour});
        entries.push_back({T::kTreeLayer, kind.tree + 1, std::string(kind.name) + "_tree_2", kind.colour});
        for (int part = 0; part < 9; ++part) {
            entries.push_back(
                {T::kTreeLayer, kind.forest + part, std::string(kind.name) + "_forest_" + parts[part], kind.colour});
        }
    }
    return entries;
}

} // namespace

int TileCatalogue::river(int sides) {
    switch (sides & 15) {
    case 3:
        return 11;
    case 6:
        return 12;
    case 12:
        return 13;
    case 9:
        return 14;
    case 14:
        return 15;
    case 13:
        return 16;
    case 11:
        return 17;
    case 7:
        return 18;
    case 15:
        return 19;
    // A river with a single side is drawn straight through, so 2 and 8 share the tile of 10, and
    // 0, 1 and 4 share the upright tile of 5.
    case 2:
    case 8:
    case 10:
        return 10;
    default:
        return 9;
    }
}

int TileCatalogue::shore(int sides, int corner) {
    switch (sides & 15) {
    case 0:
        // Corners matter only when no side is wet, and the first one set wins: corner 6 (SE and
        // SW) gives 57.
        if (corner & 1)
            return 56;
        if (corner & 2)
            return 57;
        if (corner & 4)
            return 58;
        if (corner & 8)
            return 59;
        return -1;
    case 1:
        return 48;
    case 2:
        return 49;
    case 4:
        return 50;
    case 8:
        return 51;
    case 3:
        return 52;
    case 6:
        return 53;
    case 12:
        return 54;
    case 9:
        return 55;
    case 5:
        return 60;
    case 10:
        return 61;
    case 11:
        return 62;
    case 7:
        return 63;
    case 14:
        return 64;
    case 13:
        return 65;
    default:
        return 66;
    }
}

int TileCatalogue::forestPart(int openSides) {
    switch (openSides & 15) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 8:
        return 4;
    case 3:
        return 5;
    case 6:
        return 6;
    case 12:
        return 7;
    case 9:
        return 8;
    // Open on two opposite sides or on three or more: no forest picture fits, and treeTile falls
    // back to a lone tree.
    default:
        return -1;
    }
}

const std::vector<TileEntry>& TileCatalogue::entries() {
    static const std::vector<TileEntry> all = buildEntries();
    return all;
}

int TileCatalogue::firstGid(int layer) {
    // Starts at 1 since 0 marks an empty cell in the layers. With the counts above, the layers
    // begin at 1, 88, 133 and 237, so raising one count moves the global ids of the layers after
    // it.
    int gid = 1;
    for (int l = 0; l < layer; ++l) {
        gid += kIdCounts[static_cast<std::size_t>(l)];
    }
    return gid;
}

int TileCatalogue::idCount(int layer) {
    return kIdCounts[static_cast<std::size_t>(layer)];
}

} // namespace brazemire::bake::map
