/*
 * Slides a banner picture down from above the top edge and back up on a timer. onStart() creates
 * the sprite and parks it out of sight; show() swaps the picture and starts the movement.
 * setPicture() also refreshes _hiddenYPosition, which both the parking and the way back up depend
 * on.
 */
#include "brazemire/scenes/kitchen_arena/ui/RoundLabel.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

std::string RoundLabel::picturePath(int roundNumber) {
    // Round 5 gives the picture of round 3, and 0 or a negative number gives that of round 1.
    return kPicturePrefix + std::to_string(std::clamp(roundNumber, 1, kHighestDrawnRound));
}

void RoundLabel::onStart() {
    engine::Sprite::onStart();
    engine::Entity* own = entityPointer();
    if (own == nullptr || _labelSprite) {
        return;
    }
    _labelSprite = std::make_shared<engine::ImageSprite>();
    auto holder = engine::Entity::create("round label picture");
    holder->addComponent(_labelSprite);
    own->addChild(holder);
    // A picture is loaded before the first show() so that there is a height from which to work out
    // the hidden position.
    setPicture(1);
    auto layout = own->getComponentFromParents<engine::SceneLayout>();
    x = layout ? layout->naturalWidth() / 2 : 0;
    y = _hiddenYPosition;
}

void RoundLabel::setPicture(int roundNumber) {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (!_labelSprite || !assets) {
        return;
    }
    _labelSprite->setTexture(assets->getTexture(picturePath(roundNumber)));
    _labelSprite->setAnchor(_labelSprite->naturalWidth() / 2, 0);
    // The anchor is on the top edge, so a banner 80 high waits at -80 with its bottom edge at 0.
    _hiddenYPosition = -_labelSprite->naturalHeight();
}

void RoundLabel::show(int roundNumber) {
    setPicture(roundNumber);
    y.animateTo(kShownY, kSlideSeconds, engine::ease::expoOut);
    // The hidden position is read when the timer fires, so it fits the picture set last. The four
    // seconds include the slide down.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(), [this] { y.animateTo(_hiddenYPosition, kSlideSeconds, engine::ease::expoIn); }, kShownSeconds);
}

} // namespace brazemire
