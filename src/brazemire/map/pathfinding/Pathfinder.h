#pragma once

#include "pathfinder/Pathfinder.h"

#include <optional>
#include <vector>

namespace brazemire {

/// The world map's search: four- or eight-way A* over a window of cells, once per search object.
///
/// In cost mode a step multiplies the cost so far by the cost of the cell entered and then adds the step, so
/// the stored routes of the roving characters keep the shape they were made with. A node already taken is
/// improved in place but never taken again, unless the improvement would make it its own ancestor: in cost
/// mode a cell that costs nothing can make a node already taken look cheaper through its own descendant, and
/// following such parents back would never reach the start. Equally cheap open nodes are taken in the order
/// they were reached.
class Pathfinder final : public pathfinder::Pathfinder {
public:
    using pathfinder::Pathfinder::Pathfinder;

    /// The cells from the start to the destination, both included, or none: when either end is outside the
    /// window or not walkable (asked of the map now), when they are the same cell, when the destination
    /// cannot be reached inside the window, or when the time-out passes.
    std::optional<std::vector<pathfinder::Coordinate>>
    createPathfinderPath(pathfinder::Coordinate start, pathfinder::Coordinate destination,
                         pathfinder::EHeuristic estimate = pathfinder::EHeuristic::PRODUCT,
                         bool isDiagonalAllowed = true, bool isLiveWalkability = false, bool isCostMode = false);

private:
    enum class State : unsigned char { Unseen, Open, Closed };
    struct OpenEntry {
        double f;
        std::uint64_t order;
        int node;
    };

    bool searchPath(pathfinder::EHeuristic kind, bool isDiagonalAllowed, bool isLiveWalkability, bool isCostMode);
    void reach(int node, int from, double g, double f);
    std::optional<int> takeCheapestOpen();
    bool isAncestor(int node, int of) const;
    std::optional<std::vector<pathfinder::Coordinate>> buildPath() const;

    std::vector<State> _states;
    /// The open list as a heap; an entry whose node has since been improved or taken is stale and skipped.
    std::vector<OpenEntry> _openList;
    std::uint64_t _reachedCount = 0;
};

} // namespace brazemire
