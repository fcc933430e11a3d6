#pragma once

#include "engine/ImageSprite.h"

namespace brazemire {

/// The arrow that bobs over the control the player should press next. One arrow serves the whole run; it keeps
/// its place and visibility from screen to screen until someone moves or hides it.
class TutorialArrow final : public engine::ImageSprite {
public:
    static constexpr const char* kSheet = "ui/icons/ui_icons";
    static constexpr const char* kItem = "arrow_pointer";
    /// How far above its target the arrow rises, and how fast it moves.
    static constexpr double kBobHeight = 10;
    static constexpr double kBobSpeed = 30;

    /// Points at a position of the screen's layout, in its design units, and starts bobbing there.
    void show(double layoutX, double layoutY);
    void hide() { setVisible(false); }

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;

private:
    void takePicture();

    double _startingY = 0;
    double _endingY = 0;
    bool _isGoingUp = true;
};

} // namespace brazemire
