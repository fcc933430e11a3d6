#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>

namespace brazemire::pallimo::creator {
class ButtonWithText;
}

namespace brazemire {

class FadedBackground;

/// What the villain's small pop-ups share: the map dims behind them, the back button answers once while the
/// pop-up is on top, and closing happens once, telling the opener before the pop-up goes.
class VillainPopUpScene : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr const char* kConfirmSound = "audio/sfx/confirm";

    /// Emits the close signal and pops the pop-up; later calls do nothing.
    void closeScene();
    bool isClosed() const { return _closed; }

protected:
    void onDispose() override;

    /// Puts the dimming fill behind the layout's own objects.
    void dimTheMap();
    /// The back button runs `action` once, and only while this pop-up is the top screen.
    void actOnBackOnce(std::function<void()> action);
    /// Connects the button to run `action` once, as long as the pop-up has not closed.
    void connectOnce(pallimo::creator::ButtonWithText& button, std::function<void()> action);
    /// The first labelled button the layout places, or null.
    std::shared_ptr<pallimo::creator::ButtonWithText> firstButton() const;

private:
    std::shared_ptr<FadedBackground> _fadedBackground;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
