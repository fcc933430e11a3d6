#pragma once

#include "engine/Sprite.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapData.h"
#include "tiled/TiledMapPartition.h"
#include "tiled/utils/TiledMapOrientation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::tiled {

class TiledLayer;
class Tileset;

/// A tile map as a display node: moving it scrolls the map. Under it a container carries the zoom scale, and
/// under that one entity a layer, in layer order; cells and standing objects hang under their layer.
class TiledMap : public engine::Sprite {
public:
    TiledMap(int numOfColumns, int numOfRows, int tileWidth, int tileHeight,
             std::optional<TiledMapOrientation> orientation);

    void setLayers(std::vector<std::shared_ptr<TiledLayer>> layers) { _layers = std::move(layers); }
    void setTileSets(std::vector<std::shared_ptr<Tileset>> tilesets) { _tilesets = std::move(tilesets); }
    void setBackgroundColor(std::string color) { _backgroundColor = std::move(color); }
    /// Makes the empty cell grid for the layers set so far.
    void setupMapTileArray(TileData::TileSpawner factory);

    void setMapScale(double scale);
    double getMapScale() const;

    /// Resolves the partition's cells with this map's cost and walkability rules.
    void updateMapDataFromPartition(const TiledMapPartition& partition);

    virtual int getTileCost(const Tile& tile, int layerNumber) const;
    virtual bool getIsWalkable(const Tile& tile, int layerNumber) const;

    const std::shared_ptr<TiledMapData>& get_tiledMapData() const { return _tiledMapData; }
    int get_tileWidth() const { return _tileWidth; }
    int get_tileHeight() const { return _tileHeight; }
    const std::vector<std::shared_ptr<TiledLayer>>& get_layers() const { return _layers; }
    int getNumOfRows() const { return _numOfRows; }
    int getNumOfColumns() const { return _numOfColumns; }
    /// The container that carries the zoom scale; null until the map is on an entity.
    const std::shared_ptr<engine::Sprite>& get_tileMapLayer() const { return _tileMapLayer; }
    /// The factory new cells get.
    const TileData::TileSpawner& get_tileSpawner() const { return _tileSpawner; }

protected:
    void onAdded() override;
    void onDispose() override;
    /// Makes the layer container; subclasses add their own children after calling it.
    virtual void setupLayers();
    void setupTiledMapLayers();

private:
    int _numOfColumns;
    int _numOfRows;
    int _tileWidth;
    int _tileHeight;
    std::optional<TiledMapOrientation> _orientation;
    std::vector<std::shared_ptr<TiledLayer>> _layers;
    std::vector<std::shared_ptr<Tileset>> _tilesets;
    std::shared_ptr<TiledMapData> _tiledMapData;
    std::shared_ptr<engine::Sprite> _tileMapLayer;
    std::string _backgroundColor;
    TileData::TileSpawner _tileSpawner;
    double _pendingScale = 1;
};

} // namespace brazemire::tiled
