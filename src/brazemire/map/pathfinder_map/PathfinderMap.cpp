/*
 * Answers a path search's questions about walkability and cost by shifting window cells onto map
 * cells and reading the tiles of each layer there. The layer count is taken once, at construction.
 */
#include "brazemire/map/pathfinder_map/PathfinderMap.h"

#include "tiled/Tile.h"
#include "tiled/TiledMap.h"
#include "tiled/TiledMapData.h"

#include <algorithm>

namespace brazemire {

PathfinderMap::PathfinderMap(const tiled::TiledMap& tiledMap)
    : _cells(tiledMap.get_tiledMapData()), _layerCount(static_cast<int>(tiledMap.get_layers().size())) {}

void PathfinderMap::updateMapDimensions(int fromCol, int fromRow, int toCol, int toRow) {
    _fromCol = fromCol;
    _fromRow = fromRow;
    // A reversed range gives an empty window: from 12 to 20 is 8 columns, from 8 to 5 is 0.
    _cols = std::max(0, toCol - fromCol);
    _rows = std::max(0, toRow - fromRow);
}

bool PathfinderMap::isWalkable(int col, int row) const {
    if (!_cells) {
        return true;
    }
    for (int layer = 0; layer < _layerCount; ++layer) {
        const tiled::Tile* tile = _cells->tileAt(layer, col + _fromCol, row + _fromRow);
        if (tile && !tile->get_isWalkable()) {
            return false;
        }
    }
    return true;
}

int PathfinderMap::getMovementCost(int col, int row) const {
    if (!_cells) {
        return 0;
    }
    // Searching from the top down lets an upper tile hide the cost below it, whereas in isWalkable
    // one blocking tile on any layer is enough.
    for (int layer = _layerCount - 1; layer >= 0; --layer) {
        if (const tiled::Tile* tile = _cells->tileAt(layer, col + _fromCol, row + _fromRow)) {
            return tile->get_tileCost();
        }
    }
    return 0;
}

} // namespace brazemire
