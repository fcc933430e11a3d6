#pragma once

#include "map/MapMaker.h"

#include <string>

namespace brazemire::bake::map {

/// Writes the made map as the files the game reads: the map in the tile editor's JSON form, with its
/// tilesets of single pictures, and the rovers' legs as the path table.
class TiledMapWriter {
public:
    static std::string mapText(const TileLayers& layers);
    static std::string pathText(const std::vector<Leg>& legs);
};

} // namespace brazemire::bake::map
