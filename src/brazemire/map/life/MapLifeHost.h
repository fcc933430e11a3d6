#pragma once

#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "tiled/TiledMapPartition.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class MapLocationInfo;
class PathfindingManager;

/// What the map's passing life (decorations, friends' camps, the travelling and camping characters) needs of
/// the screen that shows the map, beyond travel: whether the map is the screen on top, the locations by id and
/// by area, and the tap-to-move manager whose journeys the characters keep pace with. The world-map scene
/// answers it.
class MapLifeHost : public WorldMapTravelHost {
public:
    /// False while another screen (a pop-up, a market) stands over the map.
    virtual bool isWorldMapOnTop() const = 0;
    /// The location with that id, or null.
    virtual std::shared_ptr<MapLocationInfo> getMapLocationByID(const std::string& locationID) const = 0;
    /// The locations whose world cell lies in the area (world cells, bounds included), in the order of the
    /// locations table.
    virtual std::vector<std::shared_ptr<MapLocationInfo>>
    getLocationsFromPartition(const tiled::TiledMapPartition& worldArea) const = 0;
    /// Null before it is made.
    virtual std::shared_ptr<PathfindingManager> pathfindingManager() const = 0;
};

} // namespace brazemire
