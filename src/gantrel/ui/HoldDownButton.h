#pragma once

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"

namespace brazemire::gantrel {

/// Keeps firing while the sprite beside it is held down, after a short arming delay, until the pointer is
/// released anywhere. A short tap fires nothing: callers handle single taps through the sprite's own release.
class HoldDownButton final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 67;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kArmingSeconds = 0.5;
    static constexpr double kRepeatSeconds = 0.05;
    static constexpr const char* kNoSpriteError = "Should have a Sprite object";

    /// Fired on every repeat while held.
    engine::Signal<> signalOnTriggered;

    bool isTriggerMode() const { return _isTriggerMode; }
    bool isHeldDown() const { return _isHeldDown; }

protected:
    void onAdded() override;
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;

private:
    void onHeldDown(const engine::PointerEvent& event);
    void onHoldReleased(const engine::PointerEvent& event);
    void trigger();

    double _triggerTimeCount = 0;
    bool _isTriggerMode = false;
    bool _isHeldDown = false;
    double _currentTimeCount = 0;
    engine::Connection _releaseListener;
};

} // namespace brazemire::gantrel
