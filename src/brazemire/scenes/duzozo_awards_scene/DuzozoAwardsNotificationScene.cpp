/*
 * Offers the player one choice about the awards year and closes itself once it is made. The attend
 * and snub buttons and the back button all pass through takeAnswer, which lets one of them
 * through. Attending hands control to the _attendShow callback; the other answers, or an attend
 * that the callback turns down, run into closeScene, which fades the dimmer out, emits
 * signalOnSceneClosed and takes the scene off the stack.
 */
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsNotificationScene.h"

#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

DuzozoAwardsNotificationScene::DuzozoAwardsNotificationScene(std::shared_ptr<Player> player,
                                                             std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                                             int duzozoAwardsYear, AttendShow attendShow)
    : _player(std::move(player)), _duzozoStatsManager(std::move(duzozoStatsManager)),
      _duzozoAwardsYear(duzozoAwardsYear), _attendShow(std::move(attendShow)) {}

void DuzozoAwardsNotificationScene::onStart() {
    auto attend = layout() ? layout()->find<pallimo::creator::ButtonWithText>("attend_button") : nullptr;
    // The attend button is required, the snub button is not. Without an entity or an attend button
    // the scene closes before any dimmer exists, so closeScene pops it with no fade.
    if (entityPointer() == nullptr || !attend) {
        closeScene();
        return;
    }
    _fadedBackground = FadedBackground::dimBehind(*entityPointer(), "invitation dimmer", kDimSeconds, kDimAlpha);
    attend->setToCallOnClicked([this](const engine::PointerEvent&) { onAttendButtonClicked(); });
    if (auto snub = layout()->find<pallimo::creator::ButtonWithText>("snub_button")) {
        snub->setToCallOnClicked([this](const engine::PointerEvent&) { onSnubButtonClicked(); });
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] {
            auto scenes = sceneManager();
            // isTopScene is asked before takeAnswer: a back press while another scene lies above
            // must not use up the one answer.
            if (scenes && scenes->isTopScene(*this) && takeAnswer()) {
                closeScene();
            }
        });
    }
}

bool DuzozoAwardsNotificationScene::takeAnswer() {
    // _closed counts too, since closeScene can run without an answer having been taken, and a late
    // click must not then start the show or clear the statistics.
    if (_answered || _closed) {
        return false;
    }
    _answered = true;
    _backButtonSC.disconnect();
    return true;
}

void DuzozoAwardsNotificationScene::onAttendButtonClicked() {
    if (!takeAnswer()) {
        return;
    }
    // The show replaces the whole stack, this invitation with it.
    if (_attendShow && _attendShow(_player, _duzozoStatsManager, _duzozoAwardsYear)) {
        return;
    }
    // With no way to the show the player is not left facing a dead button: the invitation goes as the back
    // button's does, and the year's statistics count on into the next.
    closeScene();
}

void DuzozoAwardsNotificationScene::onSnubButtonClicked() {
    if (!takeAnswer()) {
        return;
    }
    if (_duzozoStatsManager) {
        _duzozoStatsManager->resetResettableStats();
    }
    closeScene();
}

void DuzozoAwardsNotificationScene::closeScene() {
    if (_closed) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    // The weak pointer keeps the delayed call from holding the scene alive, and turns it into
    // nothing if the scene is gone by then.
    const auto pop = [weak = std::weak_ptr<DuzozoAwardsNotificationScene>(
                          std::static_pointer_cast<DuzozoAwardsNotificationScene>(shared_from_this()))] {
        auto self = weak.lock();
        if (self) {
            // The world map waits for this to bring its controls back; a popped scene loses its listeners.
            self->signalOnSceneClosed.emit();
        }
        if (auto scenes = self ? self->sceneManager() : nullptr) {
            scenes->closeScene(*self);
        }
    };
    if (!_fadedBackground || entityPointer() == nullptr) {
        pop();
        return;
    }
    _fadedBackground->fadeOut(kCloseSeconds);
    // The pop waits as long as the fade, 0.25 seconds, so the scene stays on the stack until the
    // dimmer has faded.
    gantrel::MiscUtils::callWithDelay(entityPointer(), pop, kCloseSeconds);
}

void DuzozoAwardsNotificationScene::onDispose() {
    _backButtonSC.disconnect();
    _attendShow = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
