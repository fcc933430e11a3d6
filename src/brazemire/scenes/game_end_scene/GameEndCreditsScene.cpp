/*
 * Dims the screen, waits a moment, then slides the credits' layer upward at an even pace. A skip
 * tap, the back button and a timer as long as the scroll all lead into one closing routine, which
 * a flag lets through once. Closing hides the text and the button and fades the dimmer, and after
 * that pause it tells the opener and hands the scene to the scene manager.
 */
#include "brazemire/scenes/game_end_scene/GameEndCreditsScene.h"

#include "brazemire/tools/FadedBackground.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/FadeOutTransition.h"

namespace brazemire {

void GameEndCreditsScene::onStart() {
    engine::Entity* own = entityPointer();
    auto shown = layout();
    if (own == nullptr || !shown) {
        return;
    }
    // A layer of a layout is a bare entity: a plain sprite on it lets the credits move and hide whole.
    if (auto credits = shown->layer(kCreditsLayer); credits && !credits->sprite()) {
        credits->addComponent(std::make_shared<engine::Sprite>());
    }
    _fadedBackground = FadedBackground::dimBehind(*own, "credits dimmer", kDimSeconds, kDimAlpha);

    if (auto skip = shown->find<pallimo::creator::ButtonWithText>("skip_button")) {
        skip->setToCallOnClicked([this](const engine::PointerEvent&) { closeCredits(); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        _backButtonSC = input->onBack(*this, [this] { closeCredits(); });
    }
    callWithDelay(kScrollDelaySeconds, [this] { startScrolling(); });
}

void GameEndCreditsScene::startScrolling() {
    auto credits = layout() ? layout()->layer(kCreditsLayer) : nullptr;
    if (credits && credits->sprite()) {
        credits->sprite()->y.animateTo(kScrollEndY, kScrollSeconds, engine::ease::linear);
    }
    // The close hangs on its own timer and not on the animation, so it is asked for even when the
    // layer is missing. Left alone, that is 1 + 55 = 56 seconds after the start.
    callWithDelay(kScrollSeconds, [this] { closeCredits(); });
}

void GameEndCreditsScene::setShown(const char* name, bool shown) {
    auto found = layout() ? layout()->findEntity(name) : nullptr;
    if (!found) {
        // Entities are searched first and layers second, so one call serves both the button and
        // the credits' layer. An unknown name changes nothing.
        found = layout() ? layout()->layer(name) : nullptr;
    }
    if (found && found->sprite()) {
        found->sprite()->setVisible(shown);
    }
}

void GameEndCreditsScene::closeCredits() {
    auto scenes = sceneManager();
    // A request made while another scene is on top is dropped before the flag is set, so a later
    // one can still close the credits.
    if (_isClosing || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _isClosing = true;
    _backButtonSC.disconnect();
    setShown(kCreditsLayer, false);
    setShown("skip_button", false);
    if (_fadedBackground) {
        _fadedBackground->fadeOut(kCloseSeconds);
    }
    callWithDelay(kCloseSeconds, [this] {
        // Popping takes the listeners with it, so the opener hears of the close first.
        signalOnSceneClosed.emit();
        if (auto manager = sceneManager()) {
            manager->closeScene(*this,
                                std::make_shared<pallimo::FadeOutTransition>(kFadeOutSeconds, engine::ease::expoIn));
        }
    });
}

void GameEndCreditsScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
