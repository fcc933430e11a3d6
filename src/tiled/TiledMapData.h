#pragma once

#include "tiled/MapCoordinates.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapPartition.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brazemire::tiled {

class TiledLayer;
class Tileset;

/// The cells of every layer, made on demand and resolved a rectangle at a time.
///
/// A cell is kept as one number (absent, no tile yet, or its tile's global id) until someone asks for its
/// record, so a grid that has followed the player across the world costs a few bytes a cell. Records, once
/// made, live as long as the grid, and so do cells: nothing removes one.
class TiledMapData {
public:
    using CostFunction = std::function<int(const Tile&, int layerNumber)>;
    using WalkableFunction = std::function<bool(const Tile&, int layerNumber)>;
    using Layers = std::vector<std::shared_ptr<TiledLayer>>;
    using Tilesets = std::vector<std::shared_ptr<Tileset>>;

    TiledMapData(int numOfCols, int numOfRows, int numOfLayers);

    /// Makes the missing cells of the first `layerCount` layers in the square of 2 x radius positions whose
    /// top-left corner lies `radius` positions up and left of the centre. Positions off the map are skipped.
    void setupLayerDataArrayByRadius(const TileData::TileSpawner& factory, int layerCount, MapCoordinates centre,
                                     int radius);
    /// Makes every missing cell of the first `layerCount` layers.
    void setupLayerDataArray(const TileData::TileSpawner& factory, int layerCount, int numOfCols, int numOfRows);

    /// Gives each existing cell of the partition without a tile the tile its layer's data names, with the
    /// cost and walkability the functions give; the to-bounds lie outside the partition.
    void updateMapData(const TiledMapPartition& partition, const Layers& layers, const Tilesets& tilesets,
                       const CostFunction& costFunction, const WalkableFunction& walkableFunction);

    /// The tileset a global id belongs to, remembered per layer once found.
    std::shared_ptr<Tileset> getTilesetAtIndex(const Tilesets& tilesets, int gid, int layerNumber);

    /// The existing cells of a rectangle (all bounds inside it), a row at a time from the top.
    std::vector<std::vector<std::shared_ptr<TileData>>> getTilesDataAtArea(int layerNumber, int fromCol, int toCol,
                                                                           int fromRow, int toRow);
    /// The cells of a rectangle (all bounds inside it) that have a tile, top row first, left to right.
    std::vector<std::shared_ptr<TileData>> getTiledCellsAtArea(int layerNumber, int fromCol, int toCol, int fromRow,
                                                               int toRow);
    /// The record of a cell, or null where no cell exists.
    std::shared_ptr<TileData> getTileDataAt(int layerNumber, int col, int row);
    /// Whether a cell exists, and its tile when it has one, without making its record.
    bool hasCellAt(int layerNumber, int col, int row) const;
    const Tile* tileAt(int layerNumber, int col, int row) const;

    void setTileAt(int layerNumber, int col, int row, std::shared_ptr<Tile> tile);
    void setTilesetAt(int layerNumber, int col, int row, std::shared_ptr<Tileset> tileset);

    int get_numOfCols() const { return _numOfCols; }
    int get_numOfRows() const { return _numOfRows; }

    /// Drops every cell and the id cache.
    void dispose();

private:
    static constexpr std::int32_t kNoCell = -1;
    static constexpr std::int32_t kNoTile = 0;
    /// Tiles set by hand rather than resolved from a global id.
    static constexpr std::int32_t kTileSetByHand = -2;

    bool isOnMap(int layerNumber, int col, int row) const {
        return layerNumber >= 0 && layerNumber < _numOfLayers && col >= 0 && col < _numOfCols && row >= 0 &&
               row < _numOfRows;
    }
    std::int32_t cellState(int layerNumber, int col, int row) const;
    std::int32_t& cellStateForWriting(int layerNumber, int col, int row);
    std::int64_t keyOf(int layerNumber, int col, int row) const;
    void createCell(int layerNumber, int col, int row);
    void resolveCell(int layerNumber, int col, int row, const TiledLayer& layer, const Tilesets& tilesets,
                     const CostFunction& costFunction, const WalkableFunction& walkableFunction);

    int _numOfCols;
    int _numOfRows;
    int _numOfLayers;
    /// Per layer, per row: a state a column, or nothing for a row that has no cells yet.
    std::vector<std::vector<std::vector<std::int32_t>>> _cellStates;
    std::unordered_map<std::int64_t, std::shared_ptr<TileData>> _records;
    std::vector<std::map<int, std::shared_ptr<Tileset>>> _tilesetIndexMap;
    /// What each resolved global id turned into, so a cell's tile is found without its record.
    std::vector<std::shared_ptr<Tile>> _tileByGid;
    std::vector<std::shared_ptr<Tileset>> _tilesetByGid;
    TileData::TileSpawner _tileSpawnerFunction;
};

} // namespace brazemire::tiled
