#pragma once

namespace brazemire {

/// A world-map cell by column and row inside the map file.
struct MapCoordinate {
    int col = 0;
    int row = 0;

    friend constexpr bool operator==(MapCoordinate, MapCoordinate) = default;
};

} // namespace brazemire
