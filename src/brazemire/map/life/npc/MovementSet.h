#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/MovementDirection.h"

#include <vector>

namespace brazemire {

class NPCPath;

/// The two ends of a leg to be searched: columns and rows of its first and last cells.
struct StartEndPath {
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
};

/// One leg of a travelling character's route: its first cell, one direction a step, and its last cell.
class MovementSet {
public:
    MovementSet() = default;
    explicit MovementSet(const NPCPath& path);

    void setMovementArray(std::vector<MovementDirection> directions, MapCoordinate start, MapCoordinate end);
    /// The steps between consecutive cells of the list, from its first cell to its last.
    void setMovementArrayFromCoordinates(const std::vector<MapCoordinate>& cells);

    static MovementDirection getMovementDirection(MapCoordinate from, MapCoordinate to);
    static std::vector<MovementDirection> convertCoordinateToMovement(const std::vector<MapCoordinate>& cells);

    MapCoordinate getStartCoordinate() const { return _startCoordinate; }
    MapCoordinate getEndCoordinate() const { return _endCoordinate; }
    const std::vector<MovementDirection>& getMovementArray() const { return _movementArray; }
    /// Whether walking the steps from the first cell ends on the last one, so the leg leads where it says.
    bool leadsToItsEnd() const;

private:
    MapCoordinate _startCoordinate;
    std::vector<MovementDirection> _movementArray;
    MapCoordinate _endCoordinate;
};

} // namespace brazemire
