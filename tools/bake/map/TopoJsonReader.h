#pragma once

#include "map/GeoShapes.h"

#include <string>

namespace brazemire::bake::map {

/// Reads the land, lakes and rivers of a quantised topology file into shapes in degrees, unwrapping rings
/// that cross the 180th meridian so that each lies in one piece.
class TopoJsonReader {
public:
    /// The shapes of the objects "land", "lakes" and "rivers"; on failure, `problem` says why.
    static GeoShapes read(const std::string& text, std::string& problem);

    /// Makes a line's longitudes continuous, then moves it by whole turns until it starts east of -180.
    static void unwrap(GeoLine& line);
};

} // namespace brazemire::bake::map
