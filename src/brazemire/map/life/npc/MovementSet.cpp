/*
 * Holds one leg of a route as a start cell, a list of steps and an end cell, filled from a stored
 * path or from a list of cells. The ends are kept apart from the steps, so the two can disagree,
 * and walking the steps checks them.
 */
#include "brazemire/map/life/npc/MovementSet.h"

#include "brazemire/data/records/NPCPath.h"
#include "brazemire/tools/MovementDirectionUtils.h"

namespace brazemire {

MovementSet::MovementSet(const NPCPath& path) {
    setMovementArray(path.getMovementArray(), path.getStartCoordinate(), path.getEndCoordinate());
}

void MovementSet::setMovementArray(std::vector<MovementDirection> directions, MapCoordinate start, MapCoordinate end) {
    _movementArray = std::move(directions);
    _startCoordinate = start;
    _endCoordinate = end;
}

void MovementSet::setMovementArrayFromCoordinates(const std::vector<MapCoordinate>& cells) {
    if (cells.empty()) {
        setMovementArray({}, MapCoordinate{}, MapCoordinate{});
        return;
    }
    setMovementArray(convertCoordinateToMovement(cells), cells.front(), cells.back());
}

MovementDirection MovementSet::getMovementDirection(MapCoordinate from, MapCoordinate to) {
    return MovementDirectionUtil::between(from, to);
}

std::vector<MovementDirection> MovementSet::convertCoordinateToMovement(const std::vector<MapCoordinate>& cells) {
    std::vector<MovementDirection> directions;
    // Starting at 1 pairs each cell with the one before it: four cells give three steps, and one
    // cell or none gives no steps.
    for (std::size_t index = 1; index < cells.size(); ++index) {
        directions.push_back(getMovementDirection(cells[index - 1], cells[index]));
    }
    return directions;
}

// An empty leg with equal ends passes, so a caller that needs movement must check for steps as
// well.
bool MovementSet::leadsToItsEnd() const {
    MapCoordinate walked = _startCoordinate;
    for (const auto direction : _movementArray) {
        walked = MovementDirectionUtils::moveCoordinateByDirection(walked, direction);
    }
    return walked.col == _endCoordinate.col && walked.row == _endCoordinate.row;
}

} // namespace brazemire
