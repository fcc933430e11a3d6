#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire {

/// The big 3-2-1 in the middle of the arena, a beep a second, ending on "fight" before the cooking or on
/// "done" after it. It calls back a second after its last picture and then takes itself away.
class CountdownUI final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 160;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kPicturePrefix = "images/ui/countdown/";
    static constexpr const char* kBeepSound = "audio/sfx/countdown_beep";
    static constexpr const char* kHighBeepSound = "audio/sfx/countdown_beep_high";
    static constexpr double kStepSeconds = 1;
    static constexpr double kShrunkScale = 0.75;
    /// The number of pictures shown: 3, 2, 1 and the last word.
    static constexpr int kStartIndex = 4;

    explicit CountdownUI(bool isIntroCountdown = true) : _isIntroCountdown(isIntroCountdown) {}

    /// Puts the picture in the middle of the scene and starts counting; the callback runs once, at the end.
    void startCountdown(std::function<void()> onEnded);
    /// Hides the picture and counts no further; the callback will not run.
    void stopCountdown();

    const std::shared_ptr<engine::ImageSprite>& imageSprite() const { return _countdownImageSprite; }
    /// The picture for an index of the count: a number, or the last word at 0.
    std::string picturePath(int index) const;

protected:
    void onDispose() override;

private:
    void goToNextIndex();

    bool _isIntroCountdown;
    bool _canCountDown = false;
    int _currentIndex = kStartIndex;
    std::function<void()> _onCountdownEnded;
    std::shared_ptr<engine::ImageSprite> _countdownImageSprite;
};

} // namespace brazemire
