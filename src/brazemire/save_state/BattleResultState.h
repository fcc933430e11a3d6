#pragma once

#include "brazemire/data/ids/ChefID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class CompetitionRewards;
class CompetitionRound;
class Dish;

/// How a battle ended, made by the battle controller after its last round and read by the world map's trigger
/// sequence, which pays out the rewards. The profile itself was already changed by the battle.
struct BattleResultState {
    bool hasPlayerWon = false;
    /// The last round fought; its competition is the whole one that was fought.
    std::shared_ptr<CompetitionRound> competitionLastBattledWith;
    /// On a win the competition's rewards with their multipliers; on a loss the consolation and the fame lost.
    std::shared_ptr<CompetitionRewards> rewardsWon;
    /// The chef who joined the school at the end of this battle, if one did.
    std::optional<std::string> recruitedChefID;
    /// The player's chef of the last round.
    std::vector<ChefID> chefsUsed;
    /// The player's dish of the last round.
    std::vector<std::shared_ptr<Dish>> dishesUsed;
};

} // namespace brazemire
