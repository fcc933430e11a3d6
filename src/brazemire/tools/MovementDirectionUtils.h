#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/MovementDirection.h"

namespace brazemire {

/// Steps on the world map's grid.
class MovementDirectionUtils {
public:
    /// The cell one step from `coordinate` in `direction`: up lowers the row, right raises the column.
    static MapCoordinate moveCoordinateByDirection(MapCoordinate coordinate, MovementDirection direction);
};

} // namespace brazemire
