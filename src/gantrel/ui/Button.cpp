/*
 * Turns presses and releases on a picture into a short shrink and a rate-limited click signal. A
 * press shrinks the picture and schedules its own restore, whether or not the pointer is released
 * meanwhile; an accepted release starts the lockout and emits the click. The two delays run
 * independently, and both reach the button through a weak pointer, so neither keeps it alive.
 */
#include "gantrel/ui/Button.h"

#include "engine/Entity.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire::gantrel {

Button::Button(std::shared_ptr<engine::Texture> texture) : engine::ImageSprite(std::move(texture)) {}

void Button::onStart() {
    engine::ImageSprite::onStart();
    setupClickListener();
}

void Button::setupClickListener() {
    signalPointerDown.connect(*this, [this](const engine::PointerEvent& event) { onButtonPressed(event); });
    signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onClickReleased(event); });
}

void Button::onButtonPressed(const engine::PointerEvent& event) {
    (void)event;
    if (_isPressed) {
        return;
    }
    switchToPressedState();
    MiscUtils::callWithDelay(
        entityPointer(),
        [weak = weakSelf()] {
            if (auto self = weak.lock()) {
                self->switchToUnpressedState();
            }
        },
        kPressSeconds);
}

void Button::onClickReleased(const engine::PointerEvent& event) {
    (void)event;
    if (_clickDelayTimer) {
        return;
    }
    // Clearing the pressed flag before the shrink is undone lets a quick second press shrink again; each shrink
    // has its own restore, so the scale still comes back to where it started.
    _isPressed = false;
    // Set before the signal goes out, so a release that arrives while listeners run is already
    // locked out. A swallowed release returns above and does not prolong the lockout.
    _clickDelayTimer = true;
    MiscUtils::callWithDelay(
        entityPointer(),
        [weak = weakSelf()] {
            if (auto self = weak.lock()) {
                self->_clickDelayTimer = false;
            }
        },
        kClickLockoutSeconds);
    signalOnClicked.emit();
}

// The button has to be owned by a shared_ptr when this is called, so it cannot be used from the
// constructor.
std::weak_ptr<Button> Button::weakSelf() {
    return std::static_pointer_cast<Button>(shared_from_this());
}

void Button::switchToPressedState() {
    _isPressed = true;
    // A fixed step is subtracted instead of a value being set, so a button scaled to 0.8 goes to
    // 0.55 and back to 0.8. This holds as long as each shrink is matched by exactly one
    // switchToUnpressedState.
    scaleX.set(scaleX - kPressShrink);
    scaleY.set(scaleY - kPressShrink);
}

void Button::switchToUnpressedState() {
    _isPressed = false;
    scaleX.set(scaleX + kPressShrink);
    scaleY.set(scaleY + kPressShrink);
}

void Button::enableClicking() {
    // A repeated call leaves alpha alone; a real change sets it to full, whatever it was before
    // the button was disabled.
    if (_clickingEnableStatus) {
        return;
    }
    _clickingEnableStatus = true;
    alpha.set(1);
}

void Button::disableClicking() {
    if (!_clickingEnableStatus) {
        return;
    }
    _clickingEnableStatus = false;
    alpha.set(kDisabledAlpha);
}

} // namespace brazemire::gantrel
