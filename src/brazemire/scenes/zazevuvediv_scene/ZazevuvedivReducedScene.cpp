/*
 * Closes on its button or on back, but unlike the last-seen notice it needs the button: without
 * "continue_button" it closes at once, before any dimming or sound.
 */
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivReducedScene.h"

#include "engine/SceneLayout.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

void ZazevuvedivReducedScene::onStart() {
    auto button = layout() ? layout()->find<pallimo::creator::ButtonWithText>("continue_button") : nullptr;
    if (entityPointer() == nullptr || !button) {
        closeScene();
        return;
    }
    dimTheMap();
    connectOnce(*button, [this] { closeScene(); });
    playSound(kConfirmSound);
    actOnBackOnce([this] { closeScene(); });
}

} // namespace brazemire
