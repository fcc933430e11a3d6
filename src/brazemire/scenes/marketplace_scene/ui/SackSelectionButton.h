#pragma once

#include "animated_sprite/AnimatedSpriteObject.h"
#include "engine/Signal.h"

#include <memory>

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

/// The market's sack as the layout places it: it idles shut, and on its showcase it opens for good while a
/// shine comes up behind it.
class SackSelectionButton final : public animated_sprite::AnimatedSpriteObject {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.marketplace_scene.ui.SackSelectionButton";
    static constexpr const char* kDirectory = "ui/sack";
    static constexpr const char* kShineDirectory = "ui/shine";
    static constexpr double kShineX = -35;
    static constexpr double kShineY = -165;
    static constexpr double kShineScale = 1.5;
    static constexpr double kShineDelaySeconds = 1;
    static constexpr double kShineFadeSeconds = 1;
    static constexpr double kOpenedSeconds = 2.5;

    SackSelectionButton();

    void loopIdleAnimation();
    void playShowcaseAnimation();
    void setButtonNumber(int number) { _sackNumber = number; }
    int getSackNumber() const { return _sackNumber; }

    engine::Signal<int> signalOnClicked;
    engine::Signal<int> signalOnFinishedOpenAnimation;

protected:
    void onStart() override;

private:
    std::shared_ptr<animated_sprite::AnimatedSprite> _shineSprite;
    int _sackNumber = 0;
};

} // namespace brazemire
