/*
 * Wires a small pop-up whose logos open web pages, and lends its dimmed backdrop to the other
 * social scenes. Taps run through a table of sprite names and member functions; both logos end in
 * `openPage`, while the close button and back share one handler. Once `_closed` is set, neither
 * path does anything more.
 */
#include "brazemire/scenes/social_scene/SocialLikeScene.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "platform/Links.h"

namespace brazemire {

void SocialLikeScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupFadedBackground(*entityPointer());
    setupButtons();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void SocialLikeScene::setupFadedBackground(engine::Entity& sceneEntity) {
    FadedBackground::dimBehind(sceneEntity, "social dimmer", kDimSeconds, kDimAlpha);
}

void SocialLikeScene::setupButtons() {
    // A further button needs only a row here and a handler; a name that the layout lacks is
    // skipped.
    const std::pair<const char*, void (SocialLikeScene::*)()> buttons[] = {
        {"close_button", &SocialLikeScene::onCloseButtonClicked},
        {"fb_logo", &SocialLikeScene::onFBButtonClicked},
        {"twitter_logo", &SocialLikeScene::onTwitterButtonClicked},
    };
    for (const auto& [name, action] : buttons) {
        if (auto sprite = layout()->find<engine::Sprite>(name)) {
            // `action = action` makes a copy for the lambda, since C++17 does not let a structured
            // binding be captured by its name alone.
            sprite->signalPointerUp.connect(
                *this, [this, action = action](const engine::PointerEvent&) { (this->*action)(); });
        }
    }
}

void SocialLikeScene::onFBButtonClicked() {
    openPage(ProductInfo::kSocialPageAddress);
}

void SocialLikeScene::onTwitterButtonClicked() {
    openPage(ProductInfo::kMicroblogAddress);
}

void SocialLikeScene::openPage(std::string_view address) {
    // A closed scene is treated like missing services: `run` is null and the tap does nothing.
    auto run = _closed ? nullptr : engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    if (!run) {
        return;
    }
    // The player sees no notice of a failed opening; it is logged if the root has a debug overlay.
    if (auto opened = run->links().open(std::string(address)); !opened) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entityPointer())) {
            overlay->log("Could not open " + std::string(address));
        }
    }
}

void SocialLikeScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    scenes->closeScene(*this);
}

void SocialLikeScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
