/*
 * On start, puts a dimmer on a child entity of its own and then, where the layout has a message
 * label, fills it and sets it blinking. The two steps don't depend on each other, so a layout
 * without the label still dims.
 */
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"

#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"

namespace brazemire {

void LoadingOverlay::onStart() {
    setupFadedBackground();
    setupTextSprite();
}

void LoadingOverlay::setupFadedBackground() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    auto dimmer = std::make_shared<FadedBackground>();
    auto dimEntity = engine::Entity::create("faded background");
    dimEntity->addComponent(dimmer);
    own->addChild(dimEntity);
    dimmer->fadeIn(kDimSeconds, kDimAlpha);
}

void LoadingOverlay::setupTextSprite() {
    auto shown = layout();
    auto label = shown ? shown->find<engine::TextSprite>("message_label") : nullptr;
    engine::Entity* own = entityPointer();
    if (!label || own == nullptr) {
        return;
    }
    // With no text given, the label keeps the words from the layout and blinks all the same.
    if (_loadingText) {
        label->setText(*_loadingText);
    }
    AnimationUtils::blinkContinuosly(*own, *label, kBlinkHalfSeconds, kBlinkLowAlpha);
}

} // namespace brazemire
