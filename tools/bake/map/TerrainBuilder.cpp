/*
 * Builds the terrain in layers on one Terrain: water, then ground, mountains and forests. The
 * order matters, since mountains keep off water and rivers and overwrite the climate's ground with
 * highland, while forests keep off all of these. Cells of landmarks are marked once in the
 * constructor and stay free of mountains and trees. Variation comes from noise computed from the
 * cell and a seed alone, so equal sources give equal terrain. Roads are left empty here.
 */
#include "map/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brazemire::bake::map {

namespace {

// Noise varies over squares of this many cells.
constexpr int kNoiseScale = 5;
// A mountain cell stands where the range's noise is above this, so ranges break into massifs.
constexpr double kMountainThreshold = 0.3;
// Passes are cleared this far beyond the range's half-width.
constexpr double kPassMargin = 1.5;
// The narrowest a range gets, as a share of its width.
constexpr double kNarrowest = 0.6;
// Seeds that keep the noise of mountains and forests apart.
constexpr int kMountainSeed = 11;
// noise() also uses the seed after the one it is given, and some callers add 3 or 7. A new seed
// should therefore keep clear of 11, 12, 14, 15, 23, 24, 37, 38, 44 and 45, and of the road
// planner's 53 and 54.
constexpr int kForestSeed = 23;
constexpr int kClimateSeed = 37;
// How far, in degrees, a cell may look for its climate.
constexpr double kClimateBlur = 1.5;

// Unsigned arithmetic wraps by definition, so negative coordinates and overflow are well defined
// and a corner gets the same value on every run.
std::uint32_t hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps the low 16 bits, which gives a value from 0 up to 65535/65536, never 1.
double lattice(int x, int y, int seed) {
    return static_cast<double>(hash(x, y, seed) & 0xffffu) / 65536.0;
}

// Maps 0, 0.5 and 1 to themselves but flattens the curve at both ends (0.25 becomes about 0.16),
// so the noise shows no creases where lattice squares meet.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Blends the values at the four corners of the square around the point, first along x, then along
// y. Neighbouring squares share corners, so the result is continuous. Rounding down with floor,
// not by a cast, keeps this true below zero.
double valueNoise(double x, double y, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double tx = smooth(x - x0), ty = smooth(y - y0);
    double top = lattice(x0, y0, seed) * (1 - tx) + lattice(x0 + 1, y0, seed) * tx;
    double bottom = lattice(x0, y0 + 1, seed) * (1 - tx) + lattice(x0 + 1, y0 + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

GeoPoint centreOf(Cell cell) {
    return {MapProjection::longitude(cell.col), MapProjection::latitude(cell.row)};
}

// Climates do not change along straight lines: each cell looks its climate up a little way off, by noise.
GeoPoint climatePointOf(Cell cell) {
    GeoPoint point = centreOf(cell);
    // Noise of 0.5 means no shift; 0.8 moves the point 0.9 degrees east. The latitude uses another
    // seed so that the two shifts do not go together.
    point.lon += (TerrainBuilder::noise(cell, kClimateSeed) - 0.5) * 2 * kClimateBlur;
    point.lat += (TerrainBuilder::noise(cell, kClimateSeed + 7) - 0.5) * 2 * kClimateBlur;
    return point;
}

// Projects the point on the line and clamps to the segment, so a point past an end is measured to
// that end: (5, 3) against (0, 0) to (4, 0) has t 1.25, clamped to 1, and a distance of about
// 3.16. The variable length holds the squared length.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double length = dx * dx + dy * dy;
    // Two equal points in a row give a length of 0, which must not be divided by.
    double t = length == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Looks at the eight cells around, diagonals included. The cell itself is in the loop too, but the
// caller asks only about water cells, so it never counts.
bool touchesLand(const Terrain& terrain, Cell cell) {
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            Cell next{cell.col + dc, cell.row + dr};
            if (onMap(next) && !terrain.isWater(next)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Mixes broad noise over 5 cells with finer noise over 2. The cap below 1 matters to callers that
// scale and truncate: the road planner's cast of noise times 4 gives 3 at most.
double TerrainBuilder::noise(Cell cell, int seed) {
    double coarse =
        valueNoise(static_cast<double>(cell.col) / kNoiseScale, static_cast<double>(cell.row) / kNoiseScale, seed);
    double fine = valueNoise(static_cast<double>(cell.col) / 2.0, static_cast<double>(cell.row) / 2.0, seed + 1);
    return std::min(0.999, 0.7 * coarse + 0.3 * fine);
}

Terrain TerrainBuilder::build(std::vector<std::string>& raised) const {
    Terrain terrain;
    layWater(terrain, raised);
    layClimate(terrain);
    layMountains(terrain);
    layForests(terrain);
    return terrain;
}

TerrainBuilder::TerrainBuilder(const MapSources& sources) : _sources(sources), _keptFree(CellRaster::empty()) {
    for (const Landmark& landmark : _sources.landmarks) {
        // A cell off the map has no entry in the mask, so it must not be marked.
        if (onMap(landmark.cell)) {
            _keptFree[indexOf(landmark.cell)] = 1;
        }
    }
}

bool TerrainBuilder::isKeptFree(Cell cell) const {
    return _keptFree[indexOf(cell)] != 0;
}

void TerrainBuilder::layWater(Terrain& terrain, std::vector<std::string>& raised) const {
    CellMask land = CellRaster::empty();
    CellRaster::fill(_sources.shapes.land, land);
    CellRaster::fill(_sources.shapes.lakes, terrain.lake);
    // Rivers are traced into a mask of their own, because which cells are water is settled only in
    // the loop below.
    CellMask river = CellRaster::empty();
    for (const GeoLine& line : _sources.shapes.rivers) {
        CellRaster::trace(line, river);
    }
    // Lakes count only on land and rivers only on dry cells. A cell with land, lake and river
    // becomes lake and water without a river; one with a lake but no land becomes plain sea.
    for (std::size_t i = 0; i < land.size(); ++i) {
        if (land[i] == 0) {
            terrain.lake[i] = 0;
        }
        terrain.water[i] = land[i] == 0 || terrain.lake[i] != 0 ? 1 : 0;
        terrain.river[i] = river[i] != 0 && terrain.water[i] == 0 ? 1 : 0;
    }
    for (const Landmark& landmark : _sources.landmarks) {
        // The test reads the mask that this loop changes, so a landmark beside one just raised can
        // be raised in turn. When two landmarks share a cell, the second already finds land and
        // only the first is listed. One in open water stays there.
        if (landmark.onLand && terrain.isWater(landmark.cell) && touchesLand(terrain, landmark.cell)) {
            terrain.water[indexOf(landmark.cell)] = 0;
            terrain.lake[indexOf(landmark.cell)] = 0;
            raised.push_back(landmark.id);
        }
    }
}

void TerrainBuilder::layClimate(Terrain& terrain) const {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            GeoPoint point = climatePointOf({col, row});
            const ClimateRegion* region = &_sources.fallbackClimate;
            for (const ClimateRegion& candidate : _sources.climate) {
                if (candidate.holds(point)) {
                    region = &candidate;
                    break;
                }
            }
            // Water cells get a ground as well; later steps test the water mask first.
            terrain.ground[indexOf({col, row})] = region->ground;
        }
    }
}

void TerrainBuilder::layMountains(Terrain& terrain) const {
    for (const MountainRange& range : _sources.mountains) {
        double half = range.width / 2;
        std::vector<std::pair<double, double>> line;
        double west = kColumns, east = 0, north = kRows, south = 0;
        for (const GeoPoint& point : range.line) {
            double x = MapProjection::column(point.lon), y = MapProjection::row(point.lat);
            line.emplace_back(x, y);
            west = std::min(west, x), east = std::max(east, x), north = std::min(north, y), south = std::max(south, y);
        }
        // The box is held one cell inside the map, so no range ever puts a mountain on the
        // outermost ring and the edge stays open.
        int fromCol = std::max(1, static_cast<int>(west - half - 1)),
            toCol = std::min(kColumns - 2, static_cast<int>(east + half + 1));
        int fromRow = std::max(1, static_cast<int>(north - half - 1)),
            toRow = std::min(kRows - 2, static_cast<int>(south + half + 1));
        for (int row = fromRow; row <= toRow; ++row) {
            for (int col = fromCol; col <= toCol; ++col) {
                Cell cell{col, row};
                std::size_t i = indexOf(cell);
                if (terrain.water[i] != 0) {
                    continue;
                }
                double nearest = 1e9;
                for (std::size_t p = 0; p + 1 < line.size(); ++p) {
                    nearest = std::min(nearest, distanceToSegment(col, row, line[p].first, line[p].second,
                                                                  line[p + 1].first, line[p + 1].second));
                }
                // Ranges swell and narrow along their length rather than keeping one width.
                if (nearest > half * (kNarrowest + (1 - kNarrowest) * 2 * noise(cell, kMountainSeed + 3))) {
                    // The limit swings around half the width: for a width of 4 it is 1.2 cells at
                    // noise 0, 2 at 0.5 and just under 2.8 at the cap.
                    continue;
                }
                // The whole band becomes highland, also where no mountain follows, which makes
                // foothills and costs road builders more.
                terrain.ground[i] = Ground::highland;
                // The core, within a quarter of the width from the line, is solid; noise opens
                // gaps only outside it.
                bool ridge = nearest <= half * 0.5 || noise(cell, kMountainSeed) > kMountainThreshold;
                if (ridge && terrain.river[i] == 0 && !isKeptFree(cell)) {
                    terrain.mountain[i] = 1;
                }
            }
        }
        // Passes are cut after the range is drawn, or its cells would fill them again. Mountains
        // of ranges drawn earlier are cleared here too, while the highland ground stays.
        for (const GeoPoint& pass : range.passes) {
            double px = MapProjection::column(pass.lon), py = MapProjection::row(pass.lat);
            double reach = half + kPassMargin;
            // The box is a cell wider on each side because the casts truncate; the distance test
            // decides. It is not clamped to the map, so onMap must come before indexOf.
            for (int row = static_cast<int>(py - reach) - 1; row <= static_cast<int>(py + reach) + 1; ++row) {
                for (int col = static_cast<int>(px - reach) - 1; col <= static_cast<int>(px + reach) + 1; ++col) {
                    Cell cell{col, row};
                    if (onMap(cell) && std::hypot(col - px, row - py) <= reach) {
                        terrain.mountain[indexOf(cell)] = 0;
                    }
                }
            }
        }
    }
}

void TerrainBuilder::layForests(Terrain& terrain) const {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            Cell cell{col, row};
            std::size_t i = indexOf(cell);
            if (terrain.water[i] != 0 || terrain.river[i] != 0 || terrain.mountain[i] != 0 || isKeptFree(cell)) {
                continue;
            }
            // The same shifted point as in layClimate, and the same first match, so a cell's trees
            // and its ground come from one region.
            GeoPoint point = climatePointOf(cell);
            const ClimateRegion* region = &_sources.fallbackClimate;
            for (const ClimateRegion& candidate : _sources.climate) {
                if (candidate.holds(point)) {
                    region = &candidate;
                    break;
                }
            }
            // Density is a threshold on smooth noise, so trees stand in patches: at 0.3, a cell
            // with noise 0.25 gets one and a cell with 0.3 does not.
            if (region->forest != Forest::none && noise(cell, kForestSeed) < region->density) {
                terrain.forest[i] = region->forest;
            }
        }
    }
}

} // namespace brazemire::bake::map
