#pragma once

#include "engine/Component.h"
#include "tiled/MapCoordinates.h"
#include "tiled/utils/MapArea.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace brazemire::tiled {

class TiledMap;
class TiledMapCamera;
class TileData;

/// Keeps the views of the cells around a centre cell on the map, and takes off those that leave. Views are
/// made the first time a cell is drawn and kept, detached, while they stay near the drawn rectangle, so a
/// step back draws them again at once; a long journey lets go of those left far behind.
class TiledMapRenderer : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 91;
    engine::ComponentKind kind() const final { return kKind; }

    /// How far, in map units, a cell's picture reaches past its right and top edges.
    static constexpr double kSeamOverlap = 2;
    /// How far past the drawn rectangle detached views are kept, in widths and heights of that rectangle.
    static constexpr int kKeptReach = 1;

    explicit TiledMapRenderer(std::shared_ptr<TiledMap> tiledMap) : _tiledMap(std::move(tiledMap)) {}

    /// Draws the rectangle from `rowsAbove` rows above to `rowsBelow` rows below the centre cell and from
    /// `columnsLeft` columns left of it to `columnsRight` right of it, all bounds included.
    void renderMap(int centreColumn, int centreRow, int rowsAbove, int columnsRight, int rowsBelow, int columnsLeft);

    /// Null until the renderer has started.
    const std::shared_ptr<TiledMapCamera>& get_tiledMapCamera() const { return _tiledMapCamera; }
    const std::shared_ptr<TiledMap>& get_tiledMap() const { return _tiledMap; }
    /// The positions whose layer-0 view is on the map.
    const std::vector<MapCoordinates>& get_currentlyShownMapCoordinates() const {
        return _currentlyShownMapCoordinates;
    }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupTiledMapCamera();
    void attachCell(TileData& cell, int layerNumber);
    void detachCellsOutside();
    void releaseCellsFarOutside();
    std::int64_t keyOf(int col, int row) const;

    std::shared_ptr<TiledMap> _tiledMap;
    std::shared_ptr<TiledMapCamera> _tiledMapCamera;
    MapArea _mapArea;
    std::vector<MapCoordinates> _currentlyShownMapCoordinates;
    std::unordered_set<std::int64_t> _shownKeys;
    /// Cells taken off the map whose views are kept.
    std::vector<MapCoordinates> _keptMapCoordinates;
    std::unordered_set<std::int64_t> _keptKeys;
};

} // namespace brazemire::tiled
