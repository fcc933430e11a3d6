/*
 * Swaps one map object between a land picture and a sea picture as it reaches cells. Start-up
 * calls setupOnReachedTileListener, the hook through which a subclass feeds cells to
 * onReachedTile; that reads the image name of the cell's layer-0 tile and calls one of the two
 * convert methods. The pictures are shared state that can be null when their art could not be set
 * up, so each use checks them first.
 */
#include "brazemire/map/travel/map_objects/MobileMapObject.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledMap.h"

#include <algorithm>
#include <iterator>

namespace brazemire {

bool MobileMapObject::isSeaPicture(const std::string& imageName) {
    // The whole name must match, case included: "sea_01" is sea, while "sea_01_b" counts as land.
    return std::find(std::begin(kSeaPictures), std::end(kSeaPictures), imageName) != std::end(kSeaPictures);
}

void MobileMapObject::onStart() {
    MapObject::onStart();
    setupOnReachedTileListener();
}

void MobileMapObject::setupImageSprite() {
    const engine::Point offset{-get_tileWidth() / 2, -get_tileHeight() / 2};
    setupVehiclePictures(kDefaultLandArt, offset, kDefaultSeaArt, offset);
}

void MobileMapObject::setupVehiclePictures(const std::string& landArt, engine::Point landAt, const std::string& seaArt,
                                           engine::Point seaAt) {
    _animatedSpriteLand = makeVehiclePicture(landArt, landAt, "land_vehicle");
    _animatedSpriteSea = makeVehiclePicture(seaArt, seaAt, "sea_vehicle");
    if (_animatedSpriteSea) {
        _animatedSpriteSea->setVisible(false);
    }
}

std::shared_ptr<animated_sprite::AnimatedSprite>
MobileMapObject::makeVehiclePicture(const std::string& art, engine::Point at, const std::string& name) {
    const auto store = assets();
    if (!store) {
        return nullptr;
    }
    auto picture = std::make_shared<animated_sprite::AnimatedSprite>();
    // Failing here leaves that picture's slot null, and the object carries on without it.
    if (!picture->setupFromFile(*store, art, true)) {
        return nullptr;
    }
    picture->setPointerEnabled(false);
    picture->setXY(at.x, at.y);
    addPicture(picture, name);
    picture->centerAnchor();
    picture->loopAnimation(kIdleAnimation);
    return picture;
}

void MobileMapObject::onReachedTile(const MapCoordinate& cell) {
    const auto map = get_tiledMap();
    // The conditional yields a temporary, because one branch is nullptr; binding it to a const
    // reference keeps it alive until the method ends.
    const auto& data = map ? map->get_tiledMapData() : nullptr;
    const auto record = data ? data->getTileDataAt(0, cell.col, cell.row) : nullptr;
    if (!record || !record->get_tile()) {
        return;
    }
    if (isSeaPicture(record->get_tile()->getImageName())) {
        convertToSeaVehicle();
    } else {
        convertToLandVehicle();
    }
}

void MobileMapObject::convertToSeaVehicle() {
    if (_animatedSpriteSea) {
        _animatedSpriteSea->setVisible(true);
    }
    if (_animatedSpriteLand) {
        _animatedSpriteLand->setVisible(false);
    }
}

void MobileMapObject::convertToLandVehicle() {
    if (_animatedSpriteLand) {
        _animatedSpriteLand->setVisible(true);
    }
    if (_animatedSpriteSea) {
        _animatedSpriteSea->setVisible(false);
    }
}

bool MobileMapObject::isShowingSeaVehicle() const {
    // A missing sea picture reads as not being at sea.
    return _animatedSpriteSea && _animatedSpriteSea->isVisible();
}

} // namespace brazemire
