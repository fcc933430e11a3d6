/*
 * Fills the last-seen label from the text given at construction and closes on its button or on
 * back.
 */
#include "brazemire/scenes/zazevuvediv_scene/VedozLastSeenScene.h"

#include "engine/Color.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

VedozLastSeenScene::VedozLastSeenScene(std::string description) : _description(std::move(description)) {}

void VedozLastSeenScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        closeScene();
        return;
    }
    dimTheMap();
    // Label and button are each optional: without them the notice still opens and back can close
    // it.
    if (auto label = layout()->find<engine::TextSprite>("last_seen_label")) {
        label->setText(lastSeenText(_description));
        label->setColor(engine::colorFromRgb(kDescriptionColor));
        // Comes after setText because the anchor depends on the text's size.
        label->centerAnchor();
    }
    if (auto button = firstButton()) {
        connectOnce(*button, [this] { closeScene(); });
    }
    playSound(kConfirmSound);
    actOnBackOnce([this] { closeScene(); });
}

} // namespace brazemire
