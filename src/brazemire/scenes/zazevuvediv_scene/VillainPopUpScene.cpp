/*
 * Gives the villain pop-ups their shared life cycle, built around a closed flag that is set once
 * and never cleared. Buttons and back both check the flag before acting, and closing signals the
 * opener before popping the scene.
 */
#include "brazemire/scenes/zazevuvediv_scene/VillainPopUpScene.h"

#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

void VillainPopUpScene::dimTheMap() {
    if (entityPointer() == nullptr || _fadedBackground) {
        return;
    }
    _fadedBackground = FadedBackground::dimBehind(*entityPointer(), "villain pop-up dimmer", kDimSeconds, kDimAlpha);
}

void VillainPopUpScene::actOnBackOnce(std::function<void()> action) {
    auto input =
        entityPointer() != nullptr ? engine::getRootComponent<engine::InputDispatcher>(*entityPointer()) : nullptr;
    if (!input) {
        return;
    }
    // A press that comes while another screen is on top leaves the connection alone, so back still
    // works when this pop-up is on top again.
    _backButtonSC = input->onBack(*this, [this, action = std::move(action)] {
        auto scenes = sceneManager();
        // A screen over this pop-up takes the back press itself.
        if (_closed || !scenes || !scenes->isTopScene(*this)) {
            return;
        }
        _backButtonSC.disconnect();
        action();
    });
}

void VillainPopUpScene::connectOnce(pallimo::creator::ButtonWithText& button, std::function<void()> action) {
    // The closed flag alone limits this to one run, so the action passed in has to close the
    // pop-up.
    button.setToCallOnClicked([this, action = std::move(action)](const engine::PointerEvent&) {
        if (!_closed) {
            action();
        }
    });
}

std::shared_ptr<pallimo::creator::ButtonWithText> VillainPopUpScene::firstButton() const {
    const auto shown = layout();
    if (!shown) {
        return nullptr;
    }
    const auto buttons = shown->findAll<pallimo::creator::ButtonWithText>();
    return buttons.empty() ? nullptr : buttons.front();
}

void VillainPopUpScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before the signal, so a listener that calls closeScene again returns at the guard.
    _closed = true;
    _backButtonSC.disconnect();
    // Popping takes the listeners with it, so the opener hears of the close first.
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

// Drops the back connection even when the pop-up is disposed of without closeScene.
void VillainPopUpScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
