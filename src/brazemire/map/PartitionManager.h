#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "tiled/TiledMapPartition.h"

#include <memory>
#include <optional>

namespace brazemire {

class WorldMapHost;
class WorldTiledMap;

/// Notices when the player's partition changes, then resolves the cells of the cluster round the player and
/// hands it to the player's path search as its window.
///
/// The cluster is not centred on the player: it reaches twice as far left and up as right and down, as the
/// shipped path search windows always have.
class PartitionManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 34;
    engine::ComponentKind kind() const override { return kKind; }

    /// Rows above and below the player in a partition.
    static constexpr int kPartitionHalfHeight = 15;

    PartitionManager(std::weak_ptr<WorldMapHost> host, const std::shared_ptr<WorldTiledMap>& worldTiledMap,
                     bool isWholeMap = false)
        : _worldMapHost(std::move(host)), _worldTiledMap(worldTiledMap), _isWholeMap(isWholeMap) {}

    /// From (col - halfWidth, row - halfHeight) to (col + halfWidth, row + halfHeight).
    static tiled::TiledMapPartition getMapPartitionOfPos(int col, int row, int halfWidth, int halfHeight);
    /// The cluster for a player's cell and the zoom level's visible columns and rows; the to-bounds lie
    /// outside it.
    static tiled::TiledMapPartition getPartitionCluster(int col, int row, int halfWidth, int halfHeight);

    /// True unless the partition is the one taken last.
    bool hasChangedPartition(const tiled::TiledMapPartition& partition) const;
    /// Takes a new partition: nothing when it is the last one taken.
    void updateCurrentClusterPartition(const tiled::TiledMapPartition& partition, int visibleColumns, int visibleRows);

    /// After each partition taken.
    engine::Signal<> signalOnChangedPartition;

private:
    std::weak_ptr<WorldMapHost> _worldMapHost;
    std::weak_ptr<WorldTiledMap> _worldTiledMap;
    bool _isWholeMap;
    std::optional<tiled::TiledMapPartition> _lastPartition;
    std::optional<tiled::TiledMapPartition> _currentCluster;
};

} // namespace brazemire
