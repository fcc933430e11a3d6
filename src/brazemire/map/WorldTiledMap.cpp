/*
 * Builds the world map from a read file, switches it between zoom levels and overview, works out
 * how many cells must be drawn, and places objects on cells. The zoom flag and level are shared
 * state: the scale, camera offset and extents derive from them, so they are set before the host is
 * asked to redraw. Zoom changes go through the host, which supplies the camera and the player's
 * position and refreshes the map. Cell positions follow one convention throughout: a cell's band
 * lies one tile height above row times tile height.
 */
#include "brazemire/map/WorldTiledMap.h"

#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/map/WorldMapHost.h"
#include "engine/Entity.h"
#include "engine/Stage.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapCamera.h"
#include "tiled/TiledMapFile.h"
#include "tiled/TiledMapRenderer.h"
#include "tiled/TiledTile.h"
#include "tiled/Tileset.h"

#include <algorithm>
#include <cmath>

namespace brazemire {
namespace {

int zoomLevelIn(int level) {
    // The level indexes tables of two entries, so 5 becomes 1 and -2 becomes 0.
    return std::clamp(level, 0, 1);
}

int atLeast(int wanted, double needed) {
    // Rounds up so that a partly shown cell is drawn too: wanted 4 and needed 4.2 give 5, while
    // wanted 9 stays 9.
    return std::max(wanted, static_cast<int>(std::ceil(needed)));
}

} // namespace

std::shared_ptr<WorldTiledMap> WorldTiledMap::createFromFile(engine::Entity& anywhere, std::weak_ptr<WorldMapHost> host,
                                                             const tiled::TiledMapFile& file,
                                                             tiled::TileData::TileSpawner factory,
                                                             std::shared_ptr<const TileCostRecords> tileCostRecords) {
    const auto options = engine::getRootComponent<GameOptions>(anywhere);
    const auto stage = engine::getRootComponent<engine::Stage>(anywhere);
    // Stays 0 without a stage or with a stage of no height, which selects the narrower overview
    // column count.
    double ratio = 0;
    if (stage && stage->outputSize().height > 0) {
        ratio = static_cast<double>(stage->outputSize().width) / stage->outputSize().height;
    }
    auto map = std::make_shared<WorldTiledMap>(std::move(host), file.globalX, file.globalY, file.width, file.height,
                                               file.tileWidth, file.tileHeight, file.orientation,
                                               std::move(tileCostRecords), options ? options->zoomLevel : 0, ratio);
    std::vector<std::shared_ptr<tiled::TiledLayer>> layers;
    for (const auto& data : file.layers) {
        layers.push_back(std::make_shared<tiled::TiledLayer>(data));
    }
    // Appended after the file's layers, so those keep their file order as layer numbers.
    for (int extra = 0; extra < kObjectLayerCount; ++extra) {
        layers.push_back(std::make_shared<tiled::TiledLayer>());
    }
    map->setLayers(std::move(layers));
    // Tilesets that cannot be converted leave the map with an empty list.
    map->setTileSets(
        tiled::Tileset::convertFromJsonArray(file.tilesets).value_or(std::vector<std::shared_ptr<tiled::Tileset>>{}));
    map->setBackgroundColor(file.backgroundColor);
    map->setupMapTileArray(std::move(factory));
    return map;
}

WorldTiledMap::WorldTiledMap(std::weak_ptr<WorldMapHost> host, int globalX, int globalY, int numOfColumns,
                             int numOfRows, int tileWidth, int tileHeight,
                             std::optional<tiled::TiledMapOrientation> orientation,
                             std::shared_ptr<const TileCostRecords> tileCostRecords, int zoomLevel, double stageRatio)
    : TiledMap(numOfColumns, numOfRows, tileWidth, tileHeight, orientation), _worldMapHost(std::move(host)),
      _tileCostRecords(std::move(tileCostRecords)), _globalX(globalX), _globalY(globalY),
      _currentZoomLevel(zoomLevelIn(zoomLevel)),
      _zoomOutColumns(stageRatio > kWideStageRatio ? kWideZoomOutColumns : kZoomOutColumns) {}

void WorldTiledMap::setupLayers() {
    TiledMap::setupLayers();
    auto* at = entityPointer();
    // A repeated setup keeps the UI layer it already has, and without an entity there is nothing
    // to hang it on.
    if (!at || _uiLayer) {
        return;
    }
    _uiLayer = std::make_shared<engine::Sprite>();
    auto holder = engine::Entity::create("ui_layer");
    holder->addComponent(_uiLayer);
    at->addChild(holder);
}

// A scale of 0 stands for the default. While already zoomed out the call is ignored, even with a
// different scale.
void WorldTiledMap::zoomOut(double scale) {
    if (_isZoomedOut) {
        return;
    }
    _isZoomedOut = true;
    setMapScale(scale == 0 ? kZoomOutScale : scale);
    handleZoomUpdate(kZoomOutOffset, kZoomOutOffset);
}

// Force is what applies a new level while already zoomed in, since setCurrentZoomLevel leaves the
// map's scale alone.
void WorldTiledMap::zoomIn(bool force) {
    if (!force && !_isZoomedOut) {
        return;
    }
    _isZoomedOut = false;
    setMapScale(_zoomInScales[static_cast<std::size_t>(_currentZoomLevel)]);
    handleZoomUpdate(0, 0);
}

// Centres the camera on the player and then forces a refresh, so the drawing follows the new
// camera position. Without a camera neither happens; without a player position the camera stays
// put but the map is still refreshed.
void WorldTiledMap::handleZoomUpdate(double offsetX, double offsetY) {
    const auto host = _worldMapHost.lock();
    const auto renderer = host ? host->tiledMapRenderer() : nullptr;
    const auto camera = renderer ? renderer->get_tiledMapCamera() : nullptr;
    if (!camera) {
        return;
    }
    if (const auto position = host->playerMapPosition()) {
        camera->moveCameraToPos(position->x, position->y, offsetX, offsetY);
    }
    host->updateAndRenderMap(true);
}

void WorldTiledMap::setCurrentZoomLevel(int level) {
    // The visible counts follow at once, but the map's own scale changes only at the next zoomIn
    // that runs.
    _currentZoomLevel = zoomLevelIn(level);
}

int WorldTiledMap::getVisibleNumberOfHorizontalTiles() const {
    return _tileArrayHorizontal[static_cast<std::size_t>(_currentZoomLevel)];
}

int WorldTiledMap::getVisibleNumberOfVerticalTiles() const {
    return _tileArrayVertical[static_cast<std::size_t>(_currentZoomLevel)];
}

MapViewExtent WorldTiledMap::zoomedInExtent() const {
    const int rows = getVisibleNumberOfVerticalTiles();
    const int columns = getVisibleNumberOfHorizontalTiles();
    return fillStage(MapViewExtent{rows, columns, rows, columns});
}

MapViewExtent WorldTiledMap::overviewExtent() const {
    return fillStage(MapViewExtent{kZoomOutRowsAbove, _zoomOutColumns, kZoomOutRowsBelow, _zoomOutColumns});
}

MapViewExtent WorldTiledMap::fastTravelExtent() const {
    return fillStage(MapViewExtent{kFastTravelRows, _zoomOutColumns, kFastTravelRows, _zoomOutColumns});
}

std::shared_ptr<engine::Stage> WorldTiledMap::stage() const {
    auto* at = entityPointer();
    return at ? engine::getRootComponent<engine::Stage>(*at) : nullptr;
}

double WorldTiledMap::currentScale() const {
    // Zoomed in, the scale comes from the level's table entry; zoomed out, from the map, because
    // zoomOut accepts any scale.
    return _isZoomedOut ? getMapScale() : _zoomInScales[static_cast<std::size_t>(_currentZoomLevel)];
}

engine::Point WorldTiledMap::cameraOffset() const {
    return _isZoomedOut ? engine::Point{kZoomOutOffset, kZoomOutOffset} : engine::Point{};
}

// Example with a 1000 by 600 stage, fully visible from 0,0, 64-unit tiles, scale 1 and no offset:
// the player's band starts at 468,268. Above, 268 / 64 = 4.19 needs 5 rows; to the right, 532 / 64
// - 1 = 7.31 needs 8 columns. A wanted extent of 4 rows and 9 columns on each side thus becomes 5
// and 9.
MapViewExtent WorldTiledMap::fillStage(MapViewExtent wanted) const {
    const auto shown = stage();
    const double scale = currentScale();
    // The scale is a divisor below, so zero must not get through.
    if (!shown || scale <= 0) {
        return wanted;
    }
    // Where the camera puts the top-left corner of the player's cell band, in design units (see the camera).
    const engine::Rect visible = shown->visibleArea();
    const double extraHeight = visible.height - shown->designHeight();
    const engine::Point offset = cameraOffset();
    // A negative offset moves the player right and down: -70 at scale 0.35 adds 24.5 units.
    const double playerX = shown->designWidth() / 2 - offset.x * scale - get_tileWidth() / 2.0;
    const double playerY = shown->designHeight() / 2 - offset.y * scale - extraHeight / 2 - get_tileHeight() / 2.0;
    const double cellWidth = get_tileWidth() * scale;
    const double cellHeight = get_tileHeight() * scale;
    // Right and below are measured from the band's top-left corner, so the player's own cell is
    // included and taken off again by the - 1. Left and above start outside that cell and need no
    // correction.
    return MapViewExtent{
        atLeast(wanted.rowsAbove, (playerY - visible.y) / cellHeight),
        atLeast(wanted.columnsRight, (visible.right() - playerX) / cellWidth - 1),
        atLeast(wanted.rowsBelow, (visible.bottom() - playerY) / cellHeight - 1),
        atLeast(wanted.columnsLeft, (playerX - visible.x) / cellWidth),
    };
}

void WorldTiledMap::setLayersVisibleStatus(const std::vector<int>& layerNumbers, bool visible) {
    const auto& layers = get_layers();
    for (const int number : layerNumbers) {
        if (number >= 0 && number < static_cast<int>(layers.size())) {
            layers[static_cast<std::size_t>(number)]->setVisible(visible);
        }
    }
}

void WorldTiledMap::placeMapObjectAt(const std::shared_ptr<engine::Sprite>& object, int col, int row, int layerNumber,
                                     bool setPosition, bool makeResident) {
    const auto& data = get_tiledMapData();
    if (!object || !data) {
        return;
    }
    // Checked before anything is changed, so a missing cell leaves the object's position and
    // parent as they were.
    if (makeResident) {
        const auto cell = data->getTileDataAt(0, col, row);
        if (!cell) {
            return;
        }
        cell->setResident(std::dynamic_pointer_cast<tiled::TileResident>(object));
    }
    if (setPosition) {
        // With 64-unit tiles, column 3 and row 5 give 192,256: the band starts one tile height
        // above 5 * 64.
        object->setXY(col * get_tileWidth(), (row - 1) * get_tileHeight());
    }
    auto holder = object->entity();
    // An object that already has a parent stays there; layerNumber counts only when the object is
    // first attached.
    if (holder && holder->parentPointer()) {
        return;
    }
    const auto& layers = get_layers();
    if (layerNumber < 0 || layerNumber >= static_cast<int>(layers.size())) {
        return;
    }
    const auto layerEntity = layers[static_cast<std::size_t>(layerNumber)]->entity();
    if (!layerEntity) {
        return;
    }
    // An entity the object already has is reused, and a new one is made only when it has none.
    if (!holder) {
        holder = engine::Entity::create("map_object");
        holder->addComponent(object);
    }
    layerEntity->addChild(holder);
}

// Subtracts the map's world offset: with an offset of 100, world column 112 becomes 12, and 95
// becomes 0 rather than -5. The upper limit is not the map's width, so a cell beyond the edge is
// left to the lookup in placeMapObjectAt.
void WorldTiledMap::placeMapObjectAtGlobal(const std::shared_ptr<engine::Sprite>& object, int worldCol, int worldRow,
                                           int layerNumber) {
    placeMapObjectAt(object, std::clamp(worldCol - _globalX, 0, kMaxPlacedCell),
                     std::clamp(worldRow - _globalY, 0, kMaxPlacedCell), layerNumber);
}

void WorldTiledMap::removeMapObjectAt(const std::shared_ptr<engine::Sprite>& object, int col, int row) {
    const auto& data = get_tiledMapData();
    // Layer 0 is searched because placeMapObjectAt registers residents there, whichever layer
    // draws them.
    const auto cell = data ? data->getTileDataAt(0, col, row) : nullptr;
    if (cell) {
        cell->removeResident(std::dynamic_pointer_cast<tiled::TileResident>(object));
    }
}

int WorldTiledMap::getTileCost(const tiled::Tile& tile, int layerNumber) const {
    // Without the table each tile costs 0 and, in getIsWalkable, counts as walkable.
    return _tileCostRecords ? _tileCostRecords->getTileCost(layerNumber, tile.get_tileIndex()) : 0;
}

bool WorldTiledMap::getIsWalkable(const tiled::Tile& tile, int layerNumber) const {
    return _tileCostRecords ? _tileCostRecords->getIsWalkable(layerNumber, tile.get_tileIndex()) : true;
}

WorldTileType WorldTiledMap::determineWorldTileType(int tileIndex, int layerNumber) {
    return WorldTileTypeUtil::fromTile(layerNumber, tileIndex);
}

// The UI layer is not zoomed, so the scale is multiplied in here. Column 2 and row 3 with 64-unit
// tiles at scale 0.5 give x = 64 + 16 = 80 and y = 96 - 16 = 80.
engine::Point WorldTiledMap::coordinateToPos(const tiled::TiledTile& view) const {
    const double scale = getMapScale();
    return engine::Point{(view.get_currentCol() * get_tileWidth()) * scale + get_tileWidth() / 2.0 * scale,
                         (view.get_currentRow() * get_tileHeight()) * scale - get_tileHeight() / 2.0 * scale};
}

std::optional<engine::Point> WorldTiledMap::cellCentre(int col, int row) const {
    const auto& container = get_tileMapLayer();
    const auto shown = stage();
    if (!container || !shown || col < 0 || row < 0 || col >= getNumOfColumns() || row >= getNumOfRows()) {
        return std::nullopt;
    }
    // Unscaled layer units, unlike coordinateToPos, because the container's view transform is
    // applied afterwards. Column 2 and row 3 with 64-unit tiles give 160,160.
    const engine::Point inLayer{col * get_tileWidth() + get_tileWidth() / 2.0,
                                row * get_tileHeight() - get_tileHeight() / 2.0};
    return shown->viewToDesign(container->viewTransform().apply(inLayer));
}

} // namespace brazemire
