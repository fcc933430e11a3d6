#include "gantrel/utils/SpriteUtils.h"

#include "engine/Sprite.h"

namespace brazemire::gantrel {

void SpriteUtils::scaleToFitHeight(engine::Sprite& sprite, double maximumHeight, bool shiftUp) {
    if (sprite.naturalHeight() * sprite.scaleY <= maximumHeight) {
        return;
    }
    shrinkTo(sprite, maximumHeight / sprite.naturalHeight());
    if (shiftUp) {
        shiftUpByLostHeight(sprite);
    }
}

void SpriteUtils::scaleToFitWidth(engine::Sprite& sprite, double maximumWidth) {
    // The vertical scale is what tells whether it is too wide: the fits are used on sprites scaled alike.
    if (sprite.naturalWidth() * sprite.scaleY <= maximumWidth) {
        return;
    }
    shrinkTo(sprite, maximumWidth / sprite.naturalWidth());
    shiftUpByLostHeight(sprite);
}

void SpriteUtils::shrinkTo(engine::Sprite& sprite, double scale) {
    sprite.setScale(scale);
    sprite.centerAnchor();
}

void SpriteUtils::shiftUpByLostHeight(engine::Sprite& sprite) {
    const double height = sprite.naturalHeight();
    sprite.y = sprite.y - (height - height * sprite.scaleY) / 2;
}

} // namespace brazemire::gantrel
