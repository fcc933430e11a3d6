#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace brazemire {

/// The state of the world map that the player save carries: where the player stands, the unlocked places,
/// the campers and the quest log's announcements.
struct WorldMapSaveParts {
    std::vector<std::string> unlockedLocations;
    std::vector<std::string> pendingUnlockedLocations;
    std::optional<MapCoordinate> playerLocation;
    /// Local date and time, "2026-01-15 09:05:00".
    std::string campersLastDateGenerated;
    engine::Json campersUnconsumed = engine::Json::array();
    std::vector<std::string> notifiedSpecialCompetition;
    std::string lastDateAnnouncementShown;
};

/// The world-map scene's side of the player save. The player reads it while the scene lives and keeps what it
/// read, so a save made in a battle, after the scene is gone, still holds the map's state.
class WorldMapSaveSource {
public:
    virtual ~WorldMapSaveSource() = default;
    virtual WorldMapSaveParts currentWorldMapSaveParts() const = 0;
};

} // namespace brazemire
