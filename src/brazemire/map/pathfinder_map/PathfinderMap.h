#pragma once

#include "pathfinder/IMap.h"

#include <memory>

namespace brazemire::tiled {
class TiledMap;
class TiledMapData;
} // namespace brazemire::tiled

namespace brazemire {

/// A rectangular window over the world map's cells, as a path search sees it. A cell is walkable unless some
/// layer has a resolved tile there that is not; so cells with no record, or not resolved yet, are walkable.
/// Its cost is that of the tile on the highest layer that has one, 0 where none has.
class PathfinderMap final : public pathfinder::IMap {
public:
    /// The window is 10 by 10 cells at the map's corner until it is set.
    static constexpr int kDefaultSize = 10;

    explicit PathfinderMap(const tiled::TiledMap& tiledMap);

    /// Window cell (0, 0) becomes map cell (fromCol, fromRow); the to-bounds lie outside the window.
    void updateMapDimensions(int fromCol, int fromRow, int toCol, int toRow);

    int cols() const override { return _cols; }
    int rows() const override { return _rows; }
    bool isWalkable(int col, int row) const override;
    int getMovementCost(int col, int row) const override;

private:
    std::shared_ptr<tiled::TiledMapData> _cells;
    int _layerCount = 0;
    int _fromCol = 0;
    int _fromRow = 0;
    int _cols = kDefaultSize;
    int _rows = kDefaultSize;
};

} // namespace brazemire
