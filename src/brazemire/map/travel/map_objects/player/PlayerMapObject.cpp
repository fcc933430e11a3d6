/*
 * Runs the player's vehicle on the map. A path from getPathToTile is handed to traversePath, and
 * the pathfinder, added to the same entity, signals the cells reached; the listener connected at
 * start-up passes them to onReachedTile, which updates picture, music and calendar. Meanwhile each
 * update brings the camera along if the vehicle has moved. The pathfinder searches the window last
 * given to setCurrentPartition, so that call belongs before any path request.
 */
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"

#include "brazemire/map/pathfinder_map/PathfinderMap.h"
#include "brazemire/map/travel/TravelCalendar.h"
#include "brazemire/map/travel/music/WorldMapBGMManager.h"
#include "engine/Entity.h"
#include "tiled/TileData.h"
#include "tiled/TiledMap.h"
#include "tiled/TiledMapCamera.h"
#include "tiled/TiledMapRenderer.h"

namespace brazemire {

PlayerMapObject::PlayerMapObject(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                 std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer,
                                 std::weak_ptr<WorldMapBGMManager> worldMapBGMManager,
                                 std::weak_ptr<TravelCalendar> calendar, int tileWidth, int tileHeight,
                                 double movementDuration)
    : MobileMapObject(tiledMap, tileWidth, tileHeight), _tiledMapRenderer(std::move(tiledMapRenderer)),
      _worldMapBGMManager(std::move(worldMapBGMManager)), _calendarManager(std::move(calendar)),
      _movementDuration(movementDuration) {}

void PlayerMapObject::onAdded() {
    MobileMapObject::onAdded();
    setupPathfinderScript();
}

void PlayerMapObject::setupPathfinderScript() {
    if (auto* at = entityPointer()) {
        at->addComponent(_mapPathfinder);
    }
}

void PlayerMapObject::onStart() {
    MobileMapObject::onStart();
    // The vehicle stays invisible from here until playEnterAnimation reveals it.
    setVisible(false);
}

void PlayerMapObject::setupImageSprite() {
    const double width = get_tileWidth();
    const double height = get_tileHeight();
    // The car stands kCarShiftLeft further left than half a cell, and the ship is raised by
    // kShipRise cell heights where the car uses half of one.
    setupVehiclePictures(kLandArt, {-width / 2 - kCarShiftLeft, -height / 2}, kSeaArt,
                         {-width / 2, -kShipRise * height});
}

void PlayerMapObject::setupOnReachedTileListener() {
    // This object holds the pathfinder, so a strong pointer in its signal's callback would form a
    // cycle and keep both alive.
    std::weak_ptr<PlayerMapObject> self = std::static_pointer_cast<PlayerMapObject>(shared_from_this());
    _mapPathfinder->signalOnReachedTile.connect(*this, [self](const MapCoordinate& cell) {
        if (auto vehicle = self.lock()) {
            vehicle->onReachedTile(cell);
        }
    });
}

void PlayerMapObject::onReachedTile(const MapCoordinate& cell) {
    MobileMapObject::onReachedTile(cell);
    if (auto music = _worldMapBGMManager.lock()) {
        music->onPlayerReachedNewTile(cell);
    }
    // The calendar moves on once per reported cell, so five reported cells advance it five times.
    // Music and calendar are held weakly, and either is skipped once it is gone.
    if (auto calendar = _calendarManager.lock()) {
        calendar->increaseAfterTravel();
    }
}

void PlayerMapObject::playEnterAnimation() {
    setVisible(true);
    alpha = 0;
    alpha.animateTo(1, kEnterFadeSeconds);
}

void PlayerMapObject::onUpdate(double elapsedSeconds) {
    MobileMapObject::onUpdate(elapsedSeconds);
    keepCameraOnVehicle();
}

void PlayerMapObject::keepCameraOnVehicle() {
    const auto camera = _tiledMapRenderer ? _tiledMapRenderer->get_tiledMapCamera() : nullptr;
    const engine::Point position{x, y};
    // A standing vehicle leaves the camera alone, so the view can be elsewhere until the vehicle
    // moves. With no camera the position is not recorded, and the move is made up for when one
    // appears.
    if (!camera || (position.x == _lastPosition.x && position.y == _lastPosition.y)) {
        return;
    }
    camera->moveCameraToPos(position.x, position.y);
    _lastPosition = position;
}

void PlayerMapObject::setCurrentPartition(const tiled::TiledMapPartition& partition) {
    const auto map = get_tiledMap();
    if (!map) {
        return;
    }
    // A fresh window is built for each partition and limited to its columns and rows before the
    // pathfinder receives it.
    auto window = std::make_shared<PathfinderMap>(*map);
    window->updateMapDimensions(partition.getFromCol(), partition.getFromRow(), partition.getToCol(),
                                partition.getToRow());
    _mapPathfinder->setNewPathfinderMap(std::move(window));
    _mapPathfinder->setCurrentPartition(partition);
}

std::optional<MapPathfinder::Path> PlayerMapObject::getPathToTile(int col, int row) const {
    const auto& cell = get_tileParent();
    // A path starts from the cell the vehicle stands on, so there is none while it has no cell.
    if (!cell) {
        return std::nullopt;
    }
    return _mapPathfinder->calculatePathTo(cell->get_colIndex(), cell->get_rowIndex(), col, row);
}

void PlayerMapObject::traversePath(MapPathfinder::Path path) {
    _mapPathfinder->traversePath(get_tiledMap(), std::static_pointer_cast<MapObject>(shared_from_this()),
                                 std::move(path), _movementDuration);
}

} // namespace brazemire
