#pragma once

#include "engine/Color.h"
#include "engine/EditorObject.h"

#include <memory>

namespace brazemire::engine {

class ShapeSprite;

/// A placed shape drawn at start: the rectangle, ellipse, polygon or polyline the layout placed, filled with the
/// fill colour and outlined with the stroke colour when the stroke width is above 0 (a polyline is only
/// stroked). It draws on the entity's shape sprite, making one when the entity has none; a placed picture gets
/// no drawing.
class VectorGraphicsObject : public EditorObject {
public:
    VectorGraphicsObject();

    /// The sprite the shape is drawn on, once started; null for a placed picture.
    const std::shared_ptr<ShapeSprite>& shape() const { return _shape; }
    Rgba fillColor() const { return _fill; }
    Rgba strokeColor() const { return _stroke; }
    int strokeWidth() const { return _strokeWidth; }

protected:
    void onStart() override;

private:
    Rgba _fill = colorFromRgb(0xC0C0C0);
    Rgba _stroke = colorFromRgb(0x999999);
    int _strokeWidth = 5;
    std::shared_ptr<ShapeSprite> _shape;
};

} // namespace brazemire::engine
