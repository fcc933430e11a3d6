#pragma once

#include "map/MapSources.h"
#include "map/Terrain.h"

namespace brazemire::bake::map {

/// Lays roads overland between neighbouring cities: each city to its nearest few within reach, cheapest way
/// first, so that later roads run along earlier ones where they can.
class RoadPlanner {
public:
    explicit RoadPlanner(const MapSources& sources) : _sources(sources) {}

    void lay(Terrain& terrain) const;

private:
    const MapSources& _sources;
};

} // namespace brazemire::bake::map
