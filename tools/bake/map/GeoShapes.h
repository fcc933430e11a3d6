#pragma once

#include <vector>

namespace brazemire::bake::map {

/// A point on the globe in degrees. Longitudes of one ring are continuous: a ring that crosses the 180th
/// meridian goes on past 180 rather than jumping to -180.
struct GeoPoint {
    double lon = 0;
    double lat = 0;
};

using GeoLine = std::vector<GeoPoint>;

/// One polygon: its outer ring and its holes, filled by the even-odd rule.
struct GeoPolygon {
    std::vector<GeoLine> rings;
};

/// The outside geography the map is drawn from: land, lakes and rivers.
struct GeoShapes {
    std::vector<GeoPolygon> land;
    std::vector<GeoPolygon> lakes;
    std::vector<GeoLine> rivers;
};

} // namespace brazemire::bake::map
