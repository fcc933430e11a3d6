#pragma once

#include "engine/DrawContext.h"
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace brazemire::engine {

/// The colour a sprite's pixels are multiplied by once its inherited tint and alpha are applied.
inline Rgba shadeOf(const DrawContext& context, Rgba own = {}) {
    Rgba shade = multiply(context.tint, own);
    shade.a = static_cast<std::uint8_t>(std::lround(shade.a * std::clamp(context.alpha, 0.0, 1.0)));
    return shade;
}

/// The corners of a rectangle of a sprite's own units in output pixels, clockwise from the top-left.
inline void cornersOf(const DrawContext& context, const Rect& rect, Point (&corners)[4]) {
    corners[0] = context.transform.apply({rect.x, rect.y});
    corners[1] = context.transform.apply({rect.right(), rect.y});
    corners[2] = context.transform.apply({rect.right(), rect.bottom()});
    corners[3] = context.transform.apply({rect.x, rect.bottom()});
}

} // namespace brazemire::engine
