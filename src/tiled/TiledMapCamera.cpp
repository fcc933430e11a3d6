/*
 * Turns a point in layer units into a position for the map node. The camera position is stored in
 * layer units and updateTileMapPosition converts it to screen units, so it has to run again after
 * a change of scale or screen size.
 */
#include "tiled/TiledMapCamera.h"

#include "engine/Entity.h"
#include "engine/Stage.h"
#include "tiled/TiledMap.h"

namespace brazemire::tiled {

TiledMapCamera::Extra TiledMapCamera::extraOfStage() const {
    auto* at = entityPointer();
    const auto stage = at ? engine::getRootComponent<engine::Stage>(*at) : nullptr;
    if (!stage) {
        return {};
    }
    const engine::Rect visible = stage->visibleArea();
    return Extra{visible.width - stage->designWidth(), visible.height - stage->designHeight(), stage->designWidth(),
                 stage->designHeight()};
}

void TiledMapCamera::moveCameraToPos(double x, double y, double offsetX, double offsetY) {
    const auto map = _tiledMap.lock();
    if (!map) {
        return;
    }
    const Extra extra = extraOfStage();
    const double scale = map->getMapScale();
    // Dividing by the scale turns half the screen into layer units. With a design width of 800,
    // 200 extra, scale 2 and x 1000, the camera lands at 1000 - 500 / 2 = 750; the map then goes
    // to -1500 - 100, less half a tile, which puts the point at 400 less half a tile.
    _cameraX = x - (extra.designWidth / 2 + extra.width / 2) / scale + offsetX;
    _cameraY = y - (extra.designHeight / 2) / scale + offsetY;
    updateTileMapPosition();
}

void TiledMapCamera::updateTileMapPosition() {
    const auto map = _tiledMap.lock();
    if (!map) {
        return;
    }
    const Extra extra = extraOfStage();
    const double scale = map->getMapScale();
    map->setXY(-_cameraX * scale - extra.width / 2 - map->get_tileWidth() / 2.0,
               -_cameraY * scale - extra.height / 2 - map->get_tileHeight() / 2.0);
}

void TiledMapCamera::onDispose() {
    _tiledMap.reset();
    Component::onDispose();
}

} // namespace brazemire::tiled
