#pragma once

#include "engine/ImageSprite.h"
#include "engine/Signal.h"

#include <memory>

namespace brazemire::gantrel {

/// A picture that acts as a push button: a press shrinks it for a moment, and a release on it clicks, at most
/// once a second so that a double tap counts once. Being disabled only dims it; listeners that must refuse a
/// disabled button ask getClickingEnabledStatus() themselves.
class Button : public engine::ImageSprite {
public:
    static constexpr double kPressShrink = 0.25;
    static constexpr double kPressSeconds = 0.1;
    static constexpr double kClickLockoutSeconds = 1;
    static constexpr double kDisabledAlpha = 0.5;

    explicit Button(std::shared_ptr<engine::Texture> texture = nullptr);

    /// A release on the button that was accepted.
    engine::Signal<> signalOnClicked;

    void enableClicking();
    void disableClicking();
    bool getClickingEnabledStatus() const { return _clickingEnableStatus; }

protected:
    void onStart() override;

    virtual void onButtonPressed(const engine::PointerEvent& event);
    /// Subclasses that extend the release call this first; what they add runs on every release, also on those
    /// the lockout swallows.
    virtual void onClickReleased(const engine::PointerEvent& event);

    void switchToPressedState();
    void switchToUnpressedState();

private:
    void setupClickListener();
    std::weak_ptr<Button> weakSelf();

    bool _isPressed = false;
    bool _clickingEnableStatus = true;
    bool _clickDelayTimer = false;
};

} // namespace brazemire::gantrel
