#pragma once

#include "map/CellRaster.h"
#include "map/MapGeometry.h"

#include <cstdint>
#include <vector>

namespace brazemire::bake::map {

/// The ground of a land cell, which sets its colour and what grows on it.
enum class Ground : std::uint8_t { grass, steppe, desert, tundra, tropical, highland };

/// The trees that stand on a cell, if any.
enum class Forest : std::uint8_t { none, oak, pine, coconut };

/// What the map knows of every cell before it picks tiles: water, rivers, mountains, roads, ground and trees.
struct Terrain {
    CellMask water = CellRaster::empty();
    CellMask lake = CellRaster::empty();
    CellMask river = CellRaster::empty();
    CellMask mountain = CellRaster::empty();
    CellMask road = CellRaster::empty();
    std::vector<Ground> ground = std::vector<Ground>(static_cast<std::size_t>(kColumns) * kRows, Ground::grass);
    std::vector<Forest> forest = std::vector<Forest>(static_cast<std::size_t>(kColumns) * kRows, Forest::none);

    bool isWater(Cell cell) const { return water[indexOf(cell)] != 0; }
    /// Mountains are the only cells a traveller cannot enter; ships cross the water.
    bool isWalkable(Cell cell) const { return mountain[indexOf(cell)] == 0; }
};

} // namespace brazemire::bake::map
