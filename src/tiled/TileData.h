#pragma once

#include "tiled/TileResident.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::tiled {

class Tile;
class TiledTile;
class Tileset;

/// One cell of one layer: its tile once resolved, its view once drawn, and the objects standing on it in the
/// order they arrived. The cell does not own its residents: one that is gone drops out of the list.
class TileData : public std::enable_shared_from_this<TileData> {
public:
    using TileSpawner = std::function<std::shared_ptr<TiledTile>()>;

    /// The folder of the map's pack that tile pictures are named from.
    static constexpr const char* kPicturePrefix = "world_map/";

    TileData(TileSpawner tileSpawnerFunction, int rowIndex, int colIndex);

    int get_colIndex() const { return _colIndex; }
    int get_rowIndex() const { return _rowIndex; }
    const std::shared_ptr<Tile>& get_tile() const { return _tile; }
    /// Set once, with its tileset; a cell's tile never changes afterwards.
    void setTile(std::shared_ptr<Tile> tile);
    std::shared_ptr<Tileset> tileset;

    /// Adds a resident (twice if given twice) and makes this cell its tile parent.
    void setResident(const std::shared_ptr<TileResident>& resident);
    /// Removes the first entry of a resident; one that is not here is only warned about. The resident keeps
    /// its tile parent.
    void removeResident(const std::shared_ptr<TileResident>& resident);
    /// The residents still alive, in order of arrival.
    std::vector<std::shared_ptr<TileResident>> getAllResidents() const;

    /// The first resident, in order of arrival, that is a T or derives from one.
    template <typename T>
    std::shared_ptr<T> getResidentOfType() const {
        for (const auto& resident : _residents) {
            if (auto typed = std::dynamic_pointer_cast<T>(resident.lock())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    bool hasResidentOfType() const {
        return getResidentOfType<T>() != nullptr;
    }

    /// Makes the cell's view with its tile's picture and keeps it; the renderer asks once per cell.
    std::shared_ptr<TiledTile> generateTile(engine::AssetLoader& assets,
                                            const std::string& pathPrefix = kPicturePrefix);
    const std::shared_ptr<TiledTile>& get_tiledMapTile() const { return _tiledMapTile; }
    /// Takes the view off the map and keeps it, with everything it has made, for the next time it is drawn.
    void removeFromScene();
    /// Takes the view off the map and lets it go; the next drawing makes a new one.
    void releaseTile();

private:
    int _colIndex;
    int _rowIndex;
    std::shared_ptr<Tile> _tile;
    std::shared_ptr<TiledTile> _tiledMapTile;
    TileSpawner _tileSpawnerFunction;
    std::vector<std::weak_ptr<TileResident>> _residents;
};

} // namespace brazemire::tiled
