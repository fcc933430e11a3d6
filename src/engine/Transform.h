#pragma once

#include "engine/Geometry.h"

namespace brazemire::engine {

/// An affine map of the plane: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    /// A sprite's own transform: its position, then rotation (degrees, clockwise on screen) and scale, then
    /// minus its anchor.
    static Transform ofSprite(double x, double y, double rotationDegrees, double scaleX, double scaleY, double anchorX,
                              double anchorY);

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// This transform applied after `inner`: (this ∘ inner)(p) = this(inner(p)).
    Transform operator*(const Transform& inner) const;
    /// The inverse; a map that squashes the plane flat gives none, reported through `invertible`.
    Transform inverse(bool* invertible = nullptr) const;
    /// The axis-aligned box around a rectangle after mapping.
    Rect mapRect(const Rect& rect) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

} // namespace brazemire::engine
