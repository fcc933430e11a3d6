/*
 * Builds, combines, inverts and applies affine maps of the plane. In a product the right-hand map
 * works first, so a parent's transform goes on the left and a child's local one on the right. The
 * inverse leads back from the outer space to the inner one, and mapRect() sends a rectangle's
 * corners through apply(). The operands stay unchanged and the result is a new value.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brazemire::engine {

Transform Transform::ofSprite(double x, double y, double rotationDegrees, double scaleX, double scaleY, double anchorX,
                              double anchorY) {
    double cosine = 1;
    double sine = 0;
    // Without rotation sine and cosine stay exactly 0 and 1, so no rounding creeps in.
    if (rotationDegrees != 0) {
        const double radians = rotationDegrees * std::numbers::pi / 180;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    Transform result;
    result.a = cosine * scaleX;
    result.b = sine * scaleX;
    result.c = -sine * scaleY;
    result.d = cosine * scaleY;
    // The anchor is scaled and turned before it is subtracted, so that it lands on (x, y): with x
    // 100, scale 2, no rotation and anchor 10, tx is 80 and local 10 maps to 100.
    result.tx = x - (result.a * anchorX + result.c * anchorY);
    result.ty = y - (result.b * anchorX + result.d * anchorY);
    return result;
}

Transform Transform::operator*(const Transform& inner) const {
    Transform result;
    result.a = a * inner.a + c * inner.b;
    result.b = b * inner.a + d * inner.b;
    result.c = a * inner.c + c * inner.d;
    result.d = b * inner.c + d * inner.d;
    result.tx = a * inner.tx + c * inner.ty + tx;
    result.ty = b * inner.tx + d * inner.ty + ty;
    return result;
}

Transform Transform::inverse(bool* invertible) const {
    const double determinant = a * d - b * c;
    // A zero scale on either axis brings the determinant to 0. The caller then gets the identity,
    // which can be told from a real inverse by the flag alone.
    if (determinant == 0 || !std::isfinite(determinant)) {
        if (invertible) {
            *invertible = false;
        }
        return {};
    }
    if (invertible) {
        *invertible = true;
    }
    Transform result;
    result.a = d / determinant;
    result.b = -b / determinant;
    result.c = -c / determinant;
    result.d = a / determinant;
    // Uses the entries inverted just above: with a = d = 2 and tx = 10 the new tx is -5, and 10
    // maps back to 0.
    result.tx = -(result.a * tx + result.c * ty);
    result.ty = -(result.b * tx + result.d * ty);
    return result;
}

Rect Transform::mapRect(const Rect& rect) const {
    const Point corners[4] = {apply({rect.x, rect.y}), apply({rect.right(), rect.y}),
                              apply({rect.right(), rect.bottom()}), apply({rect.x, rect.bottom()})};
    double left = corners[0].x;
    double right = corners[0].x;
    double top = corners[0].y;
    double bottom = corners[0].y;
    // After a rotation or a negative scale a different corner can be the leftmost or topmost one,
    // so all four are compared.
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace brazemire::engine
