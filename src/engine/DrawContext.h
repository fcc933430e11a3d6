#pragma once

#include "engine/Color.h"
#include "engine/Transform.h"

namespace brazemire::engine {

class DrawBatcher;

/// What a sprite needs to draw itself: where its own coordinates land in output pixels (text rasterises its
/// glyphs at the size that gives), and the alpha and tint it inherits.
struct DrawContext {
    DrawBatcher& batcher;
    Transform transform;
    double alpha = 1;
    Rgba tint;
};

} // namespace brazemire::engine
