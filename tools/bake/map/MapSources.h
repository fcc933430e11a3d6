#pragma once

#include "map/GeoShapes.h"
#include "map/MapGeometry.h"
#include "map/Terrain.h"

#include <string>
#include <vector>

namespace brazemire::bake::map {

/// A mountain range drawn along a line, so many cells wide, with passes where it can be crossed.
struct MountainRange {
    std::string name;
    double width = 2;
    GeoLine line;
    std::vector<GeoPoint> passes;
};

/// A box of the globe with its ground and how thickly a kind of tree covers it; the first box that holds a
/// cell decides for it.
struct ClimateRegion {
    std::string name;
    double west = 0, east = 0, south = 0, north = 0;
    Ground ground = Ground::grass;
    Forest forest = Forest::none;
    double density = 0;

    bool holds(GeoPoint point) const {
        return point.lon >= west && point.lon <= east && point.lat >= south && point.lat <= north;
    }
};

/// A place the map must keep open, reachable and distinct: a location, a hide-out or a standing character.
struct Landmark {
    std::string id;
    Cell cell;
    /// Cities are joined by roads; towns are not.
    bool city = false;
    /// Locations and standing characters stand on land: one whose cell falls in the water next to a shore
    /// gets the shore raised under it.
    bool onLand = false;
    /// Several standing characters may share a cell with each other but no two locations may.
    bool location = false;
};

/// A roving character's two ends.
struct Rover {
    std::string id;
    std::string from;
    std::string to;
};

/// Everything the map is made from, read from the content and the outside geography.
struct MapSources {
    GeoShapes shapes;
    std::vector<MountainRange> mountains;
    std::vector<ClimateRegion> climate;
    ClimateRegion fallbackClimate;
    /// Each city gets roads to this many of its nearest cities ...
    int roadNeighbours = 3;
    /// ... that lie within this many cells as the crow flies.
    double roadReach = 60;
    std::vector<Landmark> landmarks;
    std::vector<Rover> rovers;
};

} // namespace brazemire::bake::map
