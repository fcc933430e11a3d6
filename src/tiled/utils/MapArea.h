#pragma once

namespace brazemire::tiled {

/// The rectangle of cells the renderer shows; all four bounds are inside it.
struct MapArea {
    int fromRow = 0;
    int toRow = 0;
    int fromCol = 0;
    int toCol = 0;

    bool contains(int col, int row) const { return row >= fromRow && row <= toRow && col >= fromCol && col <= toCol; }
    friend bool operator==(const MapArea&, const MapArea&) = default;
};

} // namespace brazemire::tiled
