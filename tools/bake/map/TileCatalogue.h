#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brazemire::bake::map {

/// One tile of the map's tilesets: the layer it belongs to, its id within that layer's tileset, the picture
/// the terrain sheets draw for it and the colour it has on the contact sheet.
struct TileEntry {
    int layer = 0;
    int id = 0;
    std::string picture;
    std::uint32_t colour = 0;
};

/// The tiles the map is built of and the ids the game knows them by. Each layer has a tileset of its own, so
/// no tile appears on two layers. Sides are counted up, right, down, left as the bits 1, 2, 4 and 8.
class TileCatalogue {
public:
    static constexpr int kTerrainLayer = 0;
    static constexpr int kObstacleLayer = 1;
    static constexpr int kTreeLayer = 2;
    static constexpr int kLocationLayer = 3;
    static constexpr int kLayerCount = 4;

    // Terrain: ground by climate, rivers by the sides they flow out of, shores by the sides the water lies on.
    static constexpr int kGrass = 0, kSteppe = 1, kDesert = 2, kTundra = 3, kTropical = 4, kHighland = 5;
    static constexpr int kSea = 82, kLake = 83;

    static int river(int sides);
    /// The shore of a land cell with water on `sides`, or inside a bend when only `corner` (NE 1, SE 2, SW 4,
    /// NW 8) touches water; -1 when no water touches it.
    static int shore(int sides, int corner);
    /// Mountains by the sides on which the range goes on.
    static int mountain(int sides) { return sides; }
    /// Roads by the sides they lead out of; a road leads somewhere, so at least one side is set.
    static int road(int sides) { return 29 + (sides == 0 ? 5 : sides); }

    static constexpr int kOakTree = 45, kOakForest = 47;
    static constexpr int kCoconutTree = 56, kCoconutForest = 58;
    static constexpr int kPineTree = 76, kPineForest = 78;
    /// A forest's tile by the sides on which the forest ends; -1 where a lone tree suits better.
    static int forestPart(int openSides);

    /// Every tile of every layer, by layer and then id.
    static const std::vector<TileEntry>& entries();
    /// The tilesets' first global ids, by layer; a tile's global id is its layer's first id plus its own.
    static int firstGid(int layer);
    /// The number of ids each layer's tileset spans.
    static int idCount(int layer);
};

} // namespace brazemire::bake::map
