/*
 * Refreshes the stretch of map round the player when the caller's partition differs from the last
 * one taken. That partition only decides whether to act; the cluster itself comes from the host's
 * player cell and the visible counts. It goes first to the map, then to the host as the path
 * search window, and then listeners are told.
 */
#include "brazemire/map/PartitionManager.h"

#include "brazemire/map/WorldMapHost.h"
#include "brazemire/map/WorldTiledMap.h"

namespace brazemire {

tiled::TiledMapPartition PartitionManager::getMapPartitionOfPos(int col, int row, int halfWidth, int halfHeight) {
    return tiled::TiledMapPartition(col - halfWidth, row - halfHeight, col + halfWidth, row + halfHeight);
}

tiled::TiledMapPartition PartitionManager::getPartitionCluster(int col, int row, int halfWidth, int halfHeight) {
    const tiled::TiledMapPartition around = getMapPartitionOfPos(col, row, halfWidth, halfHeight);
    const int reachAcross = 2 * (2 * halfWidth);
    const int reachDown = 2 * (2 * halfHeight);
    return tiled::TiledMapPartition(around.getFromCol() - reachAcross, around.getFromRow() - reachDown,
                                    around.getFromCol() + reachAcross, around.getFromRow() + reachDown);
}

bool PartitionManager::hasChangedPartition(const tiled::TiledMapPartition& partition) const {
    return !_lastPartition || !_lastPartition->equals(partition);
}

void PartitionManager::updateCurrentClusterPartition(const tiled::TiledMapPartition& partition, int visibleColumns,
                                                     int visibleRows) {
    if (!hasChangedPartition(partition)) {
        return;
    }
    const auto host = _worldMapHost.lock();
    const auto map = _worldTiledMap.lock();
    const auto cell = host ? host->playerCell() : std::nullopt;
    // Returning before _lastPartition is stored lets a later call with the same partition try
    // again.
    if (!map || !cell) {
        return;
    }
    const tiled::TiledMapPartition cluster = getPartitionCluster(cell->col, cell->row, visibleColumns, visibleRows);
    // The to-bounds are exclusive, hence the plain column and row counts.
    map->updateMapDataFromPartition(
        _isWholeMap ? tiled::TiledMapPartition(0, 0, map->getNumOfColumns(), map->getNumOfRows()) : cluster);
    host->setPlayerSearchWindow(cluster);
    _currentCluster = cluster;
    // Stored before the signal, so listeners already see the partition as taken.
    _lastPartition = partition;
    signalOnChangedPartition.emit();
}

} // namespace brazemire
