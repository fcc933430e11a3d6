#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/enums/WorldTileType.h"
#include "engine/Sprite.h"
#include "tiled/TileResident.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class ImageSprite;
} // namespace brazemire::engine

namespace brazemire::tiled {
class TiledMap;
class TileData;
} // namespace brazemire::tiled

namespace brazemire {

/// Anything that stands on a world-map cell: a sprite that knows its map, the tile size and the layer-0 cell
/// it is registered on, and that builds its pictures once, when it starts. It stands drawn one row up from
/// its cell, at (column × tile width, (row − 1) × tile height) of its layer.
class MapObject : public engine::Sprite, public tiled::TileResident {
public:
    MapObject(const std::shared_ptr<tiled::TiledMap>& tiledMap, double tileWidth, double tileHeight);

    /// Set by the cell that takes it as a resident; the object does not leave its former cell by itself.
    void setTileParent(const std::shared_ptr<tiled::TileData>& cell) override { _tileParent = cell; }
    const std::shared_ptr<tiled::TileData>& get_tileParent() const { return _tileParent; }
    /// A fresh copy of the cell it is registered on; none before it stands on one.
    std::optional<MapCoordinate> getCurrentCoordinate() const;
    /// The kind of the terrain under it; none off the world map or on a cell without a tile.
    std::optional<WorldTileType> getTileTypeOfTileParent() const;

    std::shared_ptr<tiled::TiledMap> get_tiledMap() const { return _tiledMap.lock(); }
    double get_tileWidth() const { return _tileWidth; }
    double get_tileHeight() const { return _tileHeight; }
    const std::shared_ptr<engine::ImageSprite>& get_imageSprite() const { return _imageSprite; }

protected:
    void onStart() override;
    /// Builds the object's pictures; each kind of map object has its own.
    virtual void setupImageSprite() {}

    /// The asset store of the run, or null while the object is on no entity.
    std::shared_ptr<engine::AssetLoader> assets() const;
    /// Hangs a picture on a child entity of its own, drawn over the pictures added before it.
    void addPicture(const std::shared_ptr<engine::Sprite>& picture, const std::string& name);

    std::shared_ptr<engine::ImageSprite> _imageSprite;

private:
    std::weak_ptr<tiled::TiledMap> _tiledMap;
    double _tileWidth;
    double _tileHeight;
    std::shared_ptr<tiled::TileData> _tileParent;
};

} // namespace brazemire
