#pragma once

#include "bake/Diagnostic.h"
#include "map/MapSources.h"

#include <filesystem>
#include <optional>

namespace brazemire::bake::map {

/// The files the map is made from.
struct MapSourceFiles {
    std::filesystem::path mountains;
    std::filesystem::path climate;
    std::filesystem::path roads;
    std::filesystem::path geography;
    std::filesystem::path locations;
    std::filesystem::path hideouts;
    std::filesystem::path characters;
};

/// Reads the map's own sources (ranges, climate, road rules), the outside geography and the places that
/// the tables put on the map. Every fault names its file, the row where there is one, and the reason.
class MapSourceReader {
public:
    static std::optional<MapSources> read(const MapSourceFiles& files, Diagnostics& problems);
};

} // namespace brazemire::bake::map
