/*
 * Ties the map's layers and tilesets to a cell grid and builds the display nodes they hang under.
 * The layers must be set before setupMapTileArray, which fixes the grid's layer count, and before
 * the map is added to an entity, when each layer gets its holder. From then on
 * updateMapDataFromPartition fills in tiles one rectangle at a time, and does nothing while there
 * is no grid.
 */
#include "tiled/TiledMap.h"

#include "engine/Entity.h"
#include "tiled/TiledLayer.h"

namespace brazemire::tiled {

TiledMap::TiledMap(int numOfColumns, int numOfRows, int tileWidth, int tileHeight,
                   std::optional<TiledMapOrientation> orientation)
    : _numOfColumns(numOfColumns), _numOfRows(numOfRows), _tileWidth(tileWidth), _tileHeight(tileHeight),
      _orientation(orientation) {}

void TiledMap::setupMapTileArray(TileData::TileSpawner factory) {
    _tileSpawner = std::move(factory);
    _tiledMapData = std::make_shared<TiledMapData>(_numOfColumns, _numOfRows, static_cast<int>(_layers.size()));
}

void TiledMap::setMapScale(double scale) {
    // Kept even when there is no container yet: setupLayers applies it once the container is made,
    // and getMapScale answers with it until then.
    _pendingScale = scale;
    if (_tileMapLayer) {
        _tileMapLayer->setScale(scale);
    }
}

double TiledMap::getMapScale() const {
    return _tileMapLayer ? static_cast<double>(_tileMapLayer->scaleX) : _pendingScale;
}

void TiledMap::updateMapDataFromPartition(const TiledMapPartition& partition) {
    if (!_tiledMapData) {
        return;
    }
    // The lambdas call the virtual getTileCost and getIsWalkable, so a subclass changes the rules
    // by overriding them; the versions here give cost 0 and walkable for every tile.
    _tiledMapData->updateMapData(
        partition, _layers, _tilesets, [this](const Tile& tile, int layer) { return getTileCost(tile, layer); },
        [this](const Tile& tile, int layer) { return getIsWalkable(tile, layer); });
}

int TiledMap::getTileCost(const Tile& tile, int layerNumber) const {
    (void)tile;
    (void)layerNumber;
    return 0;
}

bool TiledMap::getIsWalkable(const Tile& tile, int layerNumber) const {
    (void)tile;
    (void)layerNumber;
    return true;
}

void TiledMap::onAdded() {
    Sprite::onAdded();
    // A map that is taken off and added again keeps its container, so the layers are not given
    // second holders.
    if (!_tileMapLayer) {
        setupLayers();
        setupTiledMapLayers();
    }
}

void TiledMap::setupLayers() {
    auto* at = entityPointer();
    if (!at) {
        return;
    }
    _tileMapLayer = std::make_shared<engine::Sprite>();
    auto container = engine::Entity::create("tile_map_layer");
    container->addComponent(_tileMapLayer);
    _tileMapLayer->setScale(_pendingScale);
    at->addChild(container);
}

void TiledMap::setupTiledMapLayers() {
    const auto container = _tileMapLayer ? _tileMapLayer->entity() : nullptr;
    if (!container) {
        return;
    }
    for (const auto& layer : _layers) {
        auto holder = engine::Entity::create("tiled_layer");
        holder->addComponent(layer);
        container->addChild(holder);
    }
}

void TiledMap::onDispose() {
    if (_tiledMapData) {
        // Others may still share the grid through get_tiledMapData, so it is emptied before this
        // reference is dropped.
        _tiledMapData->dispose();
    }
    _tiledMapData.reset();
    _layers.clear();
    _tilesets.clear();
    _tileMapLayer.reset();
    Sprite::onDispose();
}

} // namespace brazemire::tiled
