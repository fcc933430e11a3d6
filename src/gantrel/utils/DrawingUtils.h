#pragma once

#include <cstdint>

namespace brazemire::engine {
class ShapeSprite;
}

namespace brazemire::gantrel {

/// Outlines drawn into a sprite's recorded drawing.
class DrawingUtils {
public:
    /// Adds the outline of a rectangle, in the sprite's own units, in a 0xRRGGBB colour.
    static void strokeRect(engine::ShapeSprite& sprite, std::uint32_t color, double x, double y, double width,
                           double height, int lineWidth);
};

} // namespace brazemire::gantrel
