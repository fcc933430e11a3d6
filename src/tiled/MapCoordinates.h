#pragma once

namespace brazemire::tiled {

/// A drawn position the renderer keeps track of.
struct MapCoordinates {
    int mapColumn = 0;
    int mapRow = 0;

    bool isEqual(const MapCoordinates& other) const { return mapColumn == other.mapColumn && mapRow == other.mapRow; }
};

} // namespace brazemire::tiled
