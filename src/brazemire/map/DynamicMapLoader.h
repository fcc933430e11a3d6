#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Component.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapPartition.h"

#include <memory>

namespace brazemire {

class WorldMapHost;
class WorldTiledMap;

/// Makes the world map's cells as the player comes near them: every layer within a square round a point, or
/// the whole map when the scene runs the tool that needs every cell. Cells are never taken away again.
class DynamicMapLoader final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 28;
    engine::ComponentKind kind() const override { return kKind; }

    /// Positions made on each side of the point.
    static constexpr int kLoadRadius = 50;

    DynamicMapLoader(const std::shared_ptr<WorldTiledMap>& worldTiledMap, tiled::TileData::TileSpawner factory,
                     bool isWholeMap = false)
        : _worldTiledMap(worldTiledMap), _tileSpawnerFunction(std::move(factory)), _isWholeMap(isWholeMap) {}

    void loadMapAtPlayerPosition(const WorldMapHost& host);
    /// Loads round the partition's middle, each half truncated.
    void loadMapAtPartition(const tiled::TiledMapPartition& partition);
    void loadMapAtCoordinate(MapCoordinate centre);

private:
    std::weak_ptr<WorldTiledMap> _worldTiledMap;
    tiled::TileData::TileSpawner _tileSpawnerFunction;
    bool _isWholeMap;
};

} // namespace brazemire
