#pragma once

#include "brazemire/data/ids/CityID.h"

#include <memory>
#include <vector>

namespace brazemire {

class Chef;
class CompetitionRound;
class Player;

/// What a battle is fought with, made by the switch from the world map and handed unchanged from the arena of
/// one round to the arena of the next.
struct PreBattleRequirementsData {
    /// The rounds in order (round n at index n-1); a battle in the arena has its one arena round here.
    std::vector<std::shared_ptr<CompetitionRound>> competitionsData;
    /// The same profile the world map holds: what the battle changes is what the map saves afterwards.
    std::shared_ptr<Player> player;
    /// The opponent of each round, in the order of the rounds.
    std::vector<std::shared_ptr<Chef>> opponentArray;
    /// Handed to the opponent's dish choice; the battle is always told it is fought in Italy.
    CityID currentCityID{"italy"};
    bool areAdsDisabled = false;
};

} // namespace brazemire
