/*
 * Shows a sack that idles until told to open, with a shine that fades in over it. Start-up builds
 * the shine hidden on a child entity; the showcase call then switches the sack to its opening,
 * reports the sack number at once, and leaves the shine and the finished signal to two separate
 * delayed callbacks.
 */
#include "brazemire/scenes/marketplace_scene/ui/SackSelectionButton.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

namespace {

constexpr const char* kIdle = "idle";
constexpr const char* kOpen = "open";
constexpr const char* kIdleOpen = "idle_open";

} // namespace

SackSelectionButton::SackSelectionButton() {
    directory = kDirectory;
    startingAnimation = kIdle;
}

void SackSelectionButton::onStart() {
    AnimatedSpriteObject::onStart();
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    // Without an asset loader the shine is never created, so _shineSprite stays null and later
    // code must check it.
    if (!assets) {
        return;
    }
    _shineSprite = std::make_shared<animated_sprite::AnimatedSprite>(true);
    auto holder = engine::Entity::create("sack shine");
    owner->addChild(holder);
    holder->addComponent(_shineSprite);
    _shineSprite->setupFromFile(*assets, kShineDirectory);
    _shineSprite->setXY(kShineX, kShineY);
    _shineSprite->setScale(kShineScale);
    _shineSprite->setVisible(false);
    _shineSprite->loopAnimation(kIdle);
}

void SackSelectionButton::loopIdleAnimation() {
    if (const auto& sprite = get_animatedSprite()) {
        sprite->loopAnimation(kIdle);
    }
}

void SackSelectionButton::playShowcaseAnimation() {
    if (const auto& sprite = get_animatedSprite()) {
        // The open pose stays once the opening has played.
        sprite->loopAnimation(kIdleOpen);
        sprite->playAnimation(kOpen);
    }
    signalOnClicked.emit(_sackNumber);
    // The callbacks hold only a weak pointer, so a pending delay doesn't keep the button alive;
    // shared_from_this needs the button to be owned by a shared_ptr.
    std::weak_ptr<SackSelectionButton> weak = std::static_pointer_cast<SackSelectionButton>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            auto self = weak.lock();
            if (self && self->_shineSprite) {
                self->_shineSprite->setVisible(true);
                // Alpha restarts at 0 so that the fade runs from transparent to opaque.
                self->_shineSprite->alpha.set(0);
                self->_shineSprite->alpha.animateTo(1, kShineFadeSeconds);
            }
        },
        kShineDelaySeconds);
    // Runs on its own timer, so the finished signal is sent even when there is no shine.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->signalOnFinishedOpenAnimation.emit(self->_sackNumber);
            }
        },
        kOpenedSeconds);
}

} // namespace brazemire
