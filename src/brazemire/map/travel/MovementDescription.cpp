/*
 * Turns two cells into a direction and a distance for each axis, working the axes out
 * independently.
 */
#include "brazemire/map/travel/MovementDescription.h"

#include <cstdlib>

namespace brazemire {

// Rows grow downwards, so a larger target row means DOWN. From (3, 7) to (5, 4) gives RIGHT by 2
// and UP by 3; equal columns or rows give STAY and 0.
MovementDescription MovementDescription::between(int fromCol, int fromRow, int toCol, int toRow) {
    MovementDescription description;
    description.horizontalDirection = toCol > fromCol   ? MovementDirection::RIGHT
                                      : toCol < fromCol ? MovementDirection::LEFT
                                                        : MovementDirection::STAY;
    description.verticalDirection = toRow > fromRow   ? MovementDirection::DOWN
                                    : toRow < fromRow ? MovementDirection::UP
                                                      : MovementDirection::STAY;
    description.horizontalDistance = std::abs(toCol - fromCol);
    description.verticalDistance = std::abs(toRow - fromRow);
    return description;
}

} // namespace brazemire
