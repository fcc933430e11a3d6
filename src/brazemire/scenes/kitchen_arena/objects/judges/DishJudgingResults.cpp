/*
 * Collects the judges' scores for one side round by round and adds them up. addJudgeScore fills
 * two structures together: the judge list, which sets the order, and a map from judge id to that
 * judge's rounds. The totals walk the list and look each judge up in the map, so a judge must be
 * in both to count.
 */
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"

#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>

namespace brazemire {

void DishJudgingResults::addJudgeScore(const std::shared_ptr<Judge>& judge, int roundNumber,
                                       std::shared_ptr<DishJudgeScores> scores) {
    if (!judge || roundNumber < 1) {
        gantrel::Debug::logWarning("A judge score needs a judge and a round from 1");
        return;
    }
    // Only the first object seen for an id is kept in the list. A later Judge object with the same
    // id adds its scores to the same map entry.
    if (!isJudgeAlreadyIncluded(*judge)) {
        _judgesArray.push_back(judge);
    }
    auto& rounds = _judgeScoreMap[judge->getJudgeIDString()];
    const auto place = static_cast<std::size_t>(roundNumber - 1);
    // A judge who first scores in round 3 gets three places, the first two null. The list never
    // shrinks, so scoring an earlier round later keeps the rounds after it.
    if (rounds.size() <= place) {
        rounds.resize(place + 1);
    }
    rounds[place] = std::move(scores);
}

bool DishJudgingResults::isJudgeAlreadyIncluded(const Judge& judge) const {
    return std::any_of(_judgesArray.begin(), _judgesArray.end(),
                       [&](const auto& kept) { return kept->getJudgeIDString() == judge.getJudgeIDString(); });
}

std::shared_ptr<Judge> DishJudgingResults::getJudgeAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_judgesArray.size())) {
        return nullptr;
    }
    return _judgesArray[static_cast<std::size_t>(index)];
}

// Null can also come from a place inside the list, for a round that was skipped while a later one
// was scored, so callers check the result even for a known judge.
std::shared_ptr<DishJudgeScores> DishJudgingResults::getDishJudgesScore(const Judge& judge, int roundNumber) const {
    const auto found = _judgeScoreMap.find(judge.getJudgeIDString());
    if (found == _judgeScoreMap.end() || roundNumber < 1 ||
        static_cast<std::size_t>(roundNumber) > found->second.size()) {
        return nullptr;
    }
    return found->second[static_cast<std::size_t>(roundNumber - 1)];
}

double DishJudgingResults::getCombinedScoreOfJudge(const Judge& judge, int roundNumber) const {
    const auto scores = getDishJudgesScore(judge, roundNumber);
    return scores ? scores->getFinalScore() : 0;
}

double DishJudgingResults::getCombinedScoresFromJudgeForAllRounds(const Judge& judge) const {
    const auto found = _judgeScoreMap.find(judge.getJudgeIDString());
    double sum = 0;
    if (found != _judgeScoreMap.end()) {
        for (const auto& scores : found->second) {
            // Skipped rounds hold null and add 0.
            sum += scores ? scores->getFinalScore() : 0;
        }
    }
    return sum;
}

// Judges' sums of 18, 16 and 15 over the rounds so far give 49.
double DishJudgingResults::getTotalOfAllJudgesScore() const {
    double total = 0;
    for (const auto& judge : _judgesArray) {
        total += getCombinedScoresFromJudgeForAllRounds(*judge);
    }
    return total;
}

} // namespace brazemire
