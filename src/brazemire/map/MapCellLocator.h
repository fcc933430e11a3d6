#pragma once

#include "engine/Geometry.h"

#include <optional>

namespace brazemire {

/// What a screen that shows the world's cells tells a hand that wants to press one: where the cell's centre
/// lies in the screen's layout. The world map's controller answers it.
class MapCellLocator {
public:
    virtual ~MapCellLocator() = default;

    /// The centre of a cell in the layout's design units, or none for a cell the map does not have.
    virtual std::optional<engine::Point> cellCentre(int column, int row) const = 0;
};

} // namespace brazemire
