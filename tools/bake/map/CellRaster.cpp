/*
 * Turns outlines and lines given in degrees into marked cells of a mask. Points are first
 * projected to fractional columns and rows where a cell's centre is a whole number, so finding
 * centres and nearest cells comes down to ceil and lround. Polygons are filled row by row, with a
 * fallback for those that cover no centre, while lines are sampled in short steps. Both only set
 * cells and clear none, so several shapes can be gathered in one mask.
 */
#include "map/CellRaster.h"

#include "map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace brazemire::bake::map {

namespace {

// Islands smaller than this share of a cell are left to the sea.
constexpr double kSmallestIsland = 0.1;
// Lines are walked in steps of this share of a cell, fine enough to see every cell they touch.
constexpr double kTraceStep = 0.2;

// A point in cell units, not yet rounded and possibly off the map.
struct Projected {
    double x = 0;
    double y = 0;
};

Projected project(const GeoPoint& point) {
    return {MapProjection::column(point.lon), MapProjection::row(point.lat)};
}

// Cells off the map are dropped here, so callers may pass coordinates they have not checked.
void set(CellMask& mask, Cell cell) {
    if (onMap(cell)) {
        mask[indexOf(cell)] = 1;
    }
}

// Shoelace sum, in cells; taking the absolute value makes the ring's direction irrelevant.
double areaOf(const std::vector<Projected>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Projected& a = ring[i];
        const Projected& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Fills one polygon by rows through the cells' centres; true when some cell was set.
bool fillPolygon(const GeoPolygon& polygon, CellMask& mask) {
    std::map<int, std::vector<double>> crossings;
    for (const GeoLine& ring : polygon.rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Projected a = project(ring[i]);
            Projected b = project(ring[(i + 1) % ring.size()]);
            // A level edge has no single crossing with a row, and would divide by zero below.
            if (a.y == b.y) {
                continue;
            }
            double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
            // Rows run from low up to, but not including, high, so a corner between two edges
            // counts once: edges over 2 to 5 and 5 to 8 take rows 2-4 and 5-7. This keeps the
            // crossings of a row even in number.
            int first = std::max(0, static_cast<int>(std::ceil(low)));
            int last = std::min(kRows - 1, static_cast<int>(std::ceil(high)) - 1);
            for (int row = first; row <= last; ++row) {
                double t = (row - a.y) / (b.y - a.y);
                crossings[row].push_back(a.x + t * (b.x - a.x));
            }
        }
    }
    bool any = false;
    for (auto& [row, xs] : crossings) {
        std::sort(xs.begin(), xs.end());
        // Each pair of sorted crossings bounds a filled stretch, which leaves holes clear.
        // Crossings at 2.3 and 5.0 set columns 3 and 4.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            int from = std::max(0, static_cast<int>(std::ceil(xs[i])));
            int to = std::min(kColumns - 1, static_cast<int>(std::ceil(xs[i + 1])) - 1);
            for (int col = from; col <= to; ++col) {
                mask[indexOf({col, row})] = 1;
                any = true;
            }
        }
    }
    return any;
}

} // namespace

CellMask CellRaster::empty() {
    return CellMask(static_cast<std::size_t>(kColumns) * kRows, 0);
}

void CellRaster::fill(const std::vector<GeoPolygon>& polygons, CellMask& mask) {
    for (const GeoPolygon& polygon : polygons) {
        if (polygon.rings.empty() || polygon.rings.front().size() < 3) {
            continue;
        }
        if (fillPolygon(polygon, mask)) {
            continue;
        }
        std::vector<Projected> outer;
        for (const GeoPoint& point : polygon.rings.front()) {
            outer.push_back(project(point));
        }
        if (areaOf(outer) < kSmallestIsland) {
            continue;
        }
        // The middle is the mean of the corners, not the centre of area.
        double x = 0, y = 0;
        for (const Projected& point : outer) {
            x += point.x;
            y += point.y;
        }
        set(mask, {static_cast<int>(std::lround(x / static_cast<double>(outer.size()))),
                   static_cast<int>(std::lround(y / static_cast<double>(outer.size())))});
    }
}

void CellRaster::trace(const GeoLine& line, CellMask& mask) {
    if (line.empty()) {
        return;
    }
    Projected start = project(line.front());
    Cell current{static_cast<int>(std::lround(start.x)), static_cast<int>(std::lround(start.y))};
    set(mask, current);
    for (std::size_t i = 1; i < line.size(); ++i) {
        Projected a = project(line[i - 1]);
        Projected b = project(line[i]);
        double length = std::hypot(b.x - a.x, b.y - a.y);
        // No step is longer than 0.2 of a cell, so the rounded cell moves by at most one column
        // and one row at a time; a stretch of 1.1 cells takes 6 steps.
        int steps = std::max(1, static_cast<int>(std::ceil(length / kTraceStep)));
        for (int s = 1; s <= steps; ++s) {
            double t = static_cast<double>(s) / steps;
            Cell next{static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
                      static_cast<int>(std::lround(a.y + t * (b.y - a.y)))};
            if (next == current) {
                continue;
            }
            // A diagonal step goes round by the side, so that walkers and joined tiles can follow it.
            if (next.col != current.col && next.row != current.row) {
                set(mask, {next.col, current.row});
            }
            set(mask, next);
            current = next;
        }
    }
}

} // namespace brazemire::bake::map
