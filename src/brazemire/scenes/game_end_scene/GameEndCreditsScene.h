#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>

namespace brazemire {

class FadedBackground;

/// Rolls the credits over a darkened screen, after a won game and from the options. They close by
/// themselves once they have scrolled through, or earlier on skip or back; closing happens once.
class GameEndCreditsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kCreditsLayer = "credits_layer";
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.75;
    static constexpr double kScrollDelaySeconds = 1;
    static constexpr double kScrollSeconds = 55;
    /// Where the credits' layer ends its scroll: far enough up for the last line to have left the screen.
    static constexpr double kScrollEndY = -3500;
    static constexpr double kCloseSeconds = 1;
    static constexpr double kFadeOutSeconds = 0.7;

    std::string className() const override { return "GameEndCreditsScene"; }

    /// Skip, back and the end of the scroll all come here; only the first request on top is taken.
    void closeCredits();
    bool isClosing() const { return _isClosing; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void startScrolling();
    void setShown(const char* name, bool shown);

    bool _isClosing = false;
    engine::Connection _backButtonSC;
    std::shared_ptr<FadedBackground> _fadedBackground;
};

} // namespace brazemire
