#pragma once

#include "pathfinder/Coordinate.h"

namespace brazemire::pathfinder {

/// One cell of a search: what the map said of it when the grid was built, and what the search has learnt.
struct Node : Coordinate {
    bool isWalkable = true;
    int movementCost = 1;
    /// Cost from the start, and that cost plus the estimate to the destination.
    double g = 0;
    double f = 0;
    /// The node this one was last improved from, as an index into the grid; -1 while it has none.
    int parent = -1;
};

} // namespace brazemire::pathfinder
