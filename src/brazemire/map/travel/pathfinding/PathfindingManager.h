#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/map/travel/MovementDescription.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>

namespace brazemire::tiled {
class TileData;
}

namespace brazemire {

class MapTile;
class PathfindingMarkerManager;
class PlayerMapObject;
class WorldMapTravelHost;

/// Tap-to-move on the world map. A tap on a cell the vehicle can reach, within twice the visible width,
/// starts the journey at once; there is no second tap to confirm. It marks the target, keeps the location
/// pop-up in step with the tapped cell, keeps the tutorial's walk to its cells, and tells when a journey
/// starts and ends. While the vehicle drives, taps are ignored.
class PathfindingManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 37;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kTapSound = "audio/sfx/button_tap";
    /// A path may hold this many times the visible columns on each side, its start counted.
    static constexpr int kMaxPathWidths = 2;

    explicit PathfindingManager(std::weak_ptr<WorldMapTravelHost> worldMapManager);

    /// A tap on a cell's picture that nothing else on the map took.
    void onTileClicked(const std::shared_ptr<MapTile>& tile);
    void handleSelectionOfTarget(const std::shared_ptr<tiled::TileData>& cell);
    void moveToPath();
    void onReachedDestinationAfterMovement();
    /// Forgets the pending path and hides the marker, as after a fast travel.
    void resetPathfind();
    bool getIsCurrentlyMoving() const { return _isCurrentlyMoving; }
    void setupPathfindingMarkerManager();

    const std::shared_ptr<PathfindingMarkerManager>& get_pathfindingMarkerManager() const {
        return _pathfindingMarkerManager;
    }
    const std::optional<MapPathfinder::Path>& get_calculatedPath() const { return _calculatedPath; }

    /// The steps of a journey that has just started (the path's entries less its start) and which way it goes;
    /// the vehicle is already registered on the target.
    engine::Signal<int, const MovementDescription&> signalOnStartedMovement;
    /// The target of the journey just ended, as a world cell.
    engine::Signal<const MapCoordinate&> signalOnReachedDestination;
    /// The accepted path, just before the journey starts.
    engine::Signal<const MapPathfinder::Path&> signalOnCalculatedPath;

protected:
    void onStart() override;

private:
    bool tutorialAllows(const tiled::TileData& cell);
    bool tutorialAllowsPopUp(const std::shared_ptr<WorldMapTravelHost>& host) const;
    void updateLocationPopUp(const std::shared_ptr<WorldMapTravelHost>& host, const MapTile& tile,
                             const tiled::TileData& cell);
    void playTapSound();

    std::weak_ptr<WorldMapTravelHost> _worldMapManager;
    std::shared_ptr<PathfindingMarkerManager> _pathfindingMarkerManager;
    bool _isCurrentlyMoving = false;
    std::shared_ptr<tiled::TileData> _targetTile;
    std::optional<MapPathfinder::Path> _calculatedPath;
    std::shared_ptr<tiled::TileData> _lastTile;
};

} // namespace brazemire
