#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"

#include <memory>
#include <vector>

namespace brazemire {

class MapLocationInfo;

/// The registry of the map's locations, as travel and the music see it. Cells here are world cells: those of
/// the locations table, the map's cells plus its world offset.
class LocationLookup {
public:
    virtual ~LocationLookup() = default;

    /// The location on that world cell, or null.
    virtual std::shared_ptr<MapLocationInfo> getMapLocationAt(int worldCol, int worldRow) const = 0;
    /// The locations of the square from (col − radius, row − radius) to (col + radius, row + radius), bounds
    /// included, in the order of the locations table.
    virtual std::vector<std::shared_ptr<MapLocationInfo>> getSurroondingLocations(const MapCoordinate& centre,
                                                                                  int radius) const = 0;
    /// Draws the location's offer of competitions afresh.
    virtual void generateNewCompetitionList(MapLocationInfo& location) = 0;
    /// The player no longer stands at a location.
    virtual void removeCurrentLocation() = 0;
};

} // namespace brazemire
