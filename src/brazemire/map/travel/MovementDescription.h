#pragma once

#include "brazemire/enums/MovementDirection.h"

namespace brazemire {

/// Which way a journey goes and how far, in cells, from the cell it starts on to its target; the map is drawn
/// that much further back so the way behind the vehicle stays on screen.
struct MovementDescription {
    MovementDirection horizontalDirection = MovementDirection::STAY;
    MovementDirection verticalDirection = MovementDirection::STAY;
    int horizontalDistance = 0;
    int verticalDistance = 0;

    static MovementDescription between(int fromCol, int fromRow, int toCol, int toRow);
};

} // namespace brazemire
