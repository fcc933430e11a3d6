#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "tiled/TiledMapPartition.h"

#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire::tiled {
class TiledMap;
}

namespace brazemire {

class MapObject;
class PathfinderMap;

/// One moving object's way about the map: it searches paths inside the object's window and walks the object
/// along one, a cell a step, with a signal at the end of each step and one when the walk is over. Steps are
/// delayed calls on this component's entity, so a walk ends with its object.
class MapPathfinder final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 94;
    engine::ComponentKind kind() const override { return kKind; }

    using Path = std::vector<MapCoordinate>;

    /// The window the searches look in; its origin is the partition's from-column and from-row.
    void setNewPathfinderMap(std::shared_ptr<PathfinderMap> pathfinderMap) {
        _pathfinderMap = std::move(pathfinderMap);
    }
    void setCurrentPartition(const tiled::TiledMapPartition& partition) { _currentPartition = partition; }

    /// The cells from the start to the destination, both included, four-way, or none when there is no way
    /// inside the window. In cost mode the cells' costs shape the path.
    std::optional<Path> calculatePathTo(int fromCol, int fromRow, int toCol, int toRow, bool costMode = false) const;

    /// Walks the object from its cell along the path, one step of `stepSeconds` per entry after the first.
    void traversePath(const std::shared_ptr<tiled::TiledMap>& tiledMap, const std::shared_ptr<MapObject>& mapObject,
                      Path path, double stepSeconds);
    /// One step, from where the object stands towards the entry at the current index.
    void moveToCurrentPath(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                           const std::shared_ptr<MapObject>& mapObject, double stepSeconds);

    /// The cell just reached, at the end of every step, the last one's included.
    engine::Signal<const MapCoordinate&> signalOnReachedTile;
    /// Right after the last step's cell; it carries the destination.
    engine::Signal<const MapCoordinate&> signalOnReachedDestination;

private:
    void onStepEnded(const std::shared_ptr<tiled::TiledMap>& tiledMap, const std::shared_ptr<MapObject>& mapObject,
                     double stepSeconds);

    std::shared_ptr<PathfinderMap> _pathfinderMap;
    tiled::TiledMapPartition _currentPartition;
    Path _path;
    std::size_t _currentPathIndex = 0;
    MapCoordinate _targetCoordinate;
    std::shared_ptr<engine::ScriptRunner> _pendingStep;
};

} // namespace brazemire
