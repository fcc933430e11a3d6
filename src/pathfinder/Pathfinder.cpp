/*
 * Copies a map into a flat array of nodes and supplies the cost estimates and the ordering by f
 * that a subclass's search loop builds on. Later calls read the copied nodes, not the map.
 */
#include "pathfinder/Pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brazemire::pathfinder {
namespace {

constexpr int kStraightStep = 10;
constexpr int kDiagonalStep = 14;
/// PRODUCT nudges the estimate towards the straight line from the start by this much per unit of cross product.
constexpr double kCrossProductWeight = 0.01;

} // namespace

Pathfinder::Pathfinder(const IMap& map, std::int64_t timeOutMilliseconds) {
    configure(map, timeOutMilliseconds);
}

void Pathfinder::configure(const IMap& map, std::int64_t timeOutMilliseconds) {
    _map = &map;
    _timeOutDuration = timeOutMilliseconds;
    _cols = std::max(0, map.cols());
    _rows = std::max(0, map.rows());
    // Assigning fresh nodes also wipes g, f and parent from any earlier search. The sizes were
    // raised to at least 0 above, since a negative one would turn huge in the cast.
    _nodes.assign(static_cast<std::size_t>(_cols) * static_cast<std::size_t>(_rows), Node{});
    for (int col = 0; col < _cols; ++col) {
        for (int row = 0; row < _rows; ++row) {
            Node& node = nodeAt(col, row);
            node.x = col;
            node.y = row;
            node.isWalkable = map.isWalkable(col, row);
            node.movementCost = map.getMovementCost(col, row);
        }
    }
}

int Pathfinder::_sort(const Node& a, const Node& b) {
    if (a.f > b.f) {
        return 1;
    }
    return a.f < b.f ? -1 : 0;
}

// _destNode must index a real node before this is called, and _startNode too for PRODUCT.
double Pathfinder::heuristic(EHeuristic kind, const Node& node) const {
    const Node& dest = _nodes[static_cast<std::size_t>(_destNode)];
    const int dx = std::abs(node.x - dest.x);
    const int dy = std::abs(node.y - dest.y);
    const int shorter = std::min(dx, dy);
    // Diagonal steps cover the shorter distance and straight ones the rest: dx 3 and dy 4 give 10
    // * 1 + 14 * 3 = 52, against 50 for EUCLIDIAN and 70 for MANHATTAN.
    const int diagonal = kStraightStep * (dx + dy - 2 * shorter) + kDiagonalStep * shorter;
    switch (kind) {
    case EHeuristic::DIAGONAL:
        return diagonal;
    case EHeuristic::PRODUCT: {
        const Node& start = _nodes[static_cast<std::size_t>(_startNode)];
        const int sx = std::abs(start.x - dest.x);
        const int sy = std::abs(start.y - dest.y);
        // Zero on the line from start to destination. From (0,0) to (4,2), node (2,1) gives 0,
        // while (2,0) gives 4 and adds 0.04.
        const double cross = std::abs(static_cast<double>(dx) * sy - static_cast<double>(sx) * dy);
        return diagonal + kCrossProductWeight * cross;
    }
    case EHeuristic::EUCLIDIAN:
        return kStraightStep * std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    case EHeuristic::MANHATTAN:
        return kStraightStep * (dx + dy);
    }
    return 0;
}

} // namespace brazemire::pathfinder
