#pragma once

#include "map/MapSources.h"
#include "map/Terrain.h"
#include "map/TileChooser.h"

#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::map {

/// A roving character's walk from one end to the other, one step a cell.
struct Leg {
    Cell from;
    Cell to;
    std::vector<std::string> steps;
};

/// What the map step hands on: the terrain and its tiles, the rovers' legs, and what went wrong.
struct MadeMap {
    Terrain terrain;
    TileLayers layers;
    std::vector<Leg> legs;
    /// Locations whose cell fell in the water and was made shore.
    std::vector<std::string> raised;
    /// Faults that stop the bake, each naming the landmark or rover concerned.
    std::vector<std::string> problems;
};

/// Builds the whole map from its sources and checks what the game relies on: every landmark on the map and
/// reachable from Paris, no two locations on one cell, the edge open, and both legs of every rover.
class MapMaker {
public:
    static MadeMap make(const MapSources& sources);

    /// The game's name of the step from one cell to the next beside it.
    static std::string stepName(Cell from, Cell to);
    /// The cheapest walk for a rover, along roads where it can, by sea where it must.
    static std::optional<std::vector<Cell>> roverRoute(const Terrain& terrain, Cell from, Cell to);
};

} // namespace brazemire::bake::map
