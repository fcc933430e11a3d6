/*
 * Keeps a character's own record of its cell apart from the map's resident list, so its distance
 * to the player can be judged even on a cell that has no record. Placement by the map and stepping
 * by the mover both end up in that stored cell, which the nearness test then compares with the
 * player's. Being consumed is a one-way state: it starts the fade and announces itself, and
 * listeners do the removal.
 */
#include "brazemire/map/life/npc/NPCMapObject.h"

#include "brazemire/enums/MapLayerReference.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "tiled/TileData.h"

#include <cstdlib>

namespace brazemire {

NPCMapObject::NPCMapObject(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
                           const std::shared_ptr<WorldTiledMap>& tiledMap,
                           std::weak_ptr<PathfindingManager> pathfindingManager, std::string assetPath,
                           double tileWidth, double tileHeight)
    : MobileMapObject(tiledMap, tileWidth, tileHeight), _npcData(std::move(npcData)),
      _playerMapObject(std::move(playerMapObject)), _pathfindingManager(std::move(pathfindingManager)) {
    _assetPath = std::move(assetPath);
}

std::shared_ptr<WorldTiledMap> NPCMapObject::worldTiledMap() const {
    return std::dynamic_pointer_cast<WorldTiledMap>(get_tiledMap());
}

// A null cell detaches the sprite but leaves the stored cell as it was, so the last known position
// survives.
void NPCMapObject::setTileParent(const std::shared_ptr<tiled::TileData>& cell) {
    MobileMapObject::setTileParent(cell);
    if (cell) {
        _npcCell = MapCoordinate{cell->get_colIndex(), cell->get_rowIndex()};
    }
}

// Without a map, a player cell or a cell of its own the answer is false, so an unplaced character
// counts as far away.
bool NPCMapObject::isNearPlayer(bool useCurrentZoom) const {
    const auto map = worldTiledMap();
    const auto player = playerMapObject();
    const auto playerCell = player ? player->getCurrentCoordinate() : std::nullopt;
    if (!map || !playerCell || !_npcCell) {
        return false;
    }
    const int columns =
        useCurrentZoom ? map->getVisibleNumberOfHorizontalTiles() : map->getNumOfVisibleHorizontalTilesZoomOut();
    const int rows = useCurrentZoom ? map->getVisibleNumberOfVerticalTiles() : kZoomedOutRows;
    // Columns and rows must both fit: with 5 columns allowed, a player at column 7 is near column
    // 12 but not column 13.
    return std::abs(_npcCell->col - playerCell->col) <= columns && std::abs(_npcCell->row - playerCell->row) <= rows;
}

void NPCMapObject::playHideAnimation() {
    alpha.animateTo(0, SHOW_HIDE_ANIMATION_DURATION);
}

void NPCMapObject::playEnterAnimation() {
    alpha = 0;
    alpha.animateTo(1, SHOW_HIDE_ANIMATION_DURATION);
}

void NPCMapObject::consume() {
    if (_isConsumed) {
        return;
    }
    // Set before the signal goes out, so a listener that calls back in returns at once.
    _isConsumed = true;
    playHideAnimation();
    signalOnConsumed.emit(std::static_pointer_cast<NPCMapObject>(shared_from_this()));
}

void NPCMapObject::onFinishedInteracting(bool accepted) {
    if (accepted) {
        consume();
    }
}

void NPCMapObject::moveToCell(MapCoordinate cell, bool setPosition) {
    const auto map = worldTiledMap();
    if (!map) {
        return;
    }
    const auto self = std::static_pointer_cast<engine::Sprite>(shared_from_this());
    if (const auto& former = get_tileParent()) {
        map->removeMapObjectAt(self, former->get_colIndex(), former->get_rowIndex());
        // Clearing the parent lets the check after placement tell whether the new cell took it in.
        MobileMapObject::setTileParent(nullptr);
    }
    _npcCell = cell;
    map->placeMapObjectAt(self, cell.col, cell.row, MapLayerReference::LOCATION_LAYER, setPosition);
    if (!get_tileParent() && setPosition) {
        // A cell without a record takes no resident, so the placement above moved nothing.
        setXY(cell.col * map->get_tileWidth(), (cell.row - 1) * map->get_tileHeight());
    }
}

} // namespace brazemire
