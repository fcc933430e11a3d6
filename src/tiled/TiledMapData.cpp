/*
 * Stores the grid as compact numbers and turns them into tiles and records when needed. The setup
 * methods mark cells as existing, updateMapData then resolves those without a tile through their
 * layer's data and the tilesets, and getTileDataAt makes a full record on first request. The
 * state, the two tables by global id and the record map must agree: a positive state is an index
 * into both tables, and a tile set by hand lives only in its record.
 */
#include "tiled/TiledMapData.h"

#include "tiled/Tile.h"
#include "tiled/TiledLayer.h"
#include "tiled/Tileset.h"

#include <algorithm>

namespace brazemire::tiled {

TiledMapData::TiledMapData(int numOfCols, int numOfRows, int numOfLayers)
    : _numOfCols(std::max(0, numOfCols)), _numOfRows(std::max(0, numOfRows)), _numOfLayers(std::max(0, numOfLayers)),
      _cellStates(static_cast<std::size_t>(_numOfLayers)), _tilesetIndexMap(static_cast<std::size_t>(_numOfLayers)) {
    // Rows start empty and get their columns on the first write, so untouched parts of a large map
    // take almost no memory.
    for (auto& layer : _cellStates) {
        layer.resize(static_cast<std::size_t>(_numOfRows));
    }
}

std::int32_t TiledMapData::cellState(int layerNumber, int col, int row) const {
    // Positions off the map read as absent cells, so callers may pass any coordinates.
    if (!isOnMap(layerNumber, col, row)) {
        return kNoCell;
    }
    const auto& states = _cellStates[static_cast<std::size_t>(layerNumber)][static_cast<std::size_t>(row)];
    return states.empty() ? kNoCell : states[static_cast<std::size_t>(col)];
}

// Does no bounds check, so the position must be on the map. The first write to a row fills all its
// columns with kNoCell.
std::int32_t& TiledMapData::cellStateForWriting(int layerNumber, int col, int row) {
    auto& states = _cellStates[static_cast<std::size_t>(layerNumber)][static_cast<std::size_t>(row)];
    if (states.empty()) {
        states.assign(static_cast<std::size_t>(_numOfCols), kNoCell);
    }
    return states[static_cast<std::size_t>(col)];
}

std::int64_t TiledMapData::keyOf(int layerNumber, int col, int row) const {
    // Gives each position on the map its own number: with 100 columns and 50 rows, layer 1, row 2,
    // column 3 is (50 + 2) * 100 + 3 = 5203. The cast comes first so that the whole sum is done in
    // 64 bits.
    return (static_cast<std::int64_t>(layerNumber) * _numOfRows + row) * _numOfCols + col;
}

void TiledMapData::createCell(int layerNumber, int col, int row) {
    std::int32_t& state = cellStateForWriting(layerNumber, col, row);
    // Only an absent cell changes, so setting up an overlapping area again keeps the tiles already
    // resolved.
    if (state == kNoCell) {
        state = kNoTile;
    }
}

void TiledMapData::setupLayerDataArrayByRadius(const TileData::TileSpawner& factory, int layerCount,
                                               MapCoordinates centre, int radius) {
    // Records made from now on get this factory; those already made keep the one they were given.
    _tileSpawnerFunction = factory;
    const int layers = std::min(layerCount, _numOfLayers);
    // The upper bounds are exclusive. Centre row 3 with radius 5 on a tall map gives -2 to 8, cut
    // to rows 0 to 7.
    const int fromRow = std::max(0, centre.mapRow - radius);
    const int toRow = std::min(_numOfRows, centre.mapRow + radius);
    const int fromCol = std::max(0, centre.mapColumn - radius);
    const int toCol = std::min(_numOfCols, centre.mapColumn + radius);
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = fromRow; row < toRow; ++row) {
            for (int col = fromCol; col < toCol; ++col) {
                createCell(layer, col, row);
            }
        }
    }
}

void TiledMapData::setupLayerDataArray(const TileData::TileSpawner& factory, int layerCount, int numOfCols,
                                       int numOfRows) {
    _tileSpawnerFunction = factory;
    const int layers = std::min(layerCount, _numOfLayers);
    const int rows = std::min(numOfRows, _numOfRows);
    const int cols = std::min(numOfCols, _numOfCols);
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                createCell(layer, col, row);
            }
        }
    }
}

void TiledMapData::updateMapData(const TiledMapPartition& partition, const Layers& layers, const Tilesets& tilesets,
                                 const CostFunction& costFunction, const WalkableFunction& walkableFunction) {
    const int layerCount = std::min(static_cast<int>(layers.size()), _numOfLayers);
    const int fromRow = std::max(0, partition.getFromRow());
    const int toRow = std::min(_numOfRows, partition.getToRow());
    const int fromCol = std::max(0, partition.getFromCol());
    const int toCol = std::min(_numOfCols, partition.getToCol());
    for (int layer = 0; layer < layerCount; ++layer) {
        const auto& tiledLayer = layers[static_cast<std::size_t>(layer)];
        if (!tiledLayer || !tiledLayer->get_data()) {
            continue;
        }
        for (int row = fromRow; row < toRow; ++row) {
            for (int col = fromCol; col < toCol; ++col) {
                // Absent, resolved and hand-set cells are passed over. A cell whose id led to no
                // tile stays at kNoTile and is tried again on each later pass over it.
                if (cellState(layer, col, row) == kNoTile) {
                    resolveCell(layer, col, row, *tiledLayer, tilesets, costFunction, walkableFunction);
                }
            }
        }
    }
}

void TiledMapData::resolveCell(int layerNumber, int col, int row, const TiledLayer& layer, const Tilesets& tilesets,
                               const CostFunction& costFunction, const WalkableFunction& walkableFunction) {
    const auto& data = *layer.get_data();
    // The layer's data must be as wide as the grid, as the row offset uses the grid's columns:
    // with 100 columns, column 3 of row 2 is entry 203. Data that ends early leaves the remaining
    // cells without a tile.
    const std::size_t entry = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * _numOfCols;
    if (entry >= data.size()) {
        return;
    }
    const int gid = data[entry];
    const auto tileset = getTilesetAtIndex(tilesets, gid, layerNumber);
    if (!tileset) {
        return;
    }
    // With first gids 1 and 101, gid 100 belongs to the first set as local id 99, and gid 150 to
    // the second as 49.
    const int localId = gid - tileset->get_firstGid();
    if (localId < 0) {
        return;
    }
    auto tile = tileset->getTileAtIndex(localId);
    // An id that names no tile of its set leaves the cell without one, as gid 0 does.
    if (!tile) {
        return;
    }
    tile->setTileCost(costFunction ? costFunction(*tile, layerNumber) : 0);
    tile->setIsWalkable(walkableFunction ? walkableFunction(*tile, layerNumber) : true);
    // Both tables grow together, so testing the size of one is enough.
    if (static_cast<std::size_t>(gid) >= _tileByGid.size()) {
        _tileByGid.resize(static_cast<std::size_t>(gid) + 1);
        _tilesetByGid.resize(static_cast<std::size_t>(gid) + 1);
    }
    _tileByGid[static_cast<std::size_t>(gid)] = tile;
    _tilesetByGid[static_cast<std::size_t>(gid)] = tileset;
    // Written only after the tables are filled, because tileAt and getTileDataAt index them by a
    // positive state without checking the size.
    cellStateForWriting(layerNumber, col, row) = gid;
    // A record made before the cell was resolved gets its tile here; one made later picks it up in
    // getTileDataAt.
    if (const auto found = _records.find(keyOf(layerNumber, col, row)); found != _records.end()) {
        found->second->setTile(tile);
        found->second->tileset = tileset;
    }
}

std::shared_ptr<Tileset> TiledMapData::getTilesetAtIndex(const Tilesets& tilesets, int gid, int layerNumber) {
    auto* cache = layerNumber >= 0 && layerNumber < _numOfLayers
                      ? &_tilesetIndexMap[static_cast<std::size_t>(layerNumber)]
                      : nullptr;
    if (cache) {
        // A remembered answer is returned without looking at the list passed in, so one grid must
        // be used with the same tilesets throughout. Ids that match no set are not remembered.
        if (const auto found = cache->find(gid); found != cache->end()) {
            return found->second;
        }
    }
    // The list must hold no null and be sorted by rising first gid, since each set's range ends
    // where the next one begins.
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        const int firstGid = tilesets[i]->get_firstGid();
        const bool isLast = i + 1 == tilesets.size();
        // A gid one below a set's first gid still counts as that set's, which is how gid 0 lands on the
        // first set as local id -1 and is then dropped as no tile.
        const bool matches =
            isLast ? gid >= firstGid - 1 : gid >= firstGid - 1 && gid <= tilesets[i + 1]->get_firstGid() - 1;
        if (matches) {
            if (cache) {
                (*cache)[gid] = tilesets[i];
            }
            return tilesets[i];
        }
    }
    return nullptr;
}

std::vector<std::vector<std::shared_ptr<TileData>>>
TiledMapData::getTilesDataAtArea(int layerNumber, int fromCol, int toCol, int fromRow, int toRow) {
    std::vector<std::vector<std::shared_ptr<TileData>>> rows;
    for (int row = std::max(0, fromRow); row <= std::min(_numOfRows - 1, toRow); ++row) {
        std::vector<std::shared_ptr<TileData>> cells;
        for (int col = std::max(0, fromCol); col <= std::min(_numOfCols - 1, toCol); ++col) {
            if (auto cell = getTileDataAt(layerNumber, col, row)) {
                cells.push_back(std::move(cell));
            }
        }
        // A row without cells is still added, empty, so the outer index counts rows from the
        // clamped top. Absent cells are left out of a row, so the inner index is not a column
        // offset.
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::shared_ptr<TileData>> TiledMapData::getTiledCellsAtArea(int layerNumber, int fromCol, int toCol,
                                                                         int fromRow, int toRow) {
    std::vector<std::shared_ptr<TileData>> cells;
    for (int row = std::max(0, fromRow); row <= std::min(_numOfRows - 1, toRow); ++row) {
        for (int col = std::max(0, fromCol); col <= std::min(_numOfCols - 1, toCol); ++col) {
            // The state is tested first so that cells without a tile do not get a record made for
            // them.
            if (cellState(layerNumber, col, row) != kNoCell && cellState(layerNumber, col, row) != kNoTile) {
                cells.push_back(getTileDataAt(layerNumber, col, row));
            }
        }
    }
    return cells;
}

std::shared_ptr<TileData> TiledMapData::getTileDataAt(int layerNumber, int col, int row) {
    const std::int32_t state = cellState(layerNumber, col, row);
    if (state == kNoCell) {
        return nullptr;
    }
    auto& record = _records[keyOf(layerNumber, col, row)];
    if (!record) {
        // TileData takes the row before the column, the reverse of the order used here.
        record = std::make_shared<TileData>(_tileSpawnerFunction, row, col);
        // A hand-set state never reaches this point without a record, because setTileAt makes the
        // record before it writes that state.
        if (state > 0) {
            record->setTile(_tileByGid[static_cast<std::size_t>(state)]);
            record->tileset = _tilesetByGid[static_cast<std::size_t>(state)];
        }
    }
    return record;
}

bool TiledMapData::hasCellAt(int layerNumber, int col, int row) const {
    return cellState(layerNumber, col, row) != kNoCell;
}

const Tile* TiledMapData::tileAt(int layerNumber, int col, int row) const {
    const std::int32_t state = cellState(layerNumber, col, row);
    if (state > 0) {
        return _tileByGid[static_cast<std::size_t>(state)].get();
    }
    // A tile set by hand has no entry in the tables by global id, so it is read from the cell's
    // record. The pointer returned does not own the tile.
    if (state == kTileSetByHand) {
        const auto found = _records.find(keyOf(layerNumber, col, row));
        return found == _records.end() ? nullptr : found->second->get_tile().get();
    }
    return nullptr;
}

void TiledMapData::setTileAt(int layerNumber, int col, int row, std::shared_ptr<Tile> tile) {
    auto record = getTileDataAt(layerNumber, col, row);
    // Only an existing cell that has no tile accepts one; otherwise the call changes nothing.
    if (!record || record->get_tile() || !tile) {
        return;
    }
    record->setTile(std::move(tile));
    // Without this mark the cell would still count as having no tile, and updateMapData would try
    // to resolve it from the layer's data.
    cellStateForWriting(layerNumber, col, row) = kTileSetByHand;
}

void TiledMapData::setTilesetAt(int layerNumber, int col, int row, std::shared_ptr<Tileset> tileset) {
    if (auto record = getTileDataAt(layerNumber, col, row)) {
        record->tileset = std::move(tileset);
    }
}

void TiledMapData::dispose() {
    _cellStates.clear();
    _records.clear();
    _tilesetIndexMap.clear();
    _tileByGid.clear();
    _tilesetByGid.clear();
    // With no layers every position is off the map, so later lookups give null and later setups
    // make nothing, instead of indexing the cleared vectors.
    _numOfLayers = 0;
    _tileSpawnerFunction = nullptr;
}

} // namespace brazemire::tiled
