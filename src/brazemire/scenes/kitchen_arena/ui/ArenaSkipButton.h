#pragma once

#include "engine/Connection.h"

#include <functional>
#include <memory>
#include <optional>

namespace brazemire::engine {
class Component;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

/// The arena's skip button, which the cooking show and the judging offer once the player has learnt the
/// arena: it slides down from above the screen to where the layout placed it, answers one tap or one press
/// of back, and fades out.
class ArenaSkipButton {
public:
    static constexpr const char* kName = "continue_button";
    static constexpr double kHiddenY = -100;
    static constexpr double kSlideSeconds = 0.25;

    /// Takes the layout's button above `owner`. Offered, it slides in and its tap, or one press of back
    /// (whether or not it finds the button on offer), calls `onPressed`; not offered, it stays hidden.
    void setup(const engine::Component& owner, bool offered, const std::function<void()>& onPressed);
    void slideIn();
    /// Fades out; it answers nothing until it slides in again.
    void fadeOut();
    /// Stays out of sight without fading, as when it is not to come back yet.
    void stayHidden() { _hidden = true; }
    /// On screen and answering.
    bool isOffered() const;
    bool isHidden() const { return _hidden; }
    void disconnect();

private:
    std::weak_ptr<engine::Sprite> _sprite;
    std::optional<double> _placedY;
    engine::Connection _tapSC;
    engine::Connection _backSC;
    bool _hidden = false;
};

} // namespace brazemire
