/*
 * Sets up the looping fireworks sprite: the constructor loads the flipbook, and the animation
 * begins once the sprite starts.
 */
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"

namespace brazemire {

FireworksAnimatedSprite::FireworksAnimatedSprite(engine::AssetLoader& assets) {
    setupFromFile(assets, kFlipbook, true);
    setPointerEnabled(false);
}

void FireworksAnimatedSprite::onStart() {
    AnimatedSprite::onStart();
    loopAnimation(kAnimation);
}

} // namespace brazemire
