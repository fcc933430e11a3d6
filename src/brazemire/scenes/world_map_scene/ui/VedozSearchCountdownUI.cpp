/*
 * Shows or hides a countdown label and its background from the enclosing layout, following the
 * signals of the search manager. The start and each counted day check whether the search is
 * running and then rewrite the text, while the end simply hides both pieces. Either piece may be
 * missing from the layout, and without a manager the countdown stays hidden unless show is called.
 */
#include "brazemire/scenes/world_map_scene/ui/VedozSearchCountdownUI.h"

#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/tools/UIUtils.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"

namespace brazemire {

void VedozSearchCountdownUI::onStart() {
    engine::Entity* owner = entityPointer();
    const auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (layout) {
        _vedozCountdownBG = layout->find<engine::Sprite>(kBackground);
        _vedozCountdownLabel = layout->find<engine::TextSprite>(kLabel);
    }
    // Hidden before the manager is checked, so the layout's pieces do not stay on screen when
    // there is nothing to count.
    hide();
    if (!_vedozSearchManager) {
        return;
    }
    // The signal brings the number of days itself, while the start signal below carries none and
    // its handler asks the manager.
    _vedozSearchManager->signalOnCountedDown.connect(*this, [this](int daysLeft) { onCountedDown(daysLeft); });
    _vedozSearchManager->signalOnCountdownStarted.connect(*this, [this] { onCountdownStarted(); });
    _vedozSearchManager->signalOnCountdownEnded.connect(*this, [this] { onCountdownEnded(); });
}

void VedozSearchCountdownUI::show() {
    setVisible(true);
}

void VedozSearchCountdownUI::hide() {
    setVisible(false);
}

// The background and label switch together, and each is checked on its own.
void VedozSearchCountdownUI::setVisible(bool visible) {
    if (_vedozCountdownBG) {
        _vedozCountdownBG->setVisible(visible);
    }
    if (_vedozCountdownLabel) {
        _vedozCountdownLabel->setVisible(visible);
    }
}

void VedozSearchCountdownUI::handleVisibility() {
    if (_vedozSearchManager && _vedozSearchManager->getHasVedozSearchStarted()) {
        show();
    } else {
        hide();
    }
}

void VedozSearchCountdownUI::onCountdownStarted() {
    // Visibility comes from the manager's state, not from the fact that a signal arrived.
    handleVisibility();
    if (_vedozSearchManager) {
        showDaysLeft(_vedozSearchManager->getCurrentCountdownCount());
    }
}

void VedozSearchCountdownUI::onCountedDown(int daysLeft) {
    handleVisibility();
    showDaysLeft(daysLeft);
}

void VedozSearchCountdownUI::showDaysLeft(int daysLeft) {
    if (_vedozCountdownLabel) {
        // The label grows from the middle of its box, not from where its first empty text began.
        UIUtils::setTextKeepingAnchor(*_vedozCountdownLabel, daysLeftText(daysLeft));
    }
}

} // namespace brazemire
