/*
 * Builds the marker for the picked cell and switches its look. One entity holds the target
 * picture, and the arrow and flag flipbooks are children of it, so all three move between parents
 * as one. The map is held weakly and locked at each move. The calls that change the look do
 * nothing for a part that was not built, which lets them run before onStart or after a failed
 * load.
 */
#include "brazemire/map/travel/pathfinding/PathfindingMarkerManager.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/WorldTiledMap.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"
#include "tiled/TiledMapRenderer.h"
#include "tiled/TiledTile.h"

namespace brazemire {

PathfindingMarkerManager::PathfindingMarkerManager(std::weak_ptr<WorldTiledMap> tiledMap,
                                                   std::weak_ptr<tiled::TiledMapRenderer> renderer)
    : _tiledMap(std::move(tiledMap)), _tiledMapRenderer(std::move(renderer)) {}

// Leaves the marker hidden and in its pointer look: the flag is hidden, the arrow is not.
void PathfindingMarkerManager::onStart() {
    auto* at = entityPointer();
    const auto assets = at != nullptr ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    const auto sheet = assets ? assets->getSheet(kMapUiAtlas, false) : nullptr;
    if (sheet) {
        _selectTexture = sheet->texture(kSelectItem);
        _impassableTexture = sheet->texture(kImpassableItem);
    }
    // The target and its entity must exist before the flipbooks, since makeFlipbook adds its
    // holder to that entity and the arrow's offset comes from the target's height. A height of 100
    // puts the arrow at y = -65.
    _targetMarker = std::make_shared<engine::ImageSprite>(_selectTexture);
    _targetMarker->centerAnchor();
    _targetMarker->setPointerEnabled(false);
    _targetMarker->setVisible(false);
    _targetMarkerEntity = engine::Entity::create("target_marker");
    _targetMarkerEntity->addComponent(_targetMarker);

    _arrowMarker = makeFlipbook(kArrowFlipbook);
    if (_arrowMarker) {
        _arrowMarker->setXY(0, -kArrowRise * _targetMarker->naturalHeight());
    }
    _flagMarker = makeFlipbook(kFlagFlipbook);
    if (_flagMarker) {
        _flagMarker->setXY(kFlagShiftX, kFlagShiftY);
        _flagMarker->setScale(kFlagScale);
        _flagMarker->setVisible(false);
    }
}

// Gives null when there is no asset loader or the set-up fails, so callers test the result before
// placing it.
std::shared_ptr<animated_sprite::AnimatedSprite> PathfindingMarkerManager::makeFlipbook(const std::string& directory) {
    auto* at = entityPointer();
    const auto assets = at != nullptr ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    if (!assets) {
        return nullptr;
    }
    auto flipbook = std::make_shared<animated_sprite::AnimatedSprite>();
    if (!flipbook->setupFromFile(*assets, directory, true)) {
        return nullptr;
    }
    flipbook->setPointerEnabled(false);
    auto holder = engine::Entity::create(directory);
    holder->addComponent(flipbook);
    flipbook->centerAnchor();
    _targetMarkerEntity->addChild(holder);
    flipbook->loopAnimation(kIdleAnimation);
    return flipbook;
}

void PathfindingMarkerManager::showMarker() {
    if (_targetMarker) {
        _targetMarker->setVisible(true);
    }
}

void PathfindingMarkerManager::hideMarker() {
    if (_targetMarker) {
        _targetMarker->setVisible(false);
    }
}

void PathfindingMarkerManager::changeToPointer() {
    if (_arrowMarker) {
        _arrowMarker->setVisible(true);
    }
    if (_flagMarker) {
        _flagMarker->setVisible(false);
    }
}

void PathfindingMarkerManager::changeToFlag() {
    if (_arrowMarker) {
        _arrowMarker->setVisible(false);
    }
    if (_flagMarker) {
        _flagMarker->setVisible(true);
    }
}

// Swaps the picture only. An arrow hidden by setTargetToImpassable stays hidden until
// changeToPointer.
void PathfindingMarkerManager::setTargetToPassable() {
    if (_targetMarker) {
        _targetMarker->setTexture(_selectTexture);
    }
}

void PathfindingMarkerManager::setTargetToImpassable() {
    if (_targetMarker) {
        _targetMarker->setTexture(_impassableTexture);
    }
    if (_arrowMarker) {
        _arrowMarker->setVisible(false);
    }
}

// The test for a null texture matters: with no sheet loaded both textures are null and would
// compare equal.
bool PathfindingMarkerManager::isShowingImpassable() const {
    return _targetMarker && _impassableTexture && _targetMarker->texture() == _impassableTexture;
}

void PathfindingMarkerManager::moveTargetMarkerToTile(const tiled::TiledTile& cellView) {
    const auto map = _tiledMap.lock();
    const auto& uiLayer = map ? map->getUILayer() : nullptr;
    auto layerEntity = uiLayer ? uiLayer->entity() : nullptr;
    if (!_targetMarker || !layerEntity) {
        return;
    }
    _targetMarker->setScale(map->getMapScale());
    const auto at = map->coordinateToPos(cellView);
    _targetMarker->setXY(at.x, at.y);
    // Taking the entity out first makes it the last child again, even if it already hangs on this
    // layer.
    _targetMarkerEntity->removeFromParent();
    layerEntity->addChild(_targetMarkerEntity);
}

} // namespace brazemire
