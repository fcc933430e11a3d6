#pragma once

#include "brazemire/map/travel/WorldMapTravelHost.h"

#include <memory>
#include <vector>

namespace brazemire::engine {
class Component;
}

namespace brazemire {

class CalendarManager;
class DuzozoStatsManager;
class LocationManager;
class LocationUnlockingManager;
class MapLocation;
class Player;

/// What the location registry, the locations' arrivals and the unlocking chain need of the world-map scene,
/// beyond what travel needs: the player, the managers that sit beside the registry, and the pop-ups that an
/// arrival or a boss victory opens. The world-map scene answers it in place of `WorldMapTravelHost`.
class WorldMapLocationsHost : public WorldMapTravelHost {
public:
    /// Null before the player's save has been read.
    virtual const std::shared_ptr<Player>& get_player() const = 0;
    virtual const std::shared_ptr<CalendarManager>& getCalendarManager() const = 0;
    virtual const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const = 0;
    /// The scene's registry; null before it is made.
    virtual std::shared_ptr<LocationManager> getLocationManager() const = 0;
    /// The scene's unlocking chain; null before it is made.
    virtual std::shared_ptr<LocationUnlockingManager> getLocationUnlockingManager() const = 0;

    /// Rolls for a world event at the location and pushes its scene when one fires; true when one did.
    virtual bool handleEventAtLocation(MapLocation& location) = 0;
    /// Pushes the scene that hands over the location's visit reward.
    virtual void pushLocationVisitScene(const std::shared_ptr<MapLocation>& location) = 0;
    /// Pushes the notice that reveals, one by one, the cities a boss victory opened.
    virtual void pushLocationUnlockingScene(const std::vector<std::shared_ptr<MapLocation>>& locations) = 0;
    /// A new manager of the location pop-up, not yet on an entity; the registry owns it. The scene's
    /// `locationPopUp()` answers with it once the registry has started.
    virtual std::shared_ptr<engine::Component> makeLocationPopUpUIManager() = 0;
};

} // namespace brazemire
