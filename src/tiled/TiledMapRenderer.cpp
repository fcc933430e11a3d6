/*
 * Draws a rectangle of cells by hanging their views under the layers' entities, and takes them off
 * again as the rectangle moves. A position is listed as shown while it is on the map and as kept
 * once it is detached but near enough to be reused; each list has a set of keys beside it that
 * keeps duplicates out. A draw stores the area, attaches, detaches and then releases, in that
 * order, because the later steps read the area and the shown keys left by the earlier ones.
 */
#include "tiled/TiledMapRenderer.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMap.h"
#include "tiled/TiledMapCamera.h"
#include "tiled/TiledMapData.h"
#include "tiled/TiledTile.h"
#include "tiled/Tileset.h"

#include <algorithm>

namespace brazemire::tiled {

void TiledMapRenderer::onStart() {
    setupTiledMapCamera();
}

void TiledMapRenderer::setupTiledMapCamera() {
    auto* at = entityPointer();
    // A camera that already exists is kept, so a second call adds no second holder.
    if (!at || _tiledMapCamera) {
        return;
    }
    _tiledMapCamera =
        std::make_shared<TiledMapCamera>(std::static_pointer_cast<TiledMapRenderer>(shared_from_this()), _tiledMap);
    auto holder = engine::Entity::create("tiled_map_camera");
    holder->addComponent(_tiledMapCamera);
    at->addChild(holder);
}

void TiledMapRenderer::renderMap(int centreColumn, int centreRow, int rowsAbove, int columnsRight, int rowsBelow,
                                 int columnsLeft) {
    const auto& data = _tiledMap ? _tiledMap->get_tiledMapData() : nullptr;
    if (!data) {
        return;
    }
    // With centre column 10, 3 columns to the left and 4 to the right, the area runs from column 7
    // to 14, which is 8 columns.
    _mapArea =
        MapArea{centreRow - rowsAbove, centreRow + rowsBelow, centreColumn - columnsLeft, centreColumn + columnsRight};
    const auto& layers = _tiledMap->get_layers();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        for (const auto& cell :
             data->getTiledCellsAtArea(layer, _mapArea.fromCol, _mapArea.toCol, _mapArea.fromRow, _mapArea.toRow)) {
            attachCell(*cell, layer);
        }
    }
    detachCellsOutside();
}

void TiledMapRenderer::attachCell(TileData& cell, int layerNumber) {
    auto view = cell.get_tiledMapTile();
    if (!view) {
        auto* at = entityPointer();
        const auto assets = at ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
        view = assets ? cell.generateTile(*assets) : nullptr;
        if (!view) {
            // Without a loader or a tile the cell stays undrawn, and the next draw that covers it
            // tries again.
            return;
        }
    }
    auto holder = view->entity();
    // A view already hanging in the scene is left alone, so overlapping draws neither move it nor
    // list its position twice.
    if (holder && holder->parentPointer()) {
        return;
    }
    const auto& layer = _tiledMap->get_layers()[static_cast<std::size_t>(layerNumber)];
    const auto layerEntity = layer ? layer->entity() : nullptr;
    if (!layerEntity) {
        return;
    }
    // A view that still has its entity goes back with it; a new view gets one here, and adding it
    // also brings its picture along.
    if (!holder) {
        holder = engine::Entity::create("tile");
        holder->addComponent(view);
    }
    view->setCurrentLayerNumber(layerNumber);
    view->setCurrentColumn(cell.get_colIndex());
    view->setCurrentRow(cell.get_rowIndex());
    if (const auto& image = view->get_tileImage()) {
        // Pictures fill their cell whatever their own size, and reach a little into the neighbours on the right
        // and above: edges of two cells that meet on a pixel's middle would otherwise leave a hairline of the sea.
        const double naturalWidth = image->naturalWidth();
        const double naturalHeight = image->naturalHeight();
        // An animated view has had its scale set to 1 and must keep it. The size tests avoid
        // dividing by zero.
        if (!view->getAnimatedSprite() && naturalWidth > 0 && naturalHeight > 0) {
            // A cell 128 wide with a picture 64 wide gets (128 + 2) / 64 = 2.03125, which draws it
            // 130 wide.
            image->scaleX = (_tiledMap->get_tileWidth() + kSeamOverlap) / naturalWidth;
            image->scaleY = (_tiledMap->get_tileHeight() + kSeamOverlap) / naturalHeight;
        }
        const engine::Point offset = cell.tileset ? cell.tileset->get_tileOffset() : engine::Point{};
        // The anchor is the picture's lower left corner in its own unscaled units, so the overlap
        // grows rightward and upward from there.
        image->setAnchor(0, image->naturalHeight());
        image->setXY(cell.get_colIndex() * _tiledMap->get_tileWidth() + offset.x,
                     cell.get_rowIndex() * _tiledMap->get_tileHeight() + offset.y);
    }
    layerEntity->addChild(holder);
    // One entry stands for the position on all layers, so it is added with layer 0 and only when
    // its key is new.
    if (layerNumber == 0 && _shownKeys.insert(keyOf(cell.get_colIndex(), cell.get_rowIndex())).second) {
        _currentlyShownMapCoordinates.push_back(MapCoordinates{cell.get_colIndex(), cell.get_rowIndex()});
    }
}

void TiledMapRenderer::detachCellsOutside() {
    const auto& data = _tiledMap->get_tiledMapData();
    const int layerCount = static_cast<int>(_tiledMap->get_layers().size());
    // Runs after attaching, so cells that the old and the new rectangle share stay in the scene
    // throughout.
    std::erase_if(_currentlyShownMapCoordinates, [&](const MapCoordinates& shown) {
        if (_mapArea.contains(shown.mapColumn, shown.mapRow)) {
            return false;
        }
        for (int layer = 0; layer < layerCount; ++layer) {
            if (data->tileAt(layer, shown.mapColumn, shown.mapRow)) {
                data->getTileDataAt(layer, shown.mapColumn, shown.mapRow)->removeFromScene();
            }
        }
        const std::int64_t key = keyOf(shown.mapColumn, shown.mapRow);
        _shownKeys.erase(key);
        if (_keptKeys.insert(key).second) {
            _keptMapCoordinates.push_back(shown);
        }
        return true;
    });
    releaseCellsFarOutside();
}

void TiledMapRenderer::releaseCellsFarOutside() {
    const auto& data = _tiledMap->get_tiledMapData();
    const int layerCount = static_cast<int>(_tiledMap->get_layers().size());
    // Shown columns 7 to 14 count 8, so with a reach of 1 the kept columns run from -1 to 22.
    const int columns = (_mapArea.toCol - _mapArea.fromCol + 1) * kKeptReach;
    const int rows = (_mapArea.toRow - _mapArea.fromRow + 1) * kKeptReach;
    const MapArea kept{_mapArea.fromRow - rows, _mapArea.toRow + rows, _mapArea.fromCol - columns,
                       _mapArea.toCol + columns};
    std::erase_if(_keptMapCoordinates, [&](const MapCoordinates& cell) {
        const std::int64_t key = keyOf(cell.mapColumn, cell.mapRow);
        // Drawn again: the shown list has it back.
        if (_shownKeys.contains(key)) {
            _keptKeys.erase(key);
            return true;
        }
        if (kept.contains(cell.mapColumn, cell.mapRow)) {
            return false;
        }
        for (int layer = 0; layer < layerCount; ++layer) {
            if (data->tileAt(layer, cell.mapColumn, cell.mapRow)) {
                data->getTileDataAt(layer, cell.mapColumn, cell.mapRow)->releaseTile();
            }
        }
        _keptKeys.erase(key);
        return true;
    });
}

std::int64_t TiledMapRenderer::keyOf(int col, int row) const {
    // With 100 columns, column 5 of row 2 gives 205. Keys are unique as long as the column lies
    // within the map, and the row is widened first so that the product is made in 64 bits.
    return static_cast<std::int64_t>(row) * (_tiledMap ? _tiledMap->getNumOfColumns() : 0) + col;
}

void TiledMapRenderer::onDispose() {
    _tiledMapCamera.reset();
    // With the map gone, a late renderMap finds no data and returns before touching the lists.
    _tiledMap.reset();
    Component::onDispose();
}

} // namespace brazemire::tiled
