/*
 * Draws the tiles of the world map as pieces of SVG text, with colours and widths from a JSON
 * palette. load() reads a file and hands its text to parse(), which fills a TilePalette, checks
 * what the drawing relies on and only then makes a MapTileArt. For each request tile() sets up a
 * Painter, which picks the drawing by the start of the picture's name and reads sides or a corner
 * from the letters after it. Lines and coasts meet the cell's edge at fixed points and depths, so
 * a tile is drawn without knowing its neighbours, and the same name and palette give the same
 * text.
 */
#include "terrain/MapTileArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace brazemire::bake::terrain {

// The flat colour of a ground and the colour of the grass strokes on it.
struct Ground {
    std::string fill;
    std::string tuft;
};

// The light colour is laid over the leaf colour as a highlight.
struct Trees {
    std::string leaf;
    std::string light;
    std::string trunk;
};

// All that the drawing takes from the JSON. Lengths are in the units of MapTileArt::kSide, and the
// colours go into the SVG as they were written.
struct TilePalette {
    // Looked up by what follows "ground_" in a picture's name.
    std::map<std::string, Ground> grounds;
    // Must be a key of the grounds; parse() refuses a palette where it is not.
    std::string shoreGround;
    // The depth is how far the land stands back from a wet edge, the corner the radius of its
    // points. Sand and shallows reach out from the land into that band, so together they must stay
    // narrower than the depth.
    double coastDepth = 0, coastCorner = 0, sandWidth = 0, shallowsWidth = 0;
    std::string sand, shallows;
    // The bank's width is added on both sides of the water.
    double riverWidth = 0, riverBankWidth = 0;
    std::string riverWater, riverBank;
    std::string lakeWater, lakeRipple;
    std::string rock, rockShade, snow, foothill;
    double roadWidth = 0, roadEdgeWidth = 0;
    std::string roadFill, roadEdge;
    // Looked up by the part of a picture's name before its first underscore, so a key that itself
    // holds an underscore is not found.
    std::map<std::string, Trees> trees;
    std::string shadow;
};

namespace {

// How far past the tile edges shapes that go on into the neighbour are drawn, so the gutter holds them too.
constexpr double kBleed = 6.0;
constexpr double kHalf = MapTileArt::kSide / 2.0;

// One bit a side, so a set of sides is a number from 0 to 15: north and east is 3, north and south
// 5, east and west 10, all four 15. Some tests below use these sums as plain numbers.
constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

struct Point {
    double x;
    double y;
};

/// The midpoint of a side: where rivers, roads and ranges cross into the next cell.
Point sideMiddle(int side) {
    // Takes a single side, not a set; anything but the first three falls to the west. As in SVG, y
    // grows downwards, so north is 0.
    switch (side) {
    case kNorth:
        return {kHalf, 0};
    case kEast:
        return {MapTileArt::kSide, kHalf};
    case kSouth:
        return {kHalf, MapTileArt::kSide};
    default:
        return {0, kHalf};
    }
}

/// The same point pushed past the edge, so that a line ends outside the tile.
Point pastSide(int side) {
    Point p = sideMiddle(side);
    switch (side) {
    case kNorth:
        return {p.x, -kBleed};
    case kEast:
        return {MapTileArt::kSide + kBleed, p.y};
    case kSouth:
        return {p.x, MapTileArt::kSide + kBleed};
    default:
        return {-kBleed, p.y};
    }
}

/// Side bits from letters such as "nesw"; -1 for anything else.
int sidesFromLetters(const std::string& letters) {
    // The order of the letters does not matter and a repeat changes nothing: "ne", "en" and "nee"
    // all give 3.
    int sides = 0;
    for (char letter : letters) {
        switch (letter) {
        case 'n':
            sides |= kNorth;
            break;
        case 'e':
            sides |= kEast;
            break;
        case 's':
            sides |= kSouth;
            break;
        case 'w':
            sides |= kWest;
            break;
        default:
            return -1;
        }
    }
    // No letters at all is an error and not an empty set, so "river_" names no picture.
    return letters.empty() ? -1 : sides;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix is compared as far as it goes and comes out unequal, so
    // callers may cut the prefix off once this is true.
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The centre line of a river or road that leaves by `sides`: a quarter circle for a bend, so a winding line
/// keeps its width round corners, and spokes from the middle for the rest.
std::string lineThrough(int sides) {
    // The sides are always gathered in this order, so the same set gives the same path.
    const std::array<int, 4> order = {kNorth, kEast, kSouth, kWest};
    std::vector<int> used;
    for (int side : order) {
        if (sides & side) {
            used.push_back(side);
        }
    }
    // Two sides that are not opposite each other make a bend.
    if (used.size() == 2 && (sides != (kNorth | kSouth)) && (sides != (kEast | kWest))) {
        Point from = sideMiddle(used[0]);
        Point to = sideMiddle(used[1]);
        // The two side middles less the centre give the cell's corner between them, which is the
        // centre of the arc. On a side of 100, north (50, 0) and east (100, 50) give the corner
        // (100, 0).
        Point corner = {from.x + to.x - kHalf, from.y + to.y - kHalf};
        // The sign tells which way round the corner the arc runs, and becomes SVG's sweep flag. In
        // the same example it is -50 * 50 - 0 = -2500, so the flag is 0; with the wrong flag the
        // arc would bulge away from the corner.
        double cross = (from.x - corner.x) * (to.y - corner.y) - (from.y - corner.y) * (to.x - corner.x);
        Point start = pastSide(used[0]);
        Point end = pastSide(used[1]);
        // Straight ends lead in and out over the bleed, so the arc itself meets each edge at a
        // right angle and lines up with the next cell's line.
        return fmt::format("M{} {}L{} {}A{} {} 0 0 {} {} {}L{} {}", start.x, start.y, from.x, from.y, kHalf, kHalf,
                           cross > 0 ? 1 : 0, to.x, to.y, end.x, end.y);
    }
    if (used.size() == 2) {
        Point start = pastSide(used[0]);
        Point end = pastSide(used[1]);
        return fmt::format("M{} {}L{} {}", start.x, start.y, end.x, end.y);
    }
    std::string path;
    // One, three or four sides: a separate stroke from the middle to each.
    for (int side : used) {
        Point end = pastSide(side);
        path += fmt::format("M{} {}L{} {}", kHalf, kHalf, end.x, end.y);
    }
    return path;
}

/// Whether the line of `sides` is drawn as spokes from the middle, which need a round hub where they meet.
bool hasHub(int sides) {
    // Must agree with lineThrough(), which draws one unbroken line for two sides and spokes for
    // any other number.
    int count = __builtin_popcount(static_cast<unsigned>(sides));
    return count != 2;
}

std::string strokeOf(const std::string& path, const std::string& colour, double width, const char* cap) {
    // Nothing is filled, because a bend's open path would otherwise be closed and coloured in.
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}" stroke-linecap="{}" )"
                       R"(stroke-linejoin="round"/>)",
                       path, colour, width, cap);
}

/// A tiny pseudo-random number from a name and a slot, so each tile's scatter is fixed but differs by tile.
double scatter(const std::string& name, int slot) {
    // Hashes the name and then the slot; the unsigned sums wrap round, which is well defined.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast to an unsigned byte gives the same value whether the platform's char is signed
        // or not.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    hash = (hash ^ static_cast<std::uint32_t>(slot * 7919)) * 16777619u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The remainder is 0 to 9999, so the result runs from 0 to 0.9999 and never reaches 1.
    return static_cast<double>(hash % 10000u) / 10000.0;
}

/// Little tufts of grass, kept away from the edges so that none is cut by them.
std::string tufts(const std::string& name, const std::string& colour, int count) {
    std::string svg;
    for (int i = 0; i < count; ++i) {
        // Each tuft takes two slots, an even one for x and the odd one after it for y, so the two
        // do not move together. x falls from 14 to just under 78 and y from 16 to just under 78.
        double x = 14 + 64 * scatter(name, i * 2);
        double y = 16 + 62 * scatter(name, i * 2 + 1);
        // Four strokes of 2.2 make a "w" 8.8 wide and 5 high, drawn rightwards and upwards from
        // the point.
        svg += fmt::format(R"(<path d="M{} {}l2.2 -5l2.2 5l2.2 -5l2.2 5" fill="none" stroke="{}" stroke-width="1.8" )"
                           R"(stroke-linecap="round" stroke-linejoin="round"/>)",
                           x, y, colour);
    }
    return svg;
}

std::string groundFill(const Ground& ground) {
    // Begins 6 units before the cell and ends 6 after it, hence twice the bleed in the size.
    return fmt::format(R"(<rect x="{0}" y="{0}" width="{1}" height="{1}" fill="{2}"/>)", -kBleed,
                       MapTileArt::kSide + 2 * kBleed, ground.fill);
}

/// The outline of the land of a shore cell: the cell less a band of water along its wet sides, with rounded
/// points of land, or less a quarter circle in the wet corner of an inside bend. Offsetting this one outline
/// gives the beach and the shallows, so they meet the next cell's at the same depth.
std::string landOutline(int waterSides, int waterCorner, double depth, double round) {
    // Edges without water are moved 24 units out of the cell, to keep the beach that shore()
    // strokes along the outline away from them.
    const double far = MapTileArt::kSide + kBleed * 4;
    const double near = -kBleed * 4;
    // Water on all sides leaves a round island, drawn as two half circles from its westernmost
    // point. parse() keeps the depth below half a side, so the radius stays positive.
    if (waterSides == 15) {
        return fmt::format("M{} {}a{r} {r} 0 1 0 {d} 0a{r} {r} 0 1 0 {nd} 0Z", kHalf - (kHalf - depth), kHalf,
                           fmt::arg("r", kHalf - depth), fmt::arg("d", 2 * (kHalf - depth)),
                           fmt::arg("nd", -2 * (kHalf - depth)));
    }
    // No wet side means an inside bend, where only the corner is wet.
    if (waterSides == 0) {
        // The corner bits are 1 for north-east, 2 south-east, 4 south-west and 8 north-west: 1 and
        // 2 lie on the east edge, 2 and 4 on the south edge. So 2 gives the far corner and 8 the
        // point (0, 0).
        Point corner = {(waterCorner & (1 | 2)) ? MapTileArt::kSide : 0.0,
                        (waterCorner & (2 | 4)) ? MapTileArt::kSide : 0.0};
        // The rectangle is walked clockwise and the wet corner is replaced by an arc round it.
        double left = near, right = far, top = near, bottom = far;
        // These steps lead from the corner into the cell, and set the arc's two ends at the
        // coast's depth along the edges.
        double dx = corner.x > 0 ? -depth : depth;
        double dy = corner.y > 0 ? -depth : depth;
        std::string rest;
        Point a = {corner.x + dx, corner.y};
        Point b = {corner.x, corner.y + dy};
        // As in lineThrough(), the sign picks the sweep flag that keeps the arc centred on the
        // corner.
        double cross = (a.x - corner.x) * (b.y - corner.y) - (a.y - corner.y) * (b.x - corner.x);
        // The hole goes on past both edges, so its outline's straight parts fall outside the drawn tile.
        const double out = kBleed * 4;
        // These steps lead the opposite way, out of the cell.
        double ox = corner.x > 0 ? out : -out;
        double oy = corner.y > 0 ? out : -out;
        std::string hole = fmt::format("M{} {}L{} {}A{} {} 0 0 {} {} {}L{} {}L{} {}Z", a.x, a.y + oy, a.x, a.y, depth,
                                       depth, cross > 0 ? 1 : 0, b.x, b.y, b.x + ox, b.y, corner.x + ox, corner.y + oy);
        // The rectangle and the hole are two closed shapes in one path. The even-odd rule set in
        // shore() leaves the hole unfilled whichever way round it was drawn.
        return fmt::format("M{} {}H{}V{}H{}Z", left, top, right, bottom, left) + hole;
    }
    // A wet edge is drawn in by the depth and a dry one lies outside the cell. On a side of 100
    // with a depth of 20, water to the east puts the right edge at 80.
    double left = (waterSides & kWest) ? depth : near;
    double right = (waterSides & kEast) ? MapTileArt::kSide - depth : far;
    double top = (waterSides & kNorth) ? depth : near;
    double bottom = (waterSides & kSouth) ? MapTileArt::kSide - depth : far;
    // Only a corner between two wet sides is rounded. Elsewhere the radius is 0, which SVG draws
    // as a straight line, so one format serves all the shapes.
    auto radius = [&](int a, int b) { return ((waterSides & a) && (waterSides & b)) ? round : 0.0; };
    double ne = radius(kNorth, kEast), se = radius(kSouth, kEast), sw = radius(kSouth, kWest),
           nw = radius(kNorth, kWest);
    return fmt::format("M{} {}H{}A{} {} 0 0 1 {} {}V{}A{} {} 0 0 1 {} {}H{}A{} {} 0 0 1 {} {}V{}A{} {} 0 0 1 {} {}Z",
                       left + nw, top, right - ne, ne, ne, right, top + ne, bottom - se, se, se, right - se, bottom,
                       left + sw, sw, sw, left, bottom - sw, top + nw, nw, nw, left + nw, top);
}

// Returns the wet sides and sets the wet corner, or returns -1 for an unknown kind. 0 is a valid
// answer: it comes with a corner and means an inside bend, so callers test for less than 0.
int shoreSides(const std::string& kind, int& corner) {
    corner = 0;
    if (startsWith(kind, "bend_")) {
        const std::map<std::string, int> corners = {{"ne", 1}, {"se", 2}, {"sw", 4}, {"nw", 8}};
        auto found = corners.find(kind.substr(5));
        corner = found == corners.end() ? 0 : found->second;
        // An unknown corner must give -1 here, since 0 sides with corner 0 would be drawn as a
        // bend.
        return corner ? 0 : -1;
    }
    if (kind == "strip_ns")
        return kNorth | kSouth;
    if (kind == "strip_ew")
        return kEast | kWest;
    if (kind == "islet")
        return 15;
    if (startsWith(kind, "cape_")) {
        // A cape's letter is the way the land goes on: water lies on the other three sides.
        int on = sidesFromLetters(kind.substr(5));
        // Only a single letter will do: "cape_n" joins the land to the north and leaves 14, water
        // on the east, south and west.
        return (on == kNorth || on == kEast || on == kSouth || on == kWest) ? (15 & ~on) : -1;
    }
    int sides = sidesFromLetters(kind);
    // Plain letters stand for one wet side or two that touch. Opposite pairs, 5 and 10, have names
    // of their own above, and three sides must be written as a cape, so "ns" and "nes" give -1.
    return (sides > 0 && sides != 5 && sides != 10 && __builtin_popcount(static_cast<unsigned>(sides)) <= 2) ? sides
                                                                                                             : -1;
}

// Holds the palette by reference, so the palette must outlive it; it keeps no other state and its
// drawings do not affect one another.
class Painter {
public:
    explicit Painter(const TilePalette& palette) : _p(palette) {}

    // No value means that the name is unknown, while an empty string is a known picture with
    // nothing to draw. The two must be kept apart by callers.
    std::optional<std::string> draw(const std::string& name) const {
        if (startsWith(name, "ground_")) {
            auto ground = _p.grounds.find(name.substr(7));
            if (ground == _p.grounds.end())
                return std::nullopt;
            return groundFill(ground->second) + tufts(name, ground->second.tuft, 2);
        }
        if (startsWith(name, "river_")) {
            int sides = sidesFromLetters(name.substr(6));
            return sides < 0 ? std::nullopt : std::optional<std::string>(river(name, sides));
        }
        if (startsWith(name, "shore_")) {
            int corner = 0;
            int sides = shoreSides(name.substr(6), corner);
            return sides < 0 ? std::nullopt : std::optional<std::string>(shore(name, sides, corner));
        }
        // Nothing is drawn for these, and the name still counts as known.
        if (name == "sea_01" || name == "transparent")
            return std::string();
        if (name == "lake_01")
            return lake();
        // Must be tested before the "mountain_" prefix, which would read "peak" as side letters
        // and refuse it.
        if (name == "mountain_peak")
            return mountain(0);
        if (startsWith(name, "mountain_")) {
            int sides = sidesFromLetters(name.substr(9));
            return sides < 0 ? std::nullopt : std::optional<std::string>(mountain(sides));
        }
        if (startsWith(name, "road_")) {
            int sides = sidesFromLetters(name.substr(5));
            return sides < 0 ? std::nullopt : std::optional<std::string>(road(sides));
        }
        // Names that match none of the above are tried as trees, whose kinds come from the palette
        // and not from a fixed list.
        return treeTile(name);
    }

private:
    // at() throws on an unknown key; parse() has made sure that this one is there.
    const Ground& shoreGround() const { return _p.grounds.at(_p.shoreGround); }

    std::string river(const std::string& name, int sides) const {
        std::string line = lineThrough(sides);
        std::string svg = groundFill(shoreGround()) + tufts(name, shoreGround().tuft, 2);
        // The bank goes down first, wider than the water, and shows as an edge on both sides:
        // water 10 wide with a bank of 2 is laid over a stroke of 14. The other order would hide
        // the river.
        svg += strokeOf(line, _p.riverBank, _p.riverWidth + 2 * _p.riverBankWidth, hasHub(sides) ? "round" : "butt");
        svg += strokeOf(line, _p.riverWater, _p.riverWidth, hasHub(sides) ? "round" : "butt");
        return svg;
    }

    std::string shore(const std::string& name, int sides, int corner) const {
        // All three layers use this one outline, so sand and shallows follow the coast at an even
        // distance.
        std::string outline = landOutline(sides, corner, _p.coastDepth, _p.coastCorner);
        double beach = _p.sandWidth;
        double shallows = _p.sandWidth + _p.shallowsWidth;
        std::string svg;
        // Half of a stroke falls on each side of its path, so the width is doubled to reach the
        // wanted distance into the water. The layers go from widest to narrowest, each covering
        // the inner part of the one before; the water beyond the shallows is left undrawn.
        svg += fmt::format(R"(<path d="{0}" fill="{1}" fill-rule="evenodd" stroke="{1}" stroke-width="{2}" )"
                           R"(stroke-linejoin="round"/>)",
                           outline, _p.shallows, 2 * shallows);
        svg += fmt::format(R"(<path d="{0}" fill="{1}" fill-rule="evenodd" stroke="{1}" stroke-width="{2}" )"
                           R"(stroke-linejoin="round"/>)",
                           outline, _p.sand, 2 * beach);
        // The plain fill without a stroke comes last and covers the half of the beach that fell on
        // the land.
        svg += fmt::format(R"(<path d="{}" fill="{}" fill-rule="evenodd"/>)", outline, shoreGround().fill);
        // An islet and the two strips have water on opposite sides, and get no grass on their
        // narrow land.
        if (sides != 15 && sides != 5 && sides != 10) {
            svg += tufts(name, shoreGround().tuft, 1);
        }
        return svg;
    }

    std::string lake() const {
        // Lake cells are filled to past their edges, so neighbouring ones join without a seam.
        std::string svg = fmt::format(R"(<rect x="{0}" y="{0}" width="{1}" height="{1}" fill="{2}"/>)", -kBleed,
                                      MapTileArt::kSide + 2 * kBleed, _p.lakeWater);
        svg += fmt::format(R"(<path d="M30 42q4 -4 8 0t8 0M56 64q4 -4 8 0t8 0" fill="none" stroke="{}" )"
                           R"(stroke-width="2.4" stroke-linecap="round"/>)",
                           _p.lakeRipple);
        return svg;
    }

    /// One peak: a rock triangle with rounded foot, its shaded right flank and a snow cap.
    std::string peak(double x, double base, double height, double width) const {
        // y is smaller higher up, so the tip is the base less the height.
        double top = base - height;
        // The same share, 0.32, is taken of the height and of the half width, which puts the
        // snow's lower corners right on the flanks. For a base of 80, height 64 and width 62 the
        // tip is at 16, the cap ends at 36.48 and reaches 9.92 to each side.
        double capY = top + height * 0.32;
        double capHalf = width * 0.5 * 0.32;
        std::string svg;
        svg += fmt::format(R"(<path d="M{} {}L{} {}L{} {}Z" fill="{}" stroke="{}" stroke-width="2" )"
                           R"(stroke-linejoin="round"/>)",
                           x - width / 2, base, x, top, x + width / 2, base, _p.rock, _p.rock);
        // Drawn over the rock, from the tip to the right foot and back to just right of the
        // middle.
        svg += fmt::format(R"(<path d="M{} {}L{} {}L{} {}Z" fill="{}" stroke="{}" stroke-width="2" )"
                           R"(stroke-linejoin="round"/>)",
                           x, top, x + width / 2, base, x + width * 0.08, base, _p.rockShade, _p.rockShade);
        // The lower edge goes up, down and up again between the corners, which gives the snow a
        // ragged rim.
        svg += fmt::format(R"(<path d="M{} {}L{} {}L{} {}L{} {}L{} {}L{} {}Z" fill="{}" stroke="{}" )"
                           R"(stroke-width="2" stroke-linejoin="round"/>)",
                           x - capHalf, capY, x, top, x + capHalf, capY, x + capHalf * 0.4, capY - 3, x, capY + 2,
                           x - capHalf * 0.45, capY - 3, _p.snow, _p.snow);
        return svg;
    }

    std::string mountain(int sides) const {
        struct Peak {
            double x, base, height, width;
        };
        // The main peak stands in every mountain tile, whatever the sides.
        std::vector<Peak> peaks = {{50, 80, 64, 62}};
        std::string svg;
        if (sides != 0) {
            // A shadow under the range runs on from cell to cell at the same width, so the chain reads as one.
            std::string line;
            for (int side : {kNorth, kEast, kSouth, kWest}) {
                if (sides & side) {
                    Point end = pastSide(side);
                    // East and west arms keep the height of 62 instead of the side's middle, so
                    // the shadow runs level under the range.
                    line += fmt::format("M50 62L{} {}", end.x, side == kEast || side == kWest ? 62.0 : end.y);
                }
            }
            svg += fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-opacity="0.14" stroke-width="36" )"
                               R"(stroke-linecap="round" stroke-linejoin="round"/>)",
                               line, _p.shadow);
            // Each side the range goes on to gets a small peak near that edge.
            if (sides & kNorth)
                peaks.push_back({36, 36, 32, 36});
            if (sides & kEast)
                peaks.push_back({85, 66, 36, 30});
            if (sides & kWest)
                peaks.push_back({15, 68, 36, 30});
            if (sides & kSouth)
                peaks.push_back({66, 99, 30, 34});
        } else {
            svg += fmt::format(R"(<ellipse cx="50" cy="80" rx="36" ry="8" fill="{}" fill-opacity="0.16"/>)", _p.shadow);
        }
        // Peaks with a higher foot lie further back and must be drawn first. With north and south
        // the feet are at 80, 36 and 99, so the order becomes 36, 80, 99 and the front peak covers
        // the others.
        std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.base < b.base; });
        for (const Peak& p : peaks) {
            svg += peak(p.x, p.base, p.height, p.width);
        }
        return svg;
    }

    std::string road(int sides) const {
        std::string line = lineThrough(sides);
        // Spokes end round in the middle, so a junction or a road's end is a rounded square of road.
        const char* cap = hasHub(sides) ? "round" : "butt";
        // Edge first and fill on top, as with a river's bank; unlike a river, a road draws no
        // ground beneath itself.
        std::string svg = strokeOf(line, _p.roadEdge, _p.roadWidth + 2 * _p.roadEdgeWidth, cap);
        svg += strokeOf(line, _p.roadFill, _p.roadWidth, cap);
        return svg;
    }

    // The point (x, y) is the tree's foot and the size scales every part. "pine" and "coconut"
    // have shapes of their own; any other kind in the palette gets the round crown at the end.
    std::string tree(const Trees& colours, const std::string& kind, double x, double y, double size) const {
        std::string svg = fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="{}" fill-opacity="0.16"/>)", x,
                                      y + size * 0.05, size * 0.7, size * 0.2, _p.shadow);
        if (kind == "pine") {
            svg += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="1" fill="{}"/>)", x - size * 0.1,
                               y - size * 0.35, size * 0.2, size * 0.35, colours.trunk);
            for (int layer = 0; layer < 3; ++layer) {
                // Three tiers, each higher and narrower than the last. For a foot at 80 and size
                // 40 their bases lie at 70, 54.8 and 39.6 with half widths of 24.8, 19.2 and 13.6;
                // each is 24.8 high, so it overlaps the next.
                double base = y - size * (0.25 + 0.38 * layer);
                double half = size * (0.62 - 0.14 * layer);
                svg += fmt::format(R"(<path d="M{} {}L{} {}L{} {}Z" fill="{}" stroke="{}" stroke-width="3" )"
                                   R"(stroke-linejoin="round"/>)",
                                   x - half, base, x, base - size * 0.62, x + half, base, colours.leaf, colours.leaf);
                svg += fmt::format(R"(<path d="M{} {}L{} {}L{} {}Z" fill="{}"/>)", x - half * 0.15, base - size * 0.5,
                                   x, base - size * 0.62, x - half * 0.55, base - size * 0.1, colours.light);
            }
            return svg;
        }
        if (kind == "coconut") {
            svg += fmt::format(R"(<path d="M{} {}q{} {} {} {}" fill="none" stroke="{}" stroke-width="{}" )"
                               R"(stroke-linecap="round"/>)",
                               x, y, size * 0.25, -size * 0.5, size * 0.05, -size * 1.05, colours.trunk, size * 0.16);
            // The crown's centre is where the curved trunk ends, so the factors 0.05 and 1.05 must
            // match those in the path above.
            double cx = x + size * 0.05, cy = y - size * 1.05;
            for (int leaf = 0; leaf < 5; ++leaf) {
                // Angles of -170, -130, -90, -50 and -10 spread the leaves over the upper half,
                // the middle one straight up.
                double angle = -170 + leaf * 40;
                // The raw string needs the delimiter "svg" because the text holds a bracket
                // followed by a quote, which would end a plain one.
                svg += fmt::format(
                    R"svg(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" transform="rotate({} {} {})" fill="{}"/>)svg",
                    cx + size * 0.32, cy, size * 0.36, size * 0.11, angle, cx, cy,
                    leaf % 2 ? colours.light : colours.leaf);
            }
            // The two nuts have a fixed brown, not a colour of the palette.
            svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#8a5a35"/>)", cx - size * 0.06, cy + size * 0.08,
                               size * 0.08);
            svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#8a5a35"/>)", cx + size * 0.08, cy + size * 0.1,
                               size * 0.08);
            return svg;
        }
        svg += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="1.5" fill="{}"/>)", x - size * 0.11,
                           y - size * 0.5, size * 0.22, size * 0.5, colours.trunk);
        svg +=
            fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}"/>)", x, y - size * 0.95, size * 0.55, colours.leaf);
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}"/>)", x - size * 0.3, y - size * 0.62,
                           size * 0.38, colours.leaf);
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}"/>)", x + size * 0.3, y - size * 0.62,
                           size * 0.38, colours.leaf);
        // The highlight comes last so that it lies on the leaves, up and to the left.
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}"/>)", x - size * 0.16, y - size * 1.08,
                           size * 0.22, colours.light);
        return svg;
    }

    std::optional<std::string> treeTile(const std::string& name) const {
        // Split at the first underscore: "pine_forest_ne" gives the kind "pine" and the rest
        // "forest_ne".
        std::size_t underscore = name.find('_');
        if (underscore == std::string::npos)
            return std::nullopt;
        std::string kind = name.substr(0, underscore);
        auto colours = _p.trees.find(kind);
        if (colours == _p.trees.end())
            return std::nullopt;
        std::string rest = name.substr(underscore + 1);
        if (rest == "tree_1")
            return tree(colours->second, kind, 50, 80, 40);
        // The left tree stands further back, with its foot at 64 against 86, so it is drawn first
        // and the right one may cover it.
        if (rest == "tree_2")
            return tree(colours->second, kind, 34, 64, 32) + tree(colours->second, kind, 66, 86, 34);
        if (!startsWith(rest, "forest_"))
            return std::nullopt;
        std::string part = rest.substr(7);
        // The letters name the sides where the wood ends; "c" stands for none, a cell with wood
        // all round.
        int open = part == "c" ? 0 : sidesFromLetters(part);
        if (open < 0)
            return std::nullopt;
        // Trees stand on a grid that runs on from cell to cell; a side where the wood ends loses its row.
        struct Spot {
            double x, y;
            int needs; // the sides that must be wooded for this tree to stand
        };
        // Listed from back to front, so that nearer trees cover those behind them. The middle one
        // needs no side and stands in every forest tile.
        const std::array<Spot, 5> spots = {{{27, 40, kNorth | kWest},
                                            {73, 40, kNorth | kEast},
                                            {50, 66, 0},
                                            {27, 90, kSouth | kWest},
                                            {73, 90, kSouth | kEast}}};
        std::string svg;
        int index = 0;
        for (const Spot& spot : spots) {
            // A tree is dropped if either of its sides is open. For "forest_n" the two at 40 go
            // and three stay; with all four sides open only the middle one is left.
            if ((spot.needs & open) == 0) {
                // Moves the tree by up to 1.5 units either way, and below only upwards; the slot
                // 10 further on keeps the size, 21 to just under 23, apart from the shift.
                double jitter = (scatter(name, index) - 0.5) * 3;
                double size = 21 + scatter(name, index + 10) * 2;
                svg += tree(colours->second, kind, spot.x + jitter, spot.y - std::abs(jitter), size);
            }
            // Counted for dropped trees too, so a spot keeps the same scatter slots whichever of
            // the others stand.
            ++index;
        }
        return svg;
    }

    const TilePalette& _p;
};

} // namespace

MapTileArt::MapTileArt(std::unique_ptr<TilePalette> palette) : _palette(std::move(palette)) {}
// Destructor and move are defined here, after TilePalette, because std::unique_ptr needs the whole
// type to delete it.
MapTileArt::~MapTileArt() = default;
MapTileArt::MapTileArt(MapTileArt&&) noexcept = default;

// On failure the result is empty and the error holds a phrase meant to follow the file's name,
// such as "cannot be read".
std::optional<MapTileArt> MapTileArt::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which parse() then refuses as not being a JSON object.
    text << in.rdbuf();
    return parse(text.str(), error);
}

std::optional<MapTileArt> MapTileArt::parse(const std::string& text, std::string& error) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    auto palette = std::make_unique<TilePalette>();
    // at() and get() throw on a missing key or a wrong kind, so every value is required and one
    // handler turns the first problem into the error text.
    try {
        for (const auto& [name, ground] : root.at("grounds").items()) {
            palette->grounds[name] = {ground.at("fill").get<std::string>(), ground.at("tuft").get<std::string>()};
        }
        palette->shoreGround = root.at("shoreGround").get<std::string>();
        const auto& coast = root.at("coast");
        palette->coastDepth = coast.at("depth").get<double>();
        palette->coastCorner = coast.at("corner").get<double>();
        palette->sand = coast.at("sand").get<std::string>();
        palette->sandWidth = coast.at("sandWidth").get<double>();
        palette->shallows = coast.at("shallows").get<std::string>();
        palette->shallowsWidth = coast.at("shallowsWidth").get<double>();
        const auto& river = root.at("river");
        palette->riverWidth = river.at("width").get<double>();
        palette->riverWater = river.at("water").get<std::string>();
        palette->riverBank = river.at("bank").get<std::string>();
        palette->riverBankWidth = river.at("bankWidth").get<double>();
        palette->lakeWater = root.at("lake").at("water").get<std::string>();
        palette->lakeRipple = root.at("lake").at("ripple").get<std::string>();
        const auto& mountain = root.at("mountain");
        palette->rock = mountain.at("rock").get<std::string>();
        palette->rockShade = mountain.at("shade").get<std::string>();
        palette->snow = mountain.at("snow").get<std::string>();
        palette->foothill = mountain.at("foothill").get<std::string>();
        const auto& road = root.at("road");
        palette->roadFill = road.at("fill").get<std::string>();
        palette->roadEdge = road.at("edge").get<std::string>();
        palette->roadWidth = road.at("width").get<double>();
        palette->roadEdgeWidth = road.at("edgeWidth").get<double>();
        for (const auto& [name, trees] : root.at("trees").items()) {
            palette->trees[name] = {trees.at("leaf").get<std::string>(), trees.at("light").get<std::string>(),
                                    trees.at("trunk").get<std::string>()};
        }
        palette->shadow = root.at("shadow").get<std::string>();
    } catch (const nlohmann::json::exception& problem) {
        error = std::string("misses a value or has one of the wrong kind: ") + problem.what();
        return std::nullopt;
    }
    // Keeps the promise that shoreGround() relies on.
    if (!palette->grounds.contains(palette->shoreGround)) {
        error = "names the shore ground \"" + palette->shoreGround + "\", which is not among the grounds";
        return std::nullopt;
    }
    // The beach and the shallows must end before the cell's edge, and the depth must leave land in
    // the middle of an islet or strip. With sand 5 and shallows 6 a depth of 11 is refused and 12
    // passes, if it is below half the side.
    const double reach = palette->sandWidth + palette->shallowsWidth;
    if (palette->coastDepth <= reach || palette->coastDepth >= kSide / 2) {
        error = "has a coast depth that leaves no room for the beach and shallows inside the cell";
        return std::nullopt;
    }
    return MapTileArt(std::move(palette));
}

std::optional<std::string> MapTileArt::tile(const std::string& picture) const {
    // The Painter lives for this one call, well within the life of the palette it refers to.
    return Painter(*_palette).draw(picture);
}

} // namespace brazemire::bake::terrain
