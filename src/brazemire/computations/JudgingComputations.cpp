/*
 * Scores one dish for one judge in three parts: power, theme and preference. Power is counted in
 * steps across the judge's range for the competition level, while hits are multiplied by the
 * judge's scales. The parts, the raw hit counts and any trait result go together into one
 * `DishJudgeScores`.
 */
#include "brazemire/computations/JudgingComputations.h"

#include "brazemire/computations/RulesContext.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"

#include <algorithm>
#include <cmath>

namespace brazemire {

double JudgingComputations::computePowerPoints(int dishPower, const JudgingThreshold& range, int powerScaling) {
    const int excess = std::max(dishPower - range.min, 0);
    // Divided as doubles so that a step may be fractional. A range of 20 to 70 with scaling 5 has
    // steps of 10, so power 47 is 27 above the low end and earns 2 points.
    const double step = static_cast<double>(range.max - range.min) / powerScaling;
    const double steps = std::floor(excess / step);
    // When both ends of the range are equal the step is 0, and the division gives NaN or infinity.
    if (!std::isfinite(steps)) {
        return 0;
    }
    return std::min(steps, static_cast<double>(powerScaling));
}

std::shared_ptr<DishJudgeScores>
JudgingComputations::computeDishComponentScores(const Chef& chef, const Dish& dish, int themeHits, int prefHits,
                                                const JudgeData& judge, int competitionLevel,
                                                const RulesContext& context, bool skipTraits) {
    const ScalingFactors& scales = judge.get_scalingFactors();
    // No judge has a range for a level outside the table's; such a dish earns nothing for its power.
    const auto range = judge.getPowerThresholdAtCompetitionLevel(competitionLevel);
    double powerPoints = range ? computePowerPoints(dish.get_power(), *range, scales.powerScaling) : 0;
    double themePoints = static_cast<double>(themeHits) * scales.themeScaling;
    double prefPoints = static_cast<double>(prefHits) * scales.prefScaling;
    std::optional<TraitApplicationResult> traits;
    // Skipping traits also bypasses the auto-win switch and leaves `traits` empty. The switch
    // replaces the three point values, but not the hit counts or the trait result.
    if (!skipTraits) {
        traits = TraitsManager::getPointFromBattleJudgeTraits(chef, judge, context);
        if (context.isDebugOn(kAutoWinSwitch)) {
            powerPoints = kAutoWinPoints;
            themePoints = kAutoWinPoints;
            prefPoints = kAutoWinPoints;
        }
    }
    return std::make_shared<DishJudgeScores>(powerPoints, themePoints, prefPoints, themeHits, prefHits,
                                             std::move(traits));
}

} // namespace brazemire
