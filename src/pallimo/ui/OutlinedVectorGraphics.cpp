#include "pallimo/ui/OutlinedVectorGraphics.h"

#include "engine/LayoutObject.h"
#include "engine/ShapeSprite.h"

#include <vector>

namespace brazemire::pallimo {

void OutlinedVectorGraphics::onStart() {
    engine::VectorGraphicsObject::onStart();
    const auto& drawn = shape();
    if (!drawn) {
        return;
    }
    drawn->clear();
    const engine::LayoutObject* placed = layoutObject();
    if (strokeWidth() <= 0 || placed == nullptr) {
        return;
    }
    const double width = placed->width;
    const double height = placed->height;
    const std::vector<engine::Point> frame{{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
    drawn->strokePolyline(frame, true, strokeColor(), strokeWidth());
}

} // namespace brazemire::pallimo
