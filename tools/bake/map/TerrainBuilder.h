#pragma once

#include "map/MapSources.h"
#include "map/Terrain.h"

#include <string>
#include <vector>

namespace brazemire::bake::map {

/// Lays the ground of the map: land, sea and lakes from the outside geography, rivers, the climate's ground
/// and forests, and the mountain ranges with their passes. Roads come afterwards, over what this leaves.
class TerrainBuilder {
public:
    explicit TerrainBuilder(const MapSources& sources);

    /// The terrain; `raised` receives the ids of the locations whose cell had to be made shore.
    Terrain build(std::vector<std::string>& raised) const;

    /// A smooth value in [0, 1) that varies over a few cells, the same for the same cell on every bake.
    static double noise(Cell cell, int seed);

private:
    void layWater(Terrain& terrain, std::vector<std::string>& raised) const;
    void layClimate(Terrain& terrain) const;
    void layMountains(Terrain& terrain) const;
    void layForests(Terrain& terrain) const;
    bool isKeptFree(Cell cell) const;

    const MapSources& _sources;
    /// The landmarks' cells, which stay free of mountains and trees.
    CellMask _keptFree;
};

} // namespace brazemire::bake::map
