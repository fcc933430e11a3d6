/*
 * Builds an AnimatedSprite for an object placed by a layout, puts it in the placeholder's position
 * and starts the chosen animation. This happens in onStart, or later through setupAnimatedSprite
 * when setupOnStartup is off.
 */
#include "animated_sprite/AnimatedSpriteObject.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/LayoutObject.h"
#include "gantrel/debug/Debug.h"

namespace brazemire::animated_sprite {

AnimatedSpriteObject::AnimatedSpriteObject() {
    declareProperty("directory", directory);
    declareProperty("startingAnimation", startingAnimation);
    declareProperty("setupOnStartup", setupOnStartup);
    declareProperty("playOnStartup", playOnStartup);
    declareProperty("loopStartingAnimation", loopStartingAnimation);
}

void AnimatedSpriteObject::onStart() {
    EditorObject::onStart();
    engine::Entity* owner = entityPointer();
    if (!setupOnStartup || owner == nullptr) {
        return;
    }
    // With no asset loader at the root nothing is built and _isSetup stays false, so a later call
    // can still do the set-up.
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*owner)) {
        setupAnimatedSprite(*assets);
    }
}

void AnimatedSpriteObject::setupAnimatedSprite(engine::AssetLoader& assets) {
    if (_isSetup) {
        gantrel::Debug::logWarning("AnimatedSprite is already set up! Cannot set up again!");
        return;
    }
    _isSetup = true;
    auto sprite = std::make_shared<AnimatedSprite>(true);
    sprite->setupFromFile(assets, directory.value_or(""));
    // Has to come before the animation is started: the sprite gets its player on being added to
    // the entity, and drops requests made earlier.
    replaceCreatorObjectSprite(sprite);
    if (playOnStartup && startingAnimation) {
        sprite->loopAnimation(*startingAnimation);
        if (!loopStartingAnimation) {
            sprite->playAnimation(*startingAnimation);
        }
    }
}

void AnimatedSpriteObject::replaceCreatorObjectSprite(const std::shared_ptr<AnimatedSprite>& animatedSprite) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr || !animatedSprite) {
        return;
    }
    // The search comes before the new sprite is added, as that sprite's own child entity carries a
    // Sprite too. Position and anchor are copied before the placeholder is disposed of.
    if (auto placeholder = owner->getComponentFromChildren<engine::Sprite>()) {
        animatedSprite->setXY(placeholder->x, placeholder->y);
        animatedSprite->setAnchor(placeholder->anchorX, placeholder->anchorY);
        placeholder->dispose();
    } else if (const engine::LayoutObject* record = layoutObject()) {
        // Takes off half the size: a record at x 100 with a width of 40 puts the sprite at 80.
        animatedSprite->setXY(record->x - record->width / 2, record->y - record->height / 2);
    }
    _animatedSprite = animatedSprite;
    owner->addComponent(animatedSprite);
}

} // namespace brazemire::animated_sprite
