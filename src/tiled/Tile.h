#pragma once

#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Texture;
} // namespace brazemire::engine

namespace brazemire::tiled {

/// One entry of a tileset, shared by every cell that shows it. Its cost and walkability are given by the map
/// whenever a cell resolves to it, so a tile used on two layers keeps what the layer resolved last says.
class Tile {
public:
    /// The picture that stands for every sea cell, so that the sea behind the map shows through.
    static constexpr const char* kSeaPictureName = "sea_01";
    static constexpr const char* kTransparentTexture = "world_map/Assets/map_terrain/transparent";

    /// A tileset's "tiles", indexed by local id with holes where the file has none; none when empty.
    static std::optional<std::vector<std::shared_ptr<Tile>>> convertFromJSONArray(const engine::Json& tiles);
    static std::shared_ptr<Tile> convertFromJSON(int localId, const engine::Json& tile);

    Tile(int tileIndex, const std::string& imagePath);

    int get_tileIndex() const { return _tileIndex; }
    int get_tileCost() const { return _tileCost; }
    bool get_isWalkable() const { return _isWalkable; }
    const std::string& getImageName() const { return _imageName; }
    /// The picture's texture sheet, relative to the map's folder: sheets are stored one a folder, named after it.
    const std::string& getImagePath() const { return _imagePath; }
    const engine::Json& getTerrain() const { return _terrain; }

    void setTileCost(int cost) { _tileCost = cost; }
    void setIsWalkable(bool walkable) { _isWalkable = walkable; }
    void setTerrain(engine::Json terrain) { _terrain = std::move(terrain); }

    /// The picture, from the sheet `pathPrefix` + image path; sea cells get the transparent picture.
    std::shared_ptr<engine::Texture> getTileTexture(engine::AssetLoader& assets, const std::string& pathPrefix) const;

private:
    int _tileIndex;
    std::string _imageName;
    std::string _imagePath;
    engine::Json _terrain;
    int _tileCost = 0;
    bool _isWalkable = true;
};

} // namespace brazemire::tiled
