/*
 * Paints the rectangle as one quad with a null texture, shaded by the fill's colour. A zero width
 * or height draws nothing.
 */
#include "engine/FillSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/SpriteDrawing.h"

namespace brazemire::engine {

void FillSprite::setSize(double width, double height) {
    _width = width;
    _height = height;
}

void FillSprite::draw(const DrawContext& context) const {
    if (_width == 0 || _height == 0) {
        return;
    }
    Point corners[4];
    cornersOf(context, {0, 0, _width, _height}, corners);
    context.batcher.quad(nullptr, blendMode(), corners, {}, shadeOf(context, _color));
}

} // namespace brazemire::engine
