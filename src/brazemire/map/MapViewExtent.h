#pragma once

namespace brazemire {

/// How far the drawn area reaches from the player's cell on each side, in cells.
struct MapViewExtent {
    int rowsAbove = 0;
    int columnsRight = 0;
    int rowsBelow = 0;
    int columnsLeft = 0;

    friend bool operator==(const MapViewExtent&, const MapViewExtent&) = default;
};

} // namespace brazemire
