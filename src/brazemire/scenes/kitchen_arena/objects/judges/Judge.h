#pragma once

#include "brazemire/data/records/JudgeData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class DishJudgeScores;
class Dish;
class Recipe;
struct RulesContext;

/// One judge seated at a battle: the judge's data, and which of the judge's four loves a recipe meets.
class Judge {
public:
    explicit Judge(std::shared_ptr<const JudgeData> judgeData) : _judgeData(std::move(judgeData)) {}

    const std::shared_ptr<const JudgeData>& get_judgeData() const { return _judgeData; }
    /// Judges are told apart by this text alone.
    const std::string& getJudgeIDString() const { return _judgeData->get_judgeID().judgeIDString; }

    /// The preferences the recipe meets, in the judge's order. With `keepPositions` entry p stands for
    /// preference p + 1 and is empty when that one is missed; the list ends at the last one met.
    std::vector<std::optional<JudgePreference>> getPreferenceHitArray(const Recipe& recipe,
                                                                      bool keepPositions = false) const;
    /// Every judge's hits in one list, the last judge's first.
    static std::vector<JudgePreference>
    getPreferenceHitArrayForAllJudges(const std::vector<std::shared_ptr<Judge>>& judges, const Recipe& recipe);
    static bool isPreferenceHit(const JudgePreference& preference, const Recipe& recipe);

    /// This judge's points for a dish; `skipTraits` for the opponent's, which rolls no traits.
    std::shared_ptr<DishJudgeScores> computeDishComponentScore(const Chef& chef, const Dish& dish, int themeHits,
                                                               int prefHits, int competitionLevel,
                                                               const RulesContext& context,
                                                               bool skipTraits = false) const;

private:
    std::shared_ptr<const JudgeData> _judgeData;
};

} // namespace brazemire
