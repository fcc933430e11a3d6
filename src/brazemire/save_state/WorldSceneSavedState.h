#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"

#include <memory>

namespace brazemire {

class Player;

/// What of the world map outlives a battle: where the vehicle stood and the profile the battle goes on
/// changing, so that the map built on the way back starts from the battle's outcome.
struct WorldSceneSavedState {
    MapCoordinate playerPosition;
    std::shared_ptr<Player> player;
};

} // namespace brazemire
