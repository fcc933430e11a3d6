/*
 * Rounds a place's fractional column and row to the nearest whole cell, halves going away from
 * zero.
 */
#include "map/MapGeometry.h"

#include <cmath>

namespace brazemire::bake::map {

Cell MapProjection::cellOf(double longitude, double latitude) {
    return {static_cast<int>(std::lround(column(longitude))), static_cast<int>(std::lround(row(latitude)))};
}

} // namespace brazemire::bake::map
