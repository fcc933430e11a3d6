/*
 * Records a rectangle's outline as one polyline of five points; the corner at x, y comes first and
 * again last, which brings the line back to its start.
 */
#include "gantrel/utils/DrawingUtils.h"

#include "engine/Color.h"
#include "engine/ShapeSprite.h"

namespace brazemire::gantrel {

void DrawingUtils::strokeRect(engine::ShapeSprite& sprite, std::uint32_t color, double x, double y, double width,
                              double height, int lineWidth) {
    sprite.strokePolyline({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}}, false,
                          engine::colorFromRgb(color), lineWidth);
}

} // namespace brazemire::gantrel
