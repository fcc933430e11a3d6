/*
 * Changes row or col by one on its own copy of the coordinate. It knows no map size, so a step
 * from the grid's edge gives a cell outside it.
 */
#include "brazemire/tools/MovementDirectionUtils.h"

namespace brazemire {

MapCoordinate MovementDirectionUtils::moveCoordinateByDirection(MapCoordinate coordinate, MovementDirection direction) {
    switch (direction) {
    case MovementDirection::STAY:
        break;
    case MovementDirection::UP:
        --coordinate.row;
        break;
    case MovementDirection::RIGHT:
        ++coordinate.col;
        break;
    case MovementDirection::DOWN:
        ++coordinate.row;
        break;
    case MovementDirection::LEFT:
        --coordinate.col;
        break;
    }
    return coordinate;
}

} // namespace brazemire
