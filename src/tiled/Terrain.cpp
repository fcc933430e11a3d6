/*
 * Reads a tileset's terrains from JSON in the order they are listed, which keeps their indices,
 * and gives nullopt both for an empty list and for a value that is no array.
 */
#include "tiled/Terrain.h"

#include "engine/Json.h"

namespace brazemire::tiled {

std::optional<std::vector<Terrain>> Terrain::convertFromJSONArray(const engine::Json& terrains) {
    if (terrains.size() == 0 || !terrains.isArray()) {
        return std::nullopt;
    }
    std::vector<Terrain> result;
    for (const engine::Json& terrain : terrains.elements()) {
        result.push_back(convertFromJSON(terrain));
    }
    return result;
}

Terrain Terrain::convertFromJSON(const engine::Json& terrain) {
    return Terrain{terrain["name"].text(), static_cast<int>(terrain["tile"].integer())};
}

} // namespace brazemire::tiled
