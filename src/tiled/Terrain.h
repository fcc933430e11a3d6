#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire::tiled {

/// A terrain the map editor painted with; kept with its tileset, it drives nothing.
struct Terrain {
    std::string _name;
    int _tile = 0;

    /// A tileset's "terrains"; none when there are none.
    static std::optional<std::vector<Terrain>> convertFromJSONArray(const engine::Json& terrains);
    static Terrain convertFromJSON(const engine::Json& terrain);
};

} // namespace brazemire::tiled
