#pragma once

namespace brazemire::pathfinder {

/// A cell of a search window: x is the column, y the row.
struct Coordinate {
    int x = 0;
    int y = 0;

    bool isEqualTo(const Coordinate& other) const { return x == other.x && y == other.y; }
    /// A plain coordinate with the same cell, also when taken from a node.
    Coordinate clone() const { return Coordinate{x, y}; }

    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

} // namespace brazemire::pathfinder
