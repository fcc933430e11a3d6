#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Geometry.h"
#include "tiled/TiledMapPartition.h"

#include <memory>
#include <optional>

namespace brazemire::tiled {
class TiledMapRenderer;
}

namespace brazemire {

/// What the world map's own classes need of the screen that shows the map: the player's vehicle, and the
/// refresh of cells, partition and drawn area around it. The world-map scene answers it.
class WorldMapHost {
public:
    virtual ~WorldMapHost() = default;

    /// Makes the cells round the vehicle, takes its partition when it changed (or always, when forced) and
    /// draws the area round it.
    virtual void updateAndRenderMap(bool forcePartition) = 0;
    /// Where the vehicle's sprite stands on its layer, in layer units; none before there is a vehicle.
    virtual std::optional<engine::Point> playerMapPosition() const = 0;
    /// The cell the vehicle is registered on; none before it stands on one.
    virtual std::optional<MapCoordinate> playerCell() const = 0;
    /// The renderer that draws the map and owns its camera.
    virtual std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer() const = 0;
    /// Hands the vehicle's path search the window it may search in.
    virtual void setPlayerSearchWindow(const tiled::TiledMapPartition& cluster) = 0;
};

} // namespace brazemire
