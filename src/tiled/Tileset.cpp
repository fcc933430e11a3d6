/*
 * Builds tile sets from a map's JSON list, in file order, and finds their tiles by local id. The
 * tiles, the terrains and the picture's path are all taken over during the conversion, so later
 * lookups work without the JSON.
 */
#include "tiled/Tileset.h"

#include "engine/Json.h"

namespace brazemire::tiled {
namespace {

std::string withoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // "maps/sea.png" becomes "maps/sea"; a path whose only dot comes first stays whole.
    return dot == std::string::npos || dot == 0 ? path : path.substr(0, dot);
}

} // namespace

std::optional<std::vector<std::shared_ptr<Tileset>>> Tileset::convertFromJsonArray(const engine::Json& tilesets) {
    if (!tilesets.isArray() || tilesets.size() == 0) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Tileset>> result;
    for (const engine::Json& tileset : tilesets.elements()) {
        result.push_back(convertFromJSON(tileset));
    }
    return result;
}

std::shared_ptr<Tileset> Tileset::convertFromJSON(const engine::Json& tileset) {
    auto made = std::make_shared<Tileset>();
    made->_firstGid = static_cast<int>(tileset["firstgid"].integer());
    // A set without a tile list gets an empty one, so its lookups give null.
    made->_tiles = Tile::convertFromJSONArray(tileset["tiles"]).value_or(std::vector<std::shared_ptr<Tile>>{});
    const engine::Json offset = tileset["tileoffset"];
    made->_tileOffset = engine::Point{offset["x"].number(), offset["y"].number()};
    made->_terrains = Terrain::convertFromJSONArray(tileset["terrains"]);
    made->_image = withoutExtension(tileset["image"].text());
    made->_name = tileset["name"].text();
    made->_tileWidth = static_cast<int>(tileset["tilewidth"].integer());
    made->_tileHeight = static_cast<int>(tileset["tileheight"].integer());
    made->_margin = static_cast<int>(tileset["margin"].integer());
    made->_spacing = static_cast<int>(tileset["spacing"].integer());
    return made;
}

std::shared_ptr<Tile> Tileset::getTileAtIndex(int localId) const {
    // Ids index the list directly: with three tiles, 0 to 2 are found, while -1 and 3 give null.
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (localId < 0 || static_cast<std::size_t>(localId) >= _tiles.size()) {
        return nullptr;
    }
    return _tiles[static_cast<std::size_t>(localId)];
}

} // namespace brazemire::tiled
