#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"

#include <memory>
#include <string>

namespace brazemire {

class CalendarManager;
class MapLocationInfo;

/// What fast travel needs of the world-map screen: its locations, the move of the vehicle with the map
/// rebuilt round it, the nearby display, the arrival, the calendar and the HUD. The world-map scene answers it.
class FastTravelHost {
public:
    virtual ~FastTravelHost() = default;

    /// The location with that id, or null.
    virtual std::shared_ptr<MapLocationInfo> getFastTravelLocation(const std::string& locationID) const = 0;
    /// Puts the vehicle on the world cell at once, as if it had always stood there: the cells, the partition
    /// and its NPCs, the location pictures and the drawn area round it are made; the vehicle takes its land
    /// form, the path search forgets its path and target, and whatever shows the vehicle's cell follows.
    /// No days pass.
    virtual void teleportVehicleTo(const MapCoordinate& worldCell) = 0;
    /// Draws the location's offer of competitions afresh.
    virtual void generateNewCompetitionList(MapLocationInfo& location) = 0;
    /// Shows the cities round the vehicle, fading in, as after a journey.
    virtual void showNearbyLocations() = 0;
    /// The arrival at the location, with no world event.
    virtual void arriveAtLocation(const std::string& locationID) = 0;
    virtual const std::shared_ptr<CalendarManager>& getCalendarManager() const = 0;
    /// Shows the HUD and the map layers that the pop-ups hid.
    virtual void showElementsOnOccluded() = 0;
};

} // namespace brazemire
