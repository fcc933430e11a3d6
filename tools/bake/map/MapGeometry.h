#pragma once

#include <compare>
#include <cstddef>

namespace brazemire::bake::map {

/// The world map's size in cells, and the size of one cell in map units.
constexpr int kColumns = 850;
constexpr int kRows = 420;
constexpr int kCellUnits = 100;

/// One cell of the map, by column from the left and row from the top.
struct Cell {
    int col = 0;
    int row = 0;

    // The check reads the defaulted comparison's own zero as a null pointer.
    auto operator<=>(const Cell&) const = default; // NOLINT(modernize-use-nullptr)
};

/// Whether a cell lies on the map.
constexpr bool onMap(Cell cell) {
    return cell.col >= 0 && cell.col < kColumns && cell.row >= 0 && cell.row < kRows;
}

/// Whether a cell lies on the map's outermost ring, which must stay open so that nothing is walled in there.
constexpr bool onEdge(Cell cell) {
    return cell.col == 0 || cell.row == 0 || cell.col == kColumns - 1 || cell.row == kRows - 1;
}

/// The index of a cell in grids stored row by row.
constexpr std::size_t indexOf(Cell cell) {
    return static_cast<std::size_t>(cell.row) * kColumns + static_cast<std::size_t>(cell.col);
}

/// The four steps the game's walkers take, in the order the map names them: up, right, down, left.
constexpr Cell kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

/// Where a longitude and a latitude fall on the map: five cells a degree, Greenwich at column 100 and the
/// equator at row 360. A cell's centre is the point whose column and row are whole.
class MapProjection {
public:
    static double column(double longitude) { return 100.0 + 5.0 * longitude; }
    static double row(double latitude) { return 360.0 - 5.0 * latitude; }
    static double longitude(double column) { return (column - 100.0) / 5.0; }
    static double latitude(double row) { return (360.0 - row) / 5.0; }
    static Cell cellOf(double longitude, double latitude);
};

} // namespace brazemire::bake::map
