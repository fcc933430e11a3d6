#pragma once

#include "map/GeoShapes.h"

#include <cstdint>
#include <vector>

namespace brazemire::bake::map {

/// A yes-or-no value for every cell of the map, stored row by row.
using CellMask = std::vector<std::uint8_t>;

/// Draws shapes in degrees onto the map's cells.
class CellRaster {
public:
    /// A mask with every cell clear.
    static CellMask empty();

    /// Sets the cells whose centres lie inside the polygons. A polygon too small to hold any centre still sets
    /// the cell under its middle when it covers a good part of a cell, so that islands do not vanish.
    static void fill(const std::vector<GeoPolygon>& polygons, CellMask& mask);

    /// Sets the cells a line passes through, joined side by side so that the line can be followed from cell
    /// to cell in the four directions of travel.
    static void trace(const GeoLine& line, CellMask& mask);
};

} // namespace brazemire::bake::map
