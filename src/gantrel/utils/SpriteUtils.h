#pragma once

namespace brazemire::engine {
class Sprite;
}

namespace brazemire::gantrel {

/// Shrinks sprites that are too large for their place; never enlarges. A shrunk sprite gets one scale for
/// both axes and its anchor at the middle of its natural size.
class SpriteUtils {
public:
    /// Fits the sprite's height; with `shiftUp` it moves up by half the height it lost.
    static void scaleToFitHeight(engine::Sprite& sprite, double maximumHeight, bool shiftUp = false);
    /// Fits the sprite's width, and moves it up by half the height it lost.
    static void scaleToFitWidth(engine::Sprite& sprite, double maximumWidth);

private:
    static void shrinkTo(engine::Sprite& sprite, double scale);
    static void shiftUpByLostHeight(engine::Sprite& sprite);
};

} // namespace brazemire::gantrel
