#pragma once

#include "map/Terrain.h"

#include <array>
#include <vector>

namespace brazemire::bake::map {

/// The global tile id of every cell of each of the map file's layers, row by row; 0 where a layer is empty.
using TileLayers = std::array<std::vector<int>, 4>;

/// Picks each cell's tiles from the terrain, so that shores, rivers, roads, ranges and forests join their
/// neighbours.
class TileChooser {
public:
    static TileLayers choose(const Terrain& terrain);
};

} // namespace brazemire::bake::map
