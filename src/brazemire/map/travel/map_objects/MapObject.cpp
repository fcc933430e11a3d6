/*
 * Gives map objects their shared footing: the cell they stand on, the terrain under it, and a way
 * to load and attach pictures. Starting the object triggers setupImageSprite, where a subclass can
 * use assets and addPicture, both of which depend on the object being on an entity.
 */
#include "brazemire/map/travel/map_objects/MapObject.h"

#include "brazemire/map/WorldTiledMap.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"

namespace brazemire {

MapObject::MapObject(const std::shared_ptr<tiled::TiledMap>& tiledMap, double tileWidth, double tileHeight)
    : _tiledMap(tiledMap), _tileWidth(tileWidth), _tileHeight(tileHeight) {}

std::optional<MapCoordinate> MapObject::getCurrentCoordinate() const {
    if (!_tileParent) {
        return std::nullopt;
    }
    return MapCoordinate{_tileParent->get_colIndex(), _tileParent->get_rowIndex()};
}

// The map is held weakly, so the answer is also none once the map is gone.
std::optional<WorldTileType> MapObject::getTileTypeOfTileParent() const {
    const auto worldMap = std::dynamic_pointer_cast<WorldTiledMap>(_tiledMap.lock());
    if (!worldMap || !_tileParent || !_tileParent->get_tile()) {
        return std::nullopt;
    }
    return WorldTiledMap::determineWorldTileType(_tileParent->get_tile()->get_tileIndex(), 0);
}

void MapObject::onStart() {
    engine::Sprite::onStart();
    // Called here and not in the constructor, where a virtual call would not reach the subclass's
    // version.
    setupImageSprite();
}

std::shared_ptr<engine::AssetLoader> MapObject::assets() const {
    auto* at = entityPointer();
    return at != nullptr ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
}

void MapObject::addPicture(const std::shared_ptr<engine::Sprite>& picture, const std::string& name) {
    auto* at = entityPointer();
    // Without an entity or a picture nothing is attached, and the caller is not told.
    if (at == nullptr || !picture) {
        return;
    }
    auto holder = engine::Entity::create(name);
    holder->addComponent(picture);
    at->addChild(holder);
}

} // namespace brazemire
