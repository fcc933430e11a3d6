#pragma once

#include "brazemire/map/WorldMapHost.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Competition;
class LocationLookup;
class LocationPopUp;
class PlayerMapObject;
class WorldTiledMap;

/// What travel on the map and the map's location pictures need of the screen that shows the map, beyond the
/// cells and the renderer: the vehicle, the input gate, the tutorial, the locations and their pop-up, and
/// the player's record. The world-map scene answers it.
class WorldMapTravelHost : public WorldMapHost {
public:
    virtual std::shared_ptr<WorldTiledMap> worldTiledMap() const = 0;
    /// The player's vehicle, or null before it is made.
    virtual std::shared_ptr<PlayerMapObject> playerMapObject() const = 0;
    /// False while what happened away from the map is being applied on it: map input is closed meanwhile.
    virtual bool hasFinishedTriggerSequence() const = 0;
    virtual bool hasClearedTutorial(const std::string& sectionID) const = 0;
    virtual void hideTutorialArrow() = 0;
    /// Lines for the developer's on-screen log.
    virtual void logToDebugOverlay(const std::string& line) = 0;
    virtual LocationLookup& locationLookup() = 0;
    virtual LocationPopUp& locationPopUp() = 0;
    virtual bool hasAlreadyVisitedLocation(const std::string& locationID) const = 0;
    /// The competitions held at the location that the player may enter now, every one of them.
    virtual std::vector<std::shared_ptr<Competition>> enterableCompetitionsAt(const std::string& locationID) = 0;
};

} // namespace brazemire
