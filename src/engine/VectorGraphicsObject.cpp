/*
 * Draws the layout's shape once the component starts. onStart() finds or makes the entity's
 * ShapeSprite, empties it and draws from the placed LayoutObject with the colours and stroke width
 * declared as properties. Those values have to be in place before the start, as they are read
 * there.
 */
#include "engine/VectorGraphicsObject.h"

#include "engine/Entity.h"
#include "engine/LayoutObject.h"
#include "engine/ShapeSprite.h"

namespace brazemire::engine {

VectorGraphicsObject::VectorGraphicsObject() {
    declareProperty("fillColor", _fill);
    declareProperty("strokeColor", _stroke);
    declareProperty("strokeWidth", _strokeWidth);
}

void VectorGraphicsObject::onStart() {
    Entity* entity = entityPointer();
    const LayoutObject* placed = layoutObject();
    if (!entity || (placed && (placed->type == "image" || placed->type == "pattern"))) {
        return;
    }
    _shape = entity->getComponent<ShapeSprite>();
    if (!_shape) {
        // A new shape takes over the placement of the sprite already there, read before the shape
        // itself is added; without one the layout's position is used.
        auto previous = entity->getComponent<Sprite>();
        _shape = std::make_shared<ShapeSprite>();
        if (previous) {
            _shape->setXY(previous->x, previous->y);
            _shape->setAnchor(previous->anchorX, previous->anchorY);
            _shape->scaleX.set(previous->scaleX);
            _shape->scaleY.set(previous->scaleY);
            _shape->rotation.set(previous->rotation);
        } else if (placed) {
            _shape->setXY(placed->x, placed->y);
        }
        entity->addComponent(_shape);
    }
    _shape->clear();
    // Without layout data the type is "rect" and the box is empty, so the polygon and polyline
    // branches can rely on placed being set.
    const std::string type = placed ? placed->type : "rect";
    const Rect box{0, 0, placed ? placed->width : 0, placed ? placed->height : 0};
    const bool stroked = _strokeWidth > 0;
    if (type == "ellipse") {
        _shape->fillEllipse(box, _fill);
        // Stroked after the fill, so the outline lies on top.
        if (stroked) {
            _shape->strokeEllipse(box, _stroke, _strokeWidth);
        }
    } else if (type == "polygon") {
        _shape->fillPolygon(placed->points, _fill);
        if (stroked) {
            _shape->strokePolyline(placed->points, true, _stroke, _strokeWidth);
        }
    } else if (type == "polyline") {
        if (stroked) {
            _shape->strokePolyline(placed->points, false, _stroke, _strokeWidth);
        }
    } else {
        // A type not named above is drawn as a rectangle too.
        _shape->fillRect(box, _fill);
        if (stroked) {
            _shape->strokeRect(box, _stroke, _strokeWidth);
        }
    }
}

} // namespace brazemire::engine
