#pragma once

namespace brazemire::pathfinder {

/// What a search needs to know of a map: its size, and whether and at what cost each cell can be entered.
/// Columns run from 0 to cols() - 1 and rows from 0 to rows() - 1.
class IMap {
public:
    virtual ~IMap() = default;

    virtual int cols() const = 0;
    virtual int rows() const = 0;
    virtual bool isWalkable(int col, int row) const = 0;
    virtual int getMovementCost(int col, int row) const = 0;
};

} // namespace brazemire::pathfinder
