/*
 * Offers a yes or no and runs the stored action at most once, after the pop-up has closed. Yes
 * takes the action out before closing, while no, back and disposal drop it.
 */
#include "brazemire/scenes/zazevuvediv_scene/VedozFightNotificationScene.h"

#include "engine/SceneLayout.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

VedozFightNotificationScene::VedozFightNotificationScene(std::function<void()> yesAction)
    : _yesAction(std::move(yesAction)) {}

void VedozFightNotificationScene::onStart() {
    const auto shown = layout();
    auto yes = shown ? shown->find<pallimo::creator::ButtonWithText>("yes_button") : nullptr;
    auto no = shown ? shown->find<pallimo::creator::ButtonWithText>("no_button") : nullptr;
    // An offer that cannot be taken or turned down is no offer: it goes, and the player may hail again.
    if (entityPointer() == nullptr || !yes || !no) {
        closeScene();
        return;
    }
    dimTheMap();
    connectOnce(*yes, [this] { onYesButtonClicked(); });
    connectOnce(*no, [this] { onNoButtonClicked(); });
    playSound(kConfirmSound);
    actOnBackOnce([this] { onNoButtonClicked(); });
}

void VedozFightNotificationScene::onYesButtonClicked() {
    // The method is public, so it checks for itself that the pop-up is still open.
    if (isClosed()) {
        return;
    }
    // Taken into a local first, because closing can lead to onDispose, which clears the member;
    // nothing after closeScene touches this object's fields.
    auto action = std::exchange(_yesAction, nullptr);
    closeScene();
    if (action) {
        action();
    }
}

void VedozFightNotificationScene::onNoButtonClicked() {
    _yesAction = nullptr;
    closeScene();
}

void VedozFightNotificationScene::onDispose() {
    _yesAction = nullptr;
    VillainPopUpScene::onDispose();
}

} // namespace brazemire
