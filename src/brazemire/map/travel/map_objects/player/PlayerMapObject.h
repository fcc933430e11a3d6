#pragma once

#include "brazemire/map/travel/map_objects/MobileMapObject.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "engine/Geometry.h"

#include <memory>
#include <optional>

namespace brazemire::tiled {
class TiledMapRenderer;
}

namespace brazemire {

class TravelCalendar;
class WorldMapBGMManager;

/// The player's vehicle: a car on land and a ship at sea. It owns the path follower that searches and walks
/// its journeys, tells the regional music and the calendar of every cell it reaches, and keeps the camera on
/// itself. It stays hidden from its start until its entrance fades it in.
class PlayerMapObject final : public MobileMapObject {
public:
    static constexpr const char* kLandArt = "world_map/vehicles/travel_car_c";
    static constexpr const char* kSeaArt = "world_map/vehicles/travel_ship_a";
    /// The car sits this many map units left of the cell's middle; the ship's middle is this many tile
    /// heights up, so its hull rides the cell.
    static constexpr double kCarShiftLeft = 10;
    static constexpr double kShipRise = 0.75;
    static constexpr double kEnterFadeSeconds = 0.5;

    PlayerMapObject(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                    std::shared_ptr<tiled::TiledMapRenderer> tiledMapRenderer,
                    std::weak_ptr<WorldMapBGMManager> worldMapBGMManager, std::weak_ptr<TravelCalendar> calendar,
                    int tileWidth, int tileHeight, double movementDuration);

    /// Fades the vehicle in from nothing.
    void playEnterAnimation();
    /// Makes its path search look inside this partition from now on.
    void setCurrentPartition(const tiled::TiledMapPartition& partition);
    /// The way from its own cell to that cell, or none.
    std::optional<MapPathfinder::Path> getPathToTile(int col, int row) const;
    /// Starts walking the path at its own pace.
    void traversePath(MapPathfinder::Path path);
    const std::shared_ptr<MapPathfinder>& getMapPathfinder() const { return _mapPathfinder; }

    void onReachedTile(const MapCoordinate& cell) override;

protected:
    void onAdded() override;
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;
    void setupImageSprite() override;
    void setupOnReachedTileListener() override;

private:
    void setupPathfinderScript();
    void keepCameraOnVehicle();

    std::shared_ptr<tiled::TiledMapRenderer> _tiledMapRenderer;
    std::weak_ptr<WorldMapBGMManager> _worldMapBGMManager;
    std::weak_ptr<TravelCalendar> _calendarManager;
    double _movementDuration;
    std::shared_ptr<MapPathfinder> _mapPathfinder = std::make_shared<MapPathfinder>();
    engine::Point _lastPosition{0, 0};
};

} // namespace brazemire
