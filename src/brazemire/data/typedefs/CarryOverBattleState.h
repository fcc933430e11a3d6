#pragma once

#include "brazemire/data/ids/JudgeID.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class BattlerGroup;
class DishJudgingResults;

/// What one round of a battle hands the next, since every round runs in an arena of its own: nothing is
/// copied, so the next round goes on writing into the same group and judging records.
struct CarryOverBattleState {
    /// The round about to start, 2 or more.
    int currentRoundNumber = 0;
    std::shared_ptr<BattlerGroup> playerBattlerGroup;
    std::shared_ptr<DishJudgingResults> playerDishJudingResults;
    std::shared_ptr<DishJudgingResults> opponentDishJudingResults;
    /// The seated judges in seat order, after any stand-in took a missing judge's place.
    std::vector<JudgeID> judgeIDArray;
    std::string chosenBattleBGM;
};

} // namespace brazemire
