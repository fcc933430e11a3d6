#pragma once

#include "engine/Geometry.h"
#include "tiled/Terrain.h"
#include "tiled/Tile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire::tiled {

/// A set of tiles whose global ids start at its first gid.
class Tileset {
public:
    /// The map's "tilesets" in file order; none for an empty list.
    static std::optional<std::vector<std::shared_ptr<Tileset>>> convertFromJsonArray(const engine::Json& tilesets);
    static std::shared_ptr<Tileset> convertFromJSON(const engine::Json& tileset);

    int get_firstGid() const { return _firstGid; }
    engine::Point get_tileOffset() const { return _tileOffset; }
    const std::string& get_name() const { return _name; }

    /// The tile of a local id, or null where the set has none.
    std::shared_ptr<Tile> getTileAtIndex(int localId) const;

private:
    int _firstGid = 0;
    std::vector<std::shared_ptr<Tile>> _tiles;
    engine::Point _tileOffset;
    std::optional<std::vector<Terrain>> _terrains;
    std::string _image;
    std::string _name;
    int _tileWidth = 0;
    int _tileHeight = 0;
    int _margin = 0;
    int _spacing = 0;
};

} // namespace brazemire::tiled
