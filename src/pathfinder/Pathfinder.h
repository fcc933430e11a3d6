#pragma once

#include "pathfinder/Coordinate.h"
#include "pathfinder/EHeuristic.h"
#include "pathfinder/IMap.h"
#include "pathfinder/Node.h"

#include <cstdint>
#include <vector>

namespace brazemire::pathfinder {

/// The grid half of a search: a snapshot of a map's cells taken when the search object is built, the
/// estimates, and the order of the open nodes. A later change of the map does not reach a grid already built.
/// The loop that walks the grid belongs to the subclass.
class Pathfinder {
public:
    static constexpr std::int64_t kDefaultTimeOutMilliseconds = 10000;

    explicit Pathfinder(const IMap& map, std::int64_t timeOutMilliseconds = kDefaultTimeOutMilliseconds);
    virtual ~Pathfinder() = default;
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    /// Takes the map's size and a fresh node for every cell.
    void configure(const IMap& map, std::int64_t timeOutMilliseconds);

    /// 1 when a comes after b in the open list, -1 when before, 0 when they tie.
    static int _sort(const Node& a, const Node& b);

    int cols() const { return _cols; }
    int rows() const { return _rows; }

protected:
    bool isInside(const Coordinate& cell) const {
        return cell.x >= 0 && cell.x < _cols && cell.y >= 0 && cell.y < _rows;
    }
    int indexOf(int col, int row) const { return col * _rows + row; }
    Node& nodeAt(int col, int row) { return _nodes[static_cast<std::size_t>(indexOf(col, row))]; }

    /// The estimate from a node to the destination, which depends on the start only for PRODUCT.
    double heuristic(EHeuristic kind, const Node& node) const;

    const IMap* _map = nullptr;
    std::int64_t _timeOutDuration = kDefaultTimeOutMilliseconds;
    int _cols = 0;
    int _rows = 0;
    /// Column first, then row.
    std::vector<Node> _nodes;
    int _startNode = -1;
    int _destNode = -1;
    bool _isCompleted = false;
};

} // namespace brazemire::pathfinder
