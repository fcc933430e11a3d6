#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/map/travel/map_objects/MobileMapObject.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class NPCData;
class PathfindingManager;
class PlayerMapObject;
class WorldTiledMap;

/// A character of the characters table standing or travelling on the map. It knows its row, whether it is
/// hidden (then it takes no tap) and whether it is consumed, and tells when it is.
///
/// It keeps its own cell: a character may step onto a cell that has no record yet, where it is nobody's
/// resident and so cannot be tapped, until it steps onto one that has.
class NPCMapObject : public MobileMapObject {
public:
    static constexpr double SHOW_HIDE_ANIMATION_DURATION = 0.25;
    /// Rows on each side that count as near while the map shows its overview.
    static constexpr int kZoomedOutRows = 15;

    NPCMapObject(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
                 const std::shared_ptr<WorldTiledMap>& tiledMap, std::weak_ptr<PathfindingManager> pathfindingManager,
                 std::string assetPath, double tileWidth, double tileHeight);

    /// Whether it stands within the visible columns and rows round the player's cell: those of the map's
    /// zoom level when asked, else those of the overview. Equal distances count as near.
    bool isNearPlayer(bool useCurrentZoom = false) const;
    void playHideAnimation();
    void playEnterAnimation();
    /// Once only: marks it consumed, fades it and tells the manager, which takes it off the map.
    void consume();
    /// The end of an encounter with it: an accepted offer consumes it.
    virtual void onFinishedInteracting(bool accepted);

    const std::shared_ptr<NPCData>& getNPCData() const { return _npcData; }
    bool getIsHidden() const { return _isHidden; }
    bool getIsConsumed() const { return _isConsumed; }
    /// The cell it stands on, also one without a record; none before it is placed.
    const std::optional<MapCoordinate>& getNPCCell() const { return _npcCell; }
    /// Leaves its cell's residents and takes the given cell, a resident there when the cell has a record.
    void moveToCell(MapCoordinate cell, bool setPosition);
    /// Taken when the map places it.
    void setTileParent(const std::shared_ptr<tiled::TileData>& cell) override;

    engine::Signal<const std::shared_ptr<NPCMapObject>&> signalOnConsumed;

protected:
    std::shared_ptr<WorldTiledMap> worldTiledMap() const;
    std::shared_ptr<PlayerMapObject> playerMapObject() const { return _playerMapObject.lock(); }
    std::shared_ptr<PathfindingManager> pathfindingManager() const { return _pathfindingManager.lock(); }
    void setHidden(bool hidden) { _isHidden = hidden; }

private:
    std::shared_ptr<NPCData> _npcData;
    std::weak_ptr<PlayerMapObject> _playerMapObject;
    std::weak_ptr<PathfindingManager> _pathfindingManager;
    bool _isHidden = false;
    bool _isConsumed = false;
    std::optional<MapCoordinate> _npcCell;
};

} // namespace brazemire
