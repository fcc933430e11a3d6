/*
 * Moves a looping flipbook strip between two heights that are fractions of the layout's natural
 * height. onStart() parks it at the lower one, show() slides it up and sets a timer that calls
 * hide(). In a layout 1000 high it waits at 1100 and shows at 800.
 */
#include "brazemire/scenes/kitchen_arena/ui/AudienceCheerSprite.h"

#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

AudienceCheerSprite::AudienceCheerSprite(engine::AssetLoader& assets) {
    setupFromFile(assets, kFlipbook, true);
    // The crowd is scenery: taps go through to the bubbles and the kitchen.
    setPointerEnabled(false);
}

double AudienceCheerSprite::sceneHeight() const {
    engine::Entity* own = entityPointer();
    // Without an entity or a layout above it the height is 0, which puts both the hidden and the
    // shown position at 0.
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    return layout ? layout->naturalHeight() : 0;
}

void AudienceCheerSprite::onStart() {
    AnimatedSprite::onStart();
    setXY(kX, kHiddenHeight * sceneHeight());
    loopAnimation(kCheerAnimation);
}

void AudienceCheerSprite::show() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    y.animateTo(kShownHeight * sceneHeight(), kSlideSeconds);
    gantrel::MiscUtils::callWithDelay(
        own, [this] { hide(); }, kShownSeconds);
}

void AudienceCheerSprite::hide() {
    y.animateTo(kHiddenHeight * sceneHeight(), kSlideSeconds);
}

} // namespace brazemire
