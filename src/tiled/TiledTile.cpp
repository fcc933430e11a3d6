/*
 * Shows a map cell as a still picture, or as a looping animation hung under it. The picture is
 * made first and joins the view's entity when the view is added to one. An animation needs that
 * entity too, because the asset loader is looked up from it, so a request made earlier loads
 * nothing.
 */
#include "tiled/TiledTile.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "tiled/Tile.h"

namespace brazemire::tiled {

void TiledTile::setupTileImage(std::shared_ptr<engine::Texture> texture) {
    _tileImage = std::make_shared<engine::ImageSprite>(std::move(texture));
}

void TiledTile::setCurrentLayerNumber(int layerNumber) {
    _currentLayerNumber = layerNumber;
    if (_tileImage && layerNumber != 0) {
        // This acts on the picture itself, so the picture has to be made before the layer number
        // is set.
        _tileImage->setPointerEnabled(false);
    }
}

void TiledTile::onAdded() {
    // The picture is the view's own sprite: one entity a drawn cell keeps the overview's thousands of cells cheap.
    if (auto* at = entityPointer(); at && _tileImage && !_tileImage->entityPointer()) {
        at->addComponent(_tileImage);
    }
}

void TiledTile::changeToAnimatedSprite(const std::string& flipbookPath) {
    if (!_tileImage) {
        return;
    }
    if (auto* at = entityPointer()) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*at)) {
            _tileImage->setTexture(assets->getTexture(Tile::kTransparentTexture));
        }
    }
    // Drops the stretch the renderer may have given the picture to fill its cell.
    _tileImage->setScale(1);
    setupTileAnimatedSprite(flipbookPath);
}

void TiledTile::setupTileAnimatedSprite(const std::string& flipbookPath) {
    auto* at = entityPointer();
    const auto assets = at ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    if (!assets) {
        return;
    }
    auto animation = std::make_shared<animated_sprite::AnimatedSprite>();
    if (!animation->setupFromFile(*assets, flipbookPath, true)) {
        // A flipbook that cannot be set up is not stored, so the renderer goes on treating the
        // view as a still picture.
        return;
    }
    animation->setPointerEnabled(false);
    auto holder = engine::Entity::create("tile_animation");
    holder->addComponent(animation);
    animation->centerAnchor();
    at->addChild(holder);
    animation->loopAnimation(kIdleAnimation);
    _animatedSprite = std::move(animation);
}

} // namespace brazemire::tiled
