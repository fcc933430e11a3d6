/*
 * Holds a colour and a size that is also the sprite's natural size, so setSize changes both what
 * draw paints and where the pointer hits. By default the size is 0 by 0.
 */
#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"

namespace brazemire::engine {

/// A rectangle of one colour.
class FillSprite : public Sprite {
public:
    explicit FillSprite(Rgba color = {}, double width = 0, double height = 0)
        : _color(color), _width(width), _height(height) {}

    Rgba color() const { return _color; }
    void setColor(Rgba color) { _color = color; }
    void setSize(double width, double height);

    double naturalWidth() const override { return _width; }
    double naturalHeight() const override { return _height; }
    void draw(const DrawContext& context) const override;

private:
    Rgba _color;
    double _width;
    double _height;
};

} // namespace brazemire::engine
