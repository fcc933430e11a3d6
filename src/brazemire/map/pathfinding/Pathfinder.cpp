/*
 * Finds a path by A* over the base class's nodes. createPathfinderPath checks the ends and resets
 * the search state, searchPath takes the cheapest open node again and again and reaches its
 * neighbours, and buildPath follows the parent links back from the destination. The node states,
 * the heap and the parent links must agree throughout: a node is expanded at most once, and its
 * parent chain must lead to the start.
 */
#include "brazemire/map/pathfinding/Pathfinder.h"

#include <algorithm>
#include <chrono>

namespace brazemire {
namespace {

// The diagonal step approximates 10 times the square root of 2, which keeps the steps whole
// numbers.
constexpr int kStraightStep = 10;
constexpr int kDiagonalStep = 14;

/// The heap keeps its cheapest entry on top; ties go to the one reached first.
bool comesLater(const auto& a, const auto& b) {
    if (a.f != b.f) {
        return a.f > b.f;
    }
    return a.order > b.order;
}

} // namespace

std::optional<std::vector<pathfinder::Coordinate>>
Pathfinder::createPathfinderPath(pathfinder::Coordinate start, pathfinder::Coordinate destination,
                                 pathfinder::EHeuristic estimate, bool isDiagonalAllowed, bool isLiveWalkability,
                                 bool isCostMode) {
    if (_map == nullptr || !isInside(start) || !isInside(destination)) {
        return std::nullopt;
    }
    // The ends are asked of the map itself, even when the search below relies on the walkability
    // stored in the nodes.
    if (!_map->isWalkable(start.x, start.y) || !_map->isWalkable(destination.x, destination.y) ||
        start.isEqualTo(destination)) {
        return std::nullopt;
    }
    _states.assign(_nodes.size(), State::Unseen);
    _openList.clear();
    _reachedCount = 0;
    _isCompleted = false;
    _startNode = indexOf(start.x, start.y);
    _destNode = indexOf(destination.x, destination.y);
    pathfinder::Node& first = _nodes[static_cast<std::size_t>(_startNode)];
    // In cost mode the start's own cost seeds the product, so it influences every later step of
    // the path.
    first.g = isCostMode ? first.movementCost : 0;
    first.f = heuristic(estimate, first);
    // The -1 ends every walk along parent links, in isAncestor as in buildPath.
    first.parent = -1;
    if (!searchPath(estimate, isDiagonalAllowed, isLiveWalkability, isCostMode)) {
        return std::nullopt;
    }
    return buildPath();
}

bool Pathfinder::searchPath(pathfinder::EHeuristic kind, bool isDiagonalAllowed, bool isLiveWalkability,
                            bool isCostMode) {
    // A steady clock keeps the time-out unaffected by changes to the system time.
    const auto startedAt = std::chrono::steady_clock::now();
    int current = _startNode;
    _states[static_cast<std::size_t>(current)] = State::Open;
    while (!_isCompleted) {
        const pathfinder::Node here = _nodes[static_cast<std::size_t>(current)];
        const int fromRow = std::max(0, here.y - 1);
        const int toRow = std::min(_rows - 1, here.y + 1);
        const int fromCol = std::max(0, here.x - 1);
        const int toCol = std::min(_cols - 1, here.x + 1);
        for (int row = fromRow; row <= toRow; ++row) {
            for (int col = fromCol; col <= toCol; ++col) {
                const int neighbour = indexOf(col, row);
                pathfinder::Node& next = _nodes[static_cast<std::size_t>(neighbour)];
                const bool walkable = isLiveWalkability ? _map->isWalkable(col, row) : next.isWalkable;
                if (neighbour == current || !walkable) {
                    continue;
                }
                const bool straight = col == here.x || row == here.y;
                if (!straight && !isDiagonalAllowed) {
                    continue;
                }
                const int step = straight ? kStraightStep : kDiagonalStep;
                // With 20 so far, a straight step onto a cell of cost 3 gives 20 * 3 + 10 = 70 in
                // cost mode and 30 otherwise. Onto a cell of cost 0 it gives 10, so the total can
                // fall along a path.
                const double g = isCostMode ? here.g * next.movementCost + step : here.g + step;
                const double f = g + heuristic(kind, next);
                const State state = _states[static_cast<std::size_t>(neighbour)];
                // Only a closed node needs the ancestor test, because open nodes have not been
                // expanded and so are nobody's parent. Without it a falling cost could link a node
                // to its own descendant and close a loop.
                if (state == State::Unseen ||
                    (next.f > f && !(state == State::Closed && isAncestor(neighbour, current)))) {
                    reach(neighbour, current, g, f);
                }
            }
            // The time is checked after each row of neighbours, so up to three times per expanded
            // node.
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt);
            if (elapsed.count() > _timeOutDuration) {
                return false;
            }
        }
        // This matters for the start, which never passes through the heap; takeCheapestOpen has
        // already closed the others.
        _states[static_cast<std::size_t>(current)] = State::Closed;
        const auto taken = takeCheapestOpen();
        if (!taken) {
            return false;
        }
        current = *taken;
        // The search ends when the destination is taken, not when it is first reached, so a
        // cheaper way found in between can still replace its parent.
        _isCompleted = current == _destNode;
    }
    return true;
}

void Pathfinder::reach(int node, int from, double g, double f) {
    pathfinder::Node& reached = _nodes[static_cast<std::size_t>(node)];
    reached.g = g;
    reached.f = f;
    reached.parent = from;
    State& state = _states[static_cast<std::size_t>(node)];
    // A node already taken keeps its place: it is improved but not searched again.
    if (state == State::Closed) {
        return;
    }
    state = State::Open;
    // An improved open node is pushed again instead of being moved within the heap. Its older
    // entry stays behind with a higher f.
    _openList.push_back(OpenEntry{f, _reachedCount++, node});
    std::push_heap(_openList.begin(), _openList.end(), [](const auto& a, const auto& b) { return comesLater(a, b); });
}

std::optional<int> Pathfinder::takeCheapestOpen() {
    const auto later = [](const auto& a, const auto& b) { return comesLater(a, b); };
    while (!_openList.empty()) {
        std::pop_heap(_openList.begin(), _openList.end(), later);
        const OpenEntry entry = _openList.back();
        _openList.pop_back();
        const auto index = static_cast<std::size_t>(entry.node);
        // Comparing f exactly is sound because the entry and the node were given the same value.
        // If a node was pushed at 80 and then at 70, the 70 entry is taken and the 80 one is
        // dropped later.
        if (_states[index] == State::Open && _nodes[index].f == entry.f) {
            _states[index] = State::Closed;
            return entry.node;
        }
    }
    return std::nullopt;
}

// Starts at the parent of the given node, so a node does not count as its own ancestor.
bool Pathfinder::isAncestor(int node, int of) const {
    for (int at = _nodes[static_cast<std::size_t>(of)].parent; at != -1;
         at = _nodes[static_cast<std::size_t>(at)].parent) {
        if (at == node) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<pathfinder::Coordinate>> Pathfinder::buildPath() const {
    std::vector<pathfinder::Coordinate> path;
    // The size bound makes the walk end even if the links formed a loop; the result is then none.
    for (int at = _destNode; at != -1 && path.size() <= _nodes.size();
         at = _nodes[static_cast<std::size_t>(at)].parent) {
        path.push_back(_nodes[static_cast<std::size_t>(at)].clone());
        if (at == _startNode) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return std::nullopt;
}

} // namespace brazemire
