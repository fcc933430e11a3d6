#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "platform/Renderer.h"

#include <vector>

namespace brazemire::engine {

/// Vector graphics: filled and stroked rectangles, ellipses, polygons and polylines, drawn in the order
/// given. Its natural size reaches from its origin to the far edge of what it holds.
class ShapeSprite : public Sprite {
public:
    void clear();
    void fillRect(const Rect& rect, Rgba color);
    void strokeRect(const Rect& rect, Rgba color, double lineWidth);
    void fillEllipse(const Rect& bounds, Rgba color);
    void strokeEllipse(const Rect& bounds, Rgba color, double lineWidth);
    /// A simple polygon, convex or not, closed from its last point back to its first.
    void fillPolygon(const std::vector<Point>& points, Rgba color);
    /// A line through the points, closed back to the first when `closed`.
    void strokePolyline(const std::vector<Point>& points, bool closed, Rgba color, double lineWidth);

    double naturalWidth() const override { return _extent.x; }
    double naturalHeight() const override { return _extent.y; }
    void draw(const DrawContext& context) const override;

private:
    void addTriangles(const std::vector<Point>& points, const std::vector<int>& indices, Rgba color);

    std::vector<Point> _points;
    std::vector<Rgba> _colors;
    std::vector<int> _indices;
    Point _extent;
    mutable std::vector<platform::Vertex> _scratch;
};

} // namespace brazemire::engine
