#pragma once

#include "brazemire/enums/JudgeReactionType.h"

#include <memory>

namespace brazemire {

class Chef;
class Dish;
class DishJudgeScores;
class JudgeData;
struct JudgingThreshold;
struct RulesContext;

/// One judge's points for one dish: the dish's power measured against the judge's range for the level,
/// the theme and preference hits at the judge's scales, and the chef's judge traits.
class JudgingComputations {
public:
    static constexpr const char* kAutoWinSwitch = "autoWinBattles";
    /// What each part of the player's score becomes under the auto-win switch.
    static constexpr double kAutoWinPoints = 10;

    static std::shared_ptr<DishJudgeScores>
    computeDishComponentScores(const Chef& chef, const Dish& dish, int themeHits, int prefHits, const JudgeData& judge,
                               int competitionLevel, const RulesContext& context, bool skipTraits = false);
    /// The judge's power points: none at or below the range's low end, `powerScaling` at or above its high
    /// end, equal steps between. A range that cannot be cut into steps gives none.
    static double computePowerPoints(int dishPower, const JudgingThreshold& range, int powerScaling);
    static JudgeReactionType getReactionType(double score) { return JudgeReactionTypeUtil::fromScore(score); }
};

} // namespace brazemire
