/*
 * Classifies a map tile from its layer and its index, and names the resulting kinds for EnumUtil.
 * The layer picks one of two range tables, and an index outside the chosen table falls through to
 * land. No state is kept, so the same pair gives the same kind and the lookup can run at compile
 * time.
 */
#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The kind of a world-map tile, told by its index on the ground or the tree layer.
enum class WorldTileType {
    SEA_TILE,
    COAST_TILE,
    RIVER_TILE,
    LAND_TILE,
    OAK_TREE,
    OAK_FOREST,
    COCONUT_TREE,
    COCONUT_FOREST,
    PINE_TREE,
    PINE_FOREST
};

template <>
struct EnumNames<WorldTileType> {
    static constexpr std::array<std::string_view, 10> names{"SEA_TILE",  "COAST_TILE", "RIVER_TILE",   "LAND_TILE",
                                                            "OAK_TREE",  "OAK_FOREST", "COCONUT_TREE", "COCONUT_FOREST",
                                                            "PINE_TREE", "PINE_FOREST"};
};

/// Which kind a tile index stands for on its layer; everything the ground and tree layers do not list is land.
class WorldTileTypeUtil {
public:
    static constexpr int kGroundLayer = 0;
    static constexpr int kTreeLayer = 2;

    // The same index means different things by layer: 50 is COAST_TILE on layer 0 and OAK_FOREST
    // on layer 2. On the tree layer LAND_TILE only says that no tree is listed, so it does not
    // tell whether the ground below is sea or river.
    static constexpr WorldTileType fromTile(int layer, int index) {
        if (layer == kGroundLayer) {
            return groundTile(index);
        }
        if (layer == kTreeLayer) {
            return treeTile(index);
        }
        return WorldTileType::LAND_TILE;
    }

private:
    // Both ends are included.
    static constexpr bool within(int index, int first, int last) { return index >= first && index <= last; }

    static constexpr WorldTileType groundTile(int index) {
        if (within(index, 82, 83)) {
            return WorldTileType::SEA_TILE;
        }
        if (within(index, 48, 59)) {
            return WorldTileType::COAST_TILE;
        }
        if (within(index, 9, 19) || index == 72 || index == 73) {
            return WorldTileType::RIVER_TILE;
        }
        return WorldTileType::LAND_TILE;
    }

    // The ranges do not overlap and together cover 45 to 103. Both forests are split: 97 is
    // COCONUT_FOREST although it lies beyond the first pine range, and 101 is PINE_FOREST.
    static constexpr WorldTileType treeTile(int index) {
        if (within(index, 45, 46)) {
            return WorldTileType::OAK_TREE;
        }
        if (within(index, 47, 55)) {
            return WorldTileType::OAK_FOREST;
        }
        if (within(index, 56, 57)) {
            return WorldTileType::COCONUT_TREE;
        }
        if (within(index, 58, 75) || within(index, 96, 99)) {
            return WorldTileType::COCONUT_FOREST;
        }
        if (within(index, 76, 77)) {
            return WorldTileType::PINE_TREE;
        }
        if (within(index, 78, 95) || within(index, 100, 103)) {
            return WorldTileType::PINE_FOREST;
        }
        return WorldTileType::LAND_TILE;
    }
};

} // namespace brazemire
