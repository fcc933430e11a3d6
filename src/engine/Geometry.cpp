/*
 * Overlaps two rectangles by taking the larger near edges and the smaller far ones.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace brazemire::engine {

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const double right = std::min(x + width, other.x + other.width);
    const double bottom = std::min(y + height, other.y + other.height);
    // Rectangles that only touch, such as 0 to 10 and 10 to 20, count as apart.
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

} // namespace brazemire::engine
