#pragma once

#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <memory>

namespace brazemire::engine {

/// A picture, at its natural size in design units, or a rectangle cut out of it.
class ImageSprite : public Sprite {
public:
    explicit ImageSprite(std::shared_ptr<Texture> texture = nullptr);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    /// Shows another picture; the anchor stays where it was set.
    void setTexture(std::shared_ptr<Texture> texture);
    /// Shows only a rectangle of the picture, in its design units, or the whole picture again.
    void setSourceRect(std::optional<Rect> area);

    double naturalWidth() const override;
    double naturalHeight() const override;
    void draw(const DrawContext& context) const override;

private:
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Texture> _shown;
    std::optional<Rect> _sourceRect;
};

} // namespace brazemire::engine
