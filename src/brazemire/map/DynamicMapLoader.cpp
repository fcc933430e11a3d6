/*
 * Turns the player's cell, a partition's middle or a given cell into a request for map cells. The
 * first two paths end in loadMapAtCoordinate, which hands the tile spawner to the map's data; in
 * whole-map mode the point no longer matters.
 */
#include "brazemire/map/DynamicMapLoader.h"

#include "brazemire/map/WorldMapHost.h"
#include "brazemire/map/WorldTiledMap.h"

namespace brazemire {

void DynamicMapLoader::loadMapAtPlayerPosition(const WorldMapHost& host) {
    if (const auto cell = host.playerCell()) {
        loadMapAtCoordinate(*cell);
    }
}

void DynamicMapLoader::loadMapAtPartition(const tiled::TiledMapPartition& partition) {
    // Column bounds 10 and 15 give 10 + 5 / 2 = 12, so an odd span leans to the from-side.
    loadMapAtCoordinate(MapCoordinate{partition.getFromCol() + (partition.getToCol() - partition.getFromCol()) / 2,
                                      partition.getFromRow() + (partition.getToRow() - partition.getFromRow()) / 2});
}

void DynamicMapLoader::loadMapAtCoordinate(MapCoordinate centre) {
    const auto map = _worldTiledMap.lock();
    const auto& data = map ? map->get_tiledMapData() : nullptr;
    if (!data) {
        return;
    }
    const int layers = static_cast<int>(map->get_layers().size());
    if (_isWholeMap) {
        data->setupLayerDataArray(_tileSpawnerFunction, layers, map->getNumOfColumns(), map->getNumOfRows());
        return;
    }
    data->setupLayerDataArrayByRadius(_tileSpawnerFunction, layers, tiled::MapCoordinates{centre.col, centre.row},
                                      kLoadRadius);
}

} // namespace brazemire
