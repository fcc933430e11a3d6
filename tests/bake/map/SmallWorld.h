#pragma once

#include "map/MapGeometry.h"
#include "map/MapSources.h"

namespace brazemire::bake::map::testing {

/// A square of a continent from the Atlantic to the Black Sea, with Paris and a few places, a range walled
/// round one town, and a rover.
inline GeoLine boxOfCells(double west, double east, double north, double south) {
    return {{MapProjection::longitude(west), MapProjection::latitude(north)},
            {MapProjection::longitude(east), MapProjection::latitude(north)},
            {MapProjection::longitude(east), MapProjection::latitude(south)},
            {MapProjection::longitude(west), MapProjection::latitude(south)},
            {MapProjection::longitude(west), MapProjection::latitude(north)}};
}

inline MapSources smallWorld() {
    MapSources sources;
    sources.shapes.land.push_back(GeoPolygon{{boxOfCells(60.5, 300.5, 60.5, 185.5)}});
    sources.fallbackClimate = {"elsewhere", -180, 540, -90, 90, Ground::grass, Forest::oak, 0.4};
    GeoLine walls = boxOfCells(195, 205, 115, 125);
    sources.mountains.push_back({"Walls", 3, walls, {}});
    sources.landmarks = {{"paris", {112, 116}, true, true, true},   {"rouen", {105, 113}, true, true, true},
                         {"lyon", {124, 131}, true, true, true},    {"walled", {200, 120}, false, true, true},
                         {"harbour", {60, 150}, false, true, true}, {"kola", {270, 8}, false, false, false}};
    sources.rovers = {{"npc_paris_lyon", "paris", "lyon"}};
    return sources;
}

} // namespace brazemire::bake::map::testing
