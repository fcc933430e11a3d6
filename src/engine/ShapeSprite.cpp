/*
 * Turns shapes into coloured triangles in the sprite's own coordinates and keeps them until
 * clear(). Fills and strokes all end in addTriangles(), which appends to shared point, colour and
 * index lists; a stroke becomes one quad per segment, an ellipse a polygon. draw() transforms and
 * shades the stored points anew each time and passes them on in one call, with the indices in the
 * order the shapes were added.
 */
#include "engine/ShapeSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brazemire::engine {

namespace {

/// Enough segments that an ellipse of a screen's size shows no corners.
constexpr int kEllipseSegments = 64;

std::vector<Point> ellipsePoints(const Rect& bounds) {
    std::vector<Point> points;
    points.reserve(kEllipseSegments);
    const double centerX = bounds.x + bounds.width / 2;
    const double centerY = bounds.y + bounds.height / 2;
    for (int i = 0; i < kEllipseSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kEllipseSegments;
        points.push_back({centerX + std::cos(angle) * bounds.width / 2, centerY + std::sin(angle) * bounds.height / 2});
    }
    return points;
}

// Twice the signed area of the triangle. The sign tells on which side of the line from origin to a
// the point b lies; 0 means all three are in line.
double cross(Point origin, Point a, Point b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

bool insideTriangle(Point p, Point a, Point b, Point c) {
    const double d1 = cross(a, b, p);
    const double d2 = cross(b, c, p);
    const double d3 = cross(c, a, p);
    // A point is outside only when signs differ, so the corners may run either way round. A point
    // on an edge counts as inside.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

/// Cuts a simple polygon into triangles by clipping ears; works for concave outlines in either winding.
std::vector<int> triangulate(const std::vector<Point>& points) {
    std::vector<int> result;
    const int count = static_cast<int>(points.size());
    if (count < 3) {
        return result;
    }
    // The shoelace sum, twice the signed area; (0,0), (1,0), (1,1), (0,1) gives 2. Multiplying a
    // corner's cross product by its sign makes convex corners positive in either winding.
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    const double winding = area >= 0 ? 1 : -1;
    std::vector<int> remaining(count);
    for (int i = 0; i < count; ++i) {
        remaining[i] = i;
    }
    // Ends the loop for outlines that offer no ear, such as points all in one line; triangles cut
    // until then are kept.
    int guard = count * count;
    std::size_t at = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const std::size_t n = remaining.size();
        const int previous = remaining[(at + n - 1) % n];
        const int current = remaining[at % n];
        const int next = remaining[(at + 1) % n];
        // An ear is a convex corner whose triangle holds no other remaining point. Corners in line
        // give 0 and don't qualify.
        bool ear = cross(points[previous], points[current], points[next]) * winding > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int other = remaining[k];
            if (other != previous && other != current && other != next &&
                insideTriangle(points[other], points[previous], points[current], points[next])) {
                ear = false;
            }
        }
        if (ear) {
            result.insert(result.end(), {previous, current, next});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at % n));
        } else {
            ++at;
        }
    }
    if (remaining.size() == 3) {
        result.insert(result.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return result;
}

} // namespace

void ShapeSprite::clear() {
    _points.clear();
    _colors.clear();
    _indices.clear();
    _extent = {};
}

void ShapeSprite::addTriangles(const std::vector<Point>& points, const std::vector<int>& indices, Rgba color) {
    // Indices count from 0 within their own shape, so they are shifted past the points already
    // stored: with 4 stored, 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(_points.size());
    for (const Point& point : points) {
        _points.push_back(point);
        _colors.push_back(color);
        _extent.x = std::max(_extent.x, point.x);
        _extent.y = std::max(_extent.y, point.y);
    }
    for (int index : indices) {
        _indices.push_back(base + index);
    }
}

void ShapeSprite::fillRect(const Rect& rect, Rgba color) {
    addTriangles({{rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}},
                 {0, 1, 2, 0, 2, 3}, color);
}

void ShapeSprite::strokeRect(const Rect& rect, Rgba color, double lineWidth) {
    strokePolyline({{rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}},
                   true, color, lineWidth);
}

void ShapeSprite::fillEllipse(const Rect& bounds, Rgba color) {
    fillPolygon(ellipsePoints(bounds), color);
}

void ShapeSprite::strokeEllipse(const Rect& bounds, Rgba color, double lineWidth) {
    strokePolyline(ellipsePoints(bounds), true, color, lineWidth);
}

void ShapeSprite::fillPolygon(const std::vector<Point>& points, Rgba color) {
    addTriangles(points, triangulate(points), color);
}

void ShapeSprite::strokePolyline(const std::vector<Point>& points, bool closed, Rgba color, double lineWidth) {
    if (points.size() < 2 || lineWidth <= 0) {
        return;
    }
    const double half = lineWidth / 2;
    // A closed line has one segment more, which the modulo below leads back to the first point.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point from = points[i];
        const Point to = points[(i + 1) % points.size()];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // Repeated points have no direction, and the division below needs a length above 0.
        if (length == 0) {
            continue;
        }
        // Each segment reaches half the width past its ends, so corners close without gaps.
        const double ux = (to.x - from.x) / length * half;
        const double uy = (to.y - from.y) / length * half;
        const Point start{from.x - ux, from.y - uy};
        const Point end{to.x + ux, to.y + uy};
        // (-uy, ux) is the direction turned by a right angle, half the width long. From (0,0) to
        // (10,0) with width 2, the corners are (-1,1), (11,1), (11,-1) and (-1,-1).
        addTriangles({{start.x - uy, start.y + ux},
                      {end.x - uy, end.y + ux},
                      {end.x + uy, end.y - ux},
                      {start.x + uy, start.y - ux}},
                     {0, 1, 2, 0, 2, 3}, color);
    }
}

void ShapeSprite::draw(const DrawContext& context) const {
    if (_indices.empty()) {
        return;
    }
    // A member, not a local, so its memory is reused from draw to draw.
    _scratch.resize(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const Point at = context.transform.apply(_points[i]);
        _scratch[i] = {static_cast<float>(at.x), static_cast<float>(at.y), shadeOf(context, _colors[i]), 0, 0};
    }
    context.batcher.triangles(nullptr, blendMode(), _scratch, _indices);
}

} // namespace brazemire::engine
