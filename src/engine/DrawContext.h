#pragma once

#include "engine/Color.h"
#include "engine/Transform.h"

namespace brazemire::engine {

class DrawBatcher;

/// What a sprite needs to draw itself: where its own coordinates land in output pixels, the alpha and tint it
/// inherits, and how many output pixels a design unit covers (text rasterises its glyphs at that size).
struct DrawContext {
    DrawBatcher& batcher;
    Transform transform;
    double alpha = 1;
    Rgba tint;
    double pixelsPerUnit = 1;
};

} // namespace brazemire::engine
