/*
 * Holds what one map cell has: its tile, its drawn view and weak references to its residents.
 * Drawing goes through generateTile, which needs both a tile and a spawner and gives null without
 * them; the view then stays with the cell until releaseTile drops it, while removeFromScene only
 * detaches its entity. Both setResident and generateTile pass on shared_from_this, so the cell
 * must already be owned by a shared_ptr.
 */
#include "tiled/TileData.h"

#include "engine/Entity.h"
#include "gantrel/debug/Debug.h"
#include "tiled/Tile.h"
#include "tiled/TiledTile.h"

#include <algorithm>

namespace brazemire::tiled {

TileData::TileData(TileSpawner tileSpawnerFunction, int rowIndex, int colIndex)
    : _colIndex(colIndex), _rowIndex(rowIndex), _tileSpawnerFunction(std::move(tileSpawnerFunction)) {}

void TileData::setTile(std::shared_ptr<Tile> tile) {
    if (!_tile) {
        _tile = std::move(tile);
    }
}

void TileData::setResident(const std::shared_ptr<TileResident>& resident) {
    if (!resident) {
        return;
    }
    // Dead entries are cleared only here, on an arrival; the readers lock each entry and pass over
    // those that give null.
    std::erase_if(_residents, [](const auto& entry) { return entry.expired(); });
    _residents.push_back(resident);
    resident->setTileParent(shared_from_this());
}

void TileData::removeResident(const std::shared_ptr<TileResident>& resident) {
    // An expired entry locks to null, so without the expired test a null argument would match it
    // and erase it.
    const auto found = std::find_if(_residents.begin(), _residents.end(),
                                    [&](const auto& entry) { return !entry.expired() && entry.lock() == resident; });
    if (found == _residents.end()) {
        gantrel::Debug::logWarning("Resident was not found");
        return;
    }
    _residents.erase(found);
}

std::vector<std::shared_ptr<TileResident>> TileData::getAllResidents() const {
    std::vector<std::shared_ptr<TileResident>> alive;
    for (const auto& entry : _residents) {
        if (auto resident = entry.lock()) {
            alive.push_back(std::move(resident));
        }
    }
    return alive;
}

std::shared_ptr<TiledTile> TileData::generateTile(engine::AssetLoader& assets, const std::string& pathPrefix) {
    if (!_tile || !_tileSpawnerFunction) {
        return nullptr;
    }
    auto view = _tileSpawnerFunction();
    if (!view) {
        return nullptr;
    }
    view->setupTileImage(_tile->getTileTexture(assets, pathPrefix));
    view->setupTileData(shared_from_this());
    _tiledMapTile = view;
    return view;
}

void TileData::removeFromScene() {
    if (!_tiledMapTile) {
        return;
    }
    if (auto entity = _tiledMapTile->entity()) {
        entity->removeFromParent();
    }
}

void TileData::releaseTile() {
    if (!_tiledMapTile) {
        return;
    }
    if (auto entity = _tiledMapTile->entity()) {
        entity->removeFromParent();
        entity->dispose();
    }
    // With the pointer reset, a second call returns at the top and does not dispose the entity
    // again.
    _tiledMapTile.reset();
}

} // namespace brazemire::tiled
