#pragma once

namespace brazemire::tiled {

/// A rectangle of cells. Cell resolution and path-search windows read the to-bounds as lying outside it;
/// every other user says how it reads them.
class TiledMapPartition {
public:
    constexpr TiledMapPartition() = default;
    constexpr TiledMapPartition(int fromCol, int fromRow, int toCol, int toRow)
        : _fromCol(fromCol), _fromRow(fromRow), _toCol(toCol), _toRow(toRow) {}

    constexpr int getFromCol() const { return _fromCol; }
    constexpr int getFromRow() const { return _fromRow; }
    constexpr int getToCol() const { return _toCol; }
    constexpr int getToRow() const { return _toRow; }

    constexpr bool equals(const TiledMapPartition& other) const { return *this == other; }
    friend constexpr bool operator==(const TiledMapPartition&, const TiledMapPartition&) = default;

private:
    int _fromCol = 0;
    int _fromRow = 0;
    int _toCol = 0;
    int _toRow = 0;
};

} // namespace brazemire::tiled
