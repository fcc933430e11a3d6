#pragma once

namespace brazemire::engine {

/// A point or a vector in design units (or in view pixels, where a name says so).
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// An axis-aligned rectangle, its origin at the top-left corner; y grows downwards.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    /// Edges count as inside.
    bool contains(Point point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect intersection(const Rect& other) const;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace brazemire::engine
