#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Dish;
class DishJudgeScores;
class Judge;

/// One side's judging over a whole battle: the judges in the order they first scored, each judge's score
/// entry for every round, and the side's dish of the current round. It is carried from round to round, so
/// its totals cover every round so far.
class DishJudgingResults {
public:
    /// Ten from each of the three judges.
    static constexpr double kPerfectScorePerRound = 30;

    void setCurrentDish(std::shared_ptr<Dish> dish) { _dish = std::move(dish); }
    const std::shared_ptr<Dish>& get_dish() const { return _dish; }

    /// Stores a judge's scores for a round (from 1), replacing an earlier entry of that judge and round.
    void addJudgeScore(const std::shared_ptr<Judge>& judge, int roundNumber, std::shared_ptr<DishJudgeScores> scores);
    bool isJudgeAlreadyIncluded(const Judge& judge) const;
    const std::vector<std::shared_ptr<Judge>>& getJudgesArray() const { return _judgesArray; }
    /// Null past the end of the list.
    std::shared_ptr<Judge> getJudgeAtIndex(int index) const;
    /// Null for a judge or round that was never scored.
    std::shared_ptr<DishJudgeScores> getDishJudgesScore(const Judge& judge, int roundNumber) const;
    /// The judge's final score of that round; 0 when it was never scored.
    double getCombinedScoreOfJudge(const Judge& judge, int roundNumber) const;
    double getCombinedScoresFromJudgeForAllRounds(const Judge& judge) const;
    double getTotalOfAllJudgesScore() const;
    /// Whether the total over a battle of that many rounds is the most every judge could give in every round.
    bool reachesPerfectScore(int numberOfRounds) const {
        return numberOfRounds > 0 && getTotalOfAllJudgesScore() >= kPerfectScorePerRound * numberOfRounds;
    }

private:
    std::vector<std::shared_ptr<Judge>> _judgesArray;
    std::map<std::string, std::vector<std::shared_ptr<DishJudgeScores>>, std::less<>> _judgeScoreMap;
    std::shared_ptr<Dish> _dish;
};

} // namespace brazemire
