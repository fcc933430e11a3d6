#include "gantrel/ui/HoldDownButton.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"

namespace brazemire::gantrel {

void HoldDownButton::onAdded() {
    const engine::Entity* entity = entityPointer();
    if (entity == nullptr || entity->sprite() == nullptr) {
        Debug::logError(kNoSpriteError);
    }
}

void HoldDownButton::onStart() {
    const engine::Entity* entity = entityPointer();
    if (entity == nullptr || entity->sprite() == nullptr) {
        return;
    }
    // Bound to this component rather than to the sprite, so that removing the component alone ends it too.
    entity->sprite()->signalPointerDown.connect(*this,
                                                [this](const engine::PointerEvent& event) { onHeldDown(event); });
}

void HoldDownButton::onHeldDown(const engine::PointerEvent& event) {
    (void)event;
    _currentTimeCount = kArmingSeconds;
    _isHeldDown = true;
    _isTriggerMode = false;
    _triggerTimeCount = 0;
    engine::Entity* entity = entityPointer();
    auto input = entity ? engine::getRootComponent<engine::InputDispatcher>(*entity) : nullptr;
    if (!input) {
        return;
    }
    _releaseListener.disconnect();
    _releaseListener = input->onPointerUp(*this, [this](const engine::PointerEvent& release) {
        _releaseListener.disconnect();
        onHoldReleased(release);
    });
}

void HoldDownButton::onHoldReleased(const engine::PointerEvent& event) {
    (void)event;
    _isHeldDown = false;
    _isTriggerMode = false;
    _currentTimeCount = 0;
    _triggerTimeCount = 0;
}

void HoldDownButton::onUpdate(double elapsedSeconds) {
    if (!_isHeldDown) {
        return;
    }
    // A countdown acts only on the frame after the one that took it to zero: the first repeat comes a little over
    // 0.55 s after the press, and each next one a frame over 0.05 s after the last.
    if (!_isTriggerMode) {
        if (_currentTimeCount > 0) {
            _currentTimeCount -= elapsedSeconds;
        } else {
            _isTriggerMode = true;
            _currentTimeCount = 0;
            _triggerTimeCount = kRepeatSeconds;
        }
        return;
    }
    if (_triggerTimeCount > 0) {
        _triggerTimeCount -= elapsedSeconds;
    } else {
        trigger();
    }
}

void HoldDownButton::trigger() {
    _triggerTimeCount = kRepeatSeconds;
    signalOnTriggered.emit();
}

} // namespace brazemire::gantrel
