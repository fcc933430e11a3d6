#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"

#include <string>

namespace brazemire {

/// A cell's text form, column, comma and row ("112,116"), by which locations are keyed.
inline std::string toString(MapCoordinate cell) {
    return std::to_string(cell.col) + "," + std::to_string(cell.row);
}

} // namespace brazemire
