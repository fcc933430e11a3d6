#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// One grid step on the world map.
enum class MovementDirection { STAY, UP, RIGHT, DOWN, LEFT };

template <>
struct EnumNames<MovementDirection> {
    static constexpr std::array<std::string_view, 5> names{"STAY", "UP", "RIGHT", "DOWN", "LEFT"};
};

/// The step from one cell to another: a move along a row or a column, or staying put for any other pair.
class MovementDirectionUtil {
public:
    static constexpr MovementDirection between(MapCoordinate from, MapCoordinate to) {
        if (from.col == to.col && to.row < from.row) {
            return MovementDirection::UP;
        }
        if (from.row == to.row && to.col > from.col) {
            return MovementDirection::RIGHT;
        }
        if (from.col == to.col && to.row > from.row) {
            return MovementDirection::DOWN;
        }
        if (from.row == to.row && to.col < from.col) {
            return MovementDirection::LEFT;
        }
        return MovementDirection::STAY;
    }
};

} // namespace brazemire
