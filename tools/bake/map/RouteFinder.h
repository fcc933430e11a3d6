#pragma once

#include "map/MapGeometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brazemire::bake::map {

/// Finds the cheapest way between two cells by steps up, right, down and left, over cells whose price the
/// caller sets. A price below zero closes the cell.
class RouteFinder {
public:
    using Price = std::function<int(Cell)>;

    explicit RouteFinder(Price price) : _price(std::move(price)) {}

    /// The cells from `from` to `to`, both included; none when no way joins them.
    std::optional<std::vector<Cell>> route(Cell from, Cell to) const;

    /// Every cell that can be reached from `from`, as a mask of the map.
    std::vector<std::uint8_t> reachable(Cell from) const;

private:
    Price _price;
};

} // namespace brazemire::bake::map
