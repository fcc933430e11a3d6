#include "engine/ImageSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/SpriteDrawing.h"

namespace brazemire::engine {

ImageSprite::ImageSprite(std::shared_ptr<Texture> texture) : _texture(std::move(texture)), _shown(_texture) {}

void ImageSprite::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    setSourceRect(_sourceRect);
}

void ImageSprite::setSourceRect(std::optional<Rect> area) {
    _sourceRect = area;
    _shown = (_texture && area) ? _texture->subTexture(*area) : _texture;
}

double ImageSprite::naturalWidth() const {
    return _shown ? _shown->width() : 0;
}

double ImageSprite::naturalHeight() const {
    return _shown ? _shown->height() : 0;
}

void ImageSprite::draw(const DrawContext& context) const {
    if (!_shown || !_shown->page()) {
        return;
    }
    // A picture drawn at run time, rather than read from a pack, has no loader to hand it to the device: it
    // goes there when it is first drawn.
    _shown->page()->upload(context.batcher.renderer());
    if (!_shown->page()->isUploaded()) {
        return;
    }
    Point corners[4];
    cornersOf(context, {0, 0, _shown->width(), _shown->height()}, corners);
    context.batcher.quad(_shown->page()->device(), blendMode(), corners, _shown->uvRect(), shadeOf(context));
}

} // namespace brazemire::engine
