/*
 * Fills a rectangle with copies of a texture at its own size, row by row from the top-left corner,
 * with one batcher quad for each tile. Nothing is drawn before the texture's page is uploaded, or
 * when the rectangle or the tile has no area.
 */
#include "engine/PatternSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/SpriteDrawing.h"

#include <algorithm>

namespace brazemire::engine {

PatternSprite::PatternSprite(std::shared_ptr<Texture> texture, double width, double height)
    : _texture(std::move(texture)), _width(width), _height(height) {}

void PatternSprite::setSize(double width, double height) {
    _width = width;
    _height = height;
}

void PatternSprite::draw(const DrawContext& context) const {
    if (!_texture || !_texture->page() || !_texture->page()->isUploaded() || _width <= 0 || _height <= 0) {
        return;
    }
    const double tileWidth = _texture->width();
    const double tileHeight = _texture->height();
    // A tile without size would never move the loops below forward.
    if (tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    const Rect uv = _texture->uvRect();
    const Rgba shade = shadeOf(context);
    for (double top = 0; top < _height; top += tileHeight) {
        // With a height of 100 and tiles of 40, rows start at 0, 40 and 80; the last is 20 high
        // and so takes half of uv.height.
        const double rowHeight = std::min(tileHeight, _height - top);
        for (double left = 0; left < _width; left += tileWidth) {
            const double columnWidth = std::min(tileWidth, _width - left);
            Point corners[4];
            cornersOf(context, {left, top, columnWidth, rowHeight}, corners);
            // The last row and column show only the part of the picture that fits.
            const Rect part{uv.x, uv.y, uv.width * columnWidth / tileWidth, uv.height * rowHeight / tileHeight};
            context.batcher.quad(_texture->page()->device(), blendMode(), corners, part, shade);
        }
    }
}

} // namespace brazemire::engine
