#pragma once

#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <memory>

namespace brazemire::engine {

/// A rectangle filled by repeating a picture from its top-left corner; the picture is never stretched, and
/// the last row and column are cut off where the rectangle ends.
class PatternSprite : public Sprite {
public:
    explicit PatternSprite(std::shared_ptr<Texture> texture = nullptr, double width = 0, double height = 0);

    void setSize(double width, double height);
    double naturalWidth() const override { return _width; }
    double naturalHeight() const override { return _height; }
    void draw(const DrawContext& context) const override;

private:
    std::shared_ptr<Texture> _texture;
    double _width;
    double _height;
};

} // namespace brazemire::engine
