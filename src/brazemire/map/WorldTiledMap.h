#pragma once

#include "brazemire/enums/WorldTileType.h"
#include "brazemire/map/MapViewExtent.h"
#include "engine/Geometry.h"
#include "tiled/TiledMap.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class Entity;
class Stage;
} // namespace brazemire::engine

namespace brazemire::tiled {
struct TiledMapFile;
class TiledTile;
class TiledMapRenderer;
} // namespace brazemire::tiled

namespace brazemire {

class TileCostRecords;
class WorldMapHost;

/// The world map: the map file's layers plus a layer for the vehicle and the sky, the world offset, the two
/// zoom-in levels and the overview, the tile kinds, and the costs and walkability of the tile-cost table.
/// Above the layers hangs a UI layer that scrolls with the map but is not zoomed.
class WorldTiledMap final : public tiled::TiledMap {
public:
    /// Columns drawn on each side in the overview, and half the width of a partition.
    static constexpr int kZoomOutColumns = 23;
    /// The same on stages more than twice as wide as high.
    static constexpr int kWideZoomOutColumns = 24;
    static constexpr double kWideStageRatio = 2;
    static constexpr double kZoomOutScale = 0.35;
    /// The overview is shifted so that the player sits a little right of and below the middle.
    static constexpr double kZoomOutOffset = -70;
    /// Rows the overview draws above and below the player, and those after a fast travel.
    static constexpr int kZoomOutRowsAbove = 11;
    static constexpr int kZoomOutRowsBelow = 15;
    static constexpr int kFastTravelRows = 15;
    /// The layer appended after the file's own, for the vehicle, the airship and the sky.
    static constexpr int kObjectLayerCount = 1;
    /// World cells are clamped into this range before anything is placed.
    static constexpr int kMaxPlacedCell = 9999;

    /// Builds a map from a read map file; not yet on an entity. `anywhere` is any entity of the game's tree,
    /// for the zoom level of the options and the stage's shape.
    static std::shared_ptr<WorldTiledMap> createFromFile(engine::Entity& anywhere, std::weak_ptr<WorldMapHost> host,
                                                         const tiled::TiledMapFile& file,
                                                         tiled::TileData::TileSpawner factory,
                                                         std::shared_ptr<const TileCostRecords> tileCostRecords);

    WorldTiledMap(std::weak_ptr<WorldMapHost> host, int globalX, int globalY, int numOfColumns, int numOfRows,
                  int tileWidth, int tileHeight, std::optional<tiled::TiledMapOrientation> orientation,
                  std::shared_ptr<const TileCostRecords> tileCostRecords, int zoomLevel, double stageRatio);

    void zoomOut(double scale = 0);
    void zoomIn(bool force = false);
    void handleZoomUpdate(double offsetX = 0, double offsetY = 0);
    /// Takes the level used by the next forced zoom-in; levels out of range are brought into range.
    void setCurrentZoomLevel(int level);
    int getCurrentZoomLevel() const { return _currentZoomLevel; }
    bool getIsZoomedOut() const { return _isZoomedOut; }
    /// The current zoom level's columns on each side and rows above and below, also while zoomed out.
    int getVisibleNumberOfHorizontalTiles() const;
    int getVisibleNumberOfVerticalTiles() const;
    int getNumOfVisibleHorizontalTilesZoomOut() const { return _zoomOutColumns; }

    /// What to draw round the player while zoomed in, in the overview, and after a fast travel: at least the
    /// counts of the rules, widened where the stage shows more of the map than they cover.
    MapViewExtent zoomedInExtent() const;
    MapViewExtent overviewExtent() const;
    MapViewExtent fastTravelExtent() const;
    /// `wanted`, widened on each side until the drawn cells reach past every edge of the stage at the
    /// current scale, with the player where the camera puts it.
    MapViewExtent fillStage(MapViewExtent wanted) const;

    /// Shows or hides the layers with those numbers; numbers without a layer are ignored.
    void setLayersVisibleStatus(const std::vector<int>& layerNumbers, bool visible);

    /// Registers the object on the layer-0 cell and moves it to the top-left corner of the cell's band, and
    /// puts an object that is not on the map yet on the given layer. Nothing at all where the cell does not
    /// exist while the object is to become its resident.
    void placeMapObjectAt(const std::shared_ptr<engine::Sprite>& object, int col, int row, int layerNumber = 0,
                          bool setPosition = true, bool makeResident = true);
    void placeMapObjectAtGlobal(const std::shared_ptr<engine::Sprite>& object, int worldCol, int worldRow,
                                int layerNumber = 0);
    void removeMapObjectAt(const std::shared_ptr<engine::Sprite>& object, int col, int row);

    int getTileCost(const tiled::Tile& tile, int layerNumber) const override;
    bool getIsWalkable(const tiled::Tile& tile, int layerNumber) const override;
    static WorldTileType determineWorldTileType(int tileIndex, int layerNumber);

    /// The middle of a drawn cell's band on the UI layer.
    engine::Point coordinateToPos(const tiled::TiledTile& view) const;
    /// The middle of a cell's band in the stage's design units, where a press lands on it; none for a cell
    /// off the map or while the map is not on the stage.
    std::optional<engine::Point> cellCentre(int col, int row) const;

    const std::shared_ptr<engine::Sprite>& getUILayer() const { return _uiLayer; }
    int getGlobalX() const { return _globalX; }
    int getGlobalY() const { return _globalY; }

protected:
    void setupLayers() override;

private:
    double currentScale() const;
    engine::Point cameraOffset() const;
    std::shared_ptr<engine::Stage> stage() const;

    static constexpr std::array<double, 2> _zoomInScales{1, 0.75};
    static constexpr std::array<int, 2> _tileArrayHorizontal{9, 11};
    static constexpr std::array<int, 2> _tileArrayVertical{4, 5};

    std::weak_ptr<WorldMapHost> _worldMapHost;
    std::shared_ptr<const TileCostRecords> _tileCostRecords;
    int _globalX;
    int _globalY;
    int _currentZoomLevel = 0;
    bool _isZoomedOut = false;
    int _zoomOutColumns = kZoomOutColumns;
    std::shared_ptr<engine::Sprite> _uiLayer;
};

} // namespace brazemire
