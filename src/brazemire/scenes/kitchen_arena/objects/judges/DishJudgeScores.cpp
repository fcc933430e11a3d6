/*
 * Sums one judge's points, a missing trait result counting as 0, and cuts at 10: 5 + 3 + 2 + 1
 * gives 10.
 */
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"

#include <algorithm>

namespace brazemire {

double DishJudgeScores::getFinalScore() const {
    const double traitPoints = _traitApplicationResult ? _traitApplicationResult->getPointIncrease() : 0;
    return std::min(_powerPoints + _themePoints + _prefPoints + traitPoints, kMaxScore);
}

} // namespace brazemire
