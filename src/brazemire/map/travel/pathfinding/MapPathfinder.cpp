/*
 * Searches a path inside the current window and walks an object along it one delayed step at a
 * time. moveToCurrentPath starts a step and onStepEnded finishes it, and the two call each other
 * until _currentPathIndex reaches the end of _path. Searches run in window coordinates, while the
 * paths handed out and walked are in map coordinates.
 */
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"

#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "brazemire/map/pathfinding/Pathfinder.h"
#include "brazemire/map/travel/map_objects/MapObject.h"
#include "engine/ScriptRunner.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/TiledMap.h"

namespace brazemire {
namespace {

/// Long enough that no search on a window of the map ever gives up.
constexpr std::int64_t kSearchTimeoutMs = 1'410'065'407;

} // namespace

std::optional<MapPathfinder::Path> MapPathfinder::calculatePathTo(int fromCol, int fromRow, int toCol, int toRow,
                                                                  bool costMode) const {
    if (!_pathfinderMap) {
        return std::nullopt;
    }
    // The partition and the pathfinder map are set separately and must describe the same window.
    // With an origin column of 100, map column 115 is searched as 15 and comes back as 115.
    const int originCol = _currentPartition.getFromCol();
    const int originRow = _currentPartition.getFromRow();
    Pathfinder search(*_pathfinderMap, kSearchTimeoutMs);
    const auto found =
        search.createPathfinderPath({fromCol - originCol, fromRow - originRow}, {toCol - originCol, toRow - originRow},
                                    pathfinder::EHeuristic::MANHATTAN, false, false, costMode);
    if (!found) {
        return std::nullopt;
    }
    Path path;
    path.reserve(found->size());
    for (const auto& entry : *found) {
        path.push_back(MapCoordinate{entry.x + originCol, entry.y + originRow});
    }
    return path;
}

void MapPathfinder::traversePath(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                 const std::shared_ptr<MapObject>& mapObject, Path path, double stepSeconds) {
    // A path needs a start and at least one more cell; a shorter one schedules no step and emits
    // no signal.
    if (!mapObject || path.size() < 2) {
        return;
    }
    _path = std::move(path);
    // Entry 0 is the cell the object already stands on.
    _currentPathIndex = 1;
    moveToCurrentPath(tiledMap, mapObject, stepSeconds);
}

void MapPathfinder::moveToCurrentPath(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                      const std::shared_ptr<MapObject>& mapObject, double stepSeconds) {
    if (!tiledMap || !mapObject || _currentPathIndex >= _path.size()) {
        return;
    }
    _targetCoordinate = _path[_currentPathIndex];
    mapObject->x.animateTo(_targetCoordinate.col * tiledMap->get_tileWidth(), stepSeconds);
    mapObject->y.animateTo((_targetCoordinate.row - 1) * tiledMap->get_tileHeight(), stepSeconds);
    // The index moves on before the step ends, so onStepEnded finds it at the next entry, while
    // _targetCoordinate keeps the cell being walked to.
    ++_currentPathIndex;
    std::weak_ptr<MapPathfinder> self = std::static_pointer_cast<MapPathfinder>(shared_from_this());
    // If the map or the object is gone when the step ends, the next moveToCurrentPath returns at
    // once and the walk stops there.
    std::weak_ptr<tiled::TiledMap> map = tiledMap;
    std::weak_ptr<MapObject> object = mapObject;
    _pendingStep = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, map, object, stepSeconds] {
            if (auto walker = self.lock()) {
                walker->onStepEnded(map.lock(), object.lock(), stepSeconds);
            }
        },
        stepSeconds);
}

void MapPathfinder::onStepEnded(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                const std::shared_ptr<MapObject>& mapObject, double stepSeconds) {
    // The copy keeps both signals on this cell even if a listener starts another walk and
    // overwrites _targetCoordinate.
    const MapCoordinate reached = _targetCoordinate;
    signalOnReachedTile.emit(reached);
    if (_currentPathIndex < _path.size()) {
        moveToCurrentPath(tiledMap, mapObject, stepSeconds);
    } else {
        // Cleared before the signal, so that a walk started by a listener keeps its own pending
        // step.
        _pendingStep.reset();
        signalOnReachedDestination.emit(reached);
    }
}

} // namespace brazemire
