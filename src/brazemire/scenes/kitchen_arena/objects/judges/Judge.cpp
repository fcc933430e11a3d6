/*
 * Matches recipes against a judge's preferences and passes the counts on for scoring.
 * isPreferenceHit decides a single preference, getPreferenceHitArray runs it over the judge's
 * list, and the static method for several judges joins those lists. computeDishComponentScore does
 * not count hits itself: the caller hands in the numbers.
 */
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include "brazemire/computations/JudgingComputations.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"

namespace brazemire {

// A preference without a type is never hit. Tags and ingredients need only be among the recipe's
// own, while type and geography must equal the value exactly.
bool Judge::isPreferenceHit(const JudgePreference& preference, const Recipe& recipe) {
    const auto type = preference.get_judgePreferenceType();
    if (!type) {
        return false;
    }
    const std::string& value = preference.get_judgePreferenceValue();
    switch (*type) {
    case JudgePreferenceType::TAG:
        return recipe.containsThemeTag(value);
    case JudgePreferenceType::INGREDIENT:
        return recipe.containsIngredient(value);
    case JudgePreferenceType::TYPE:
        return recipe.get_recipeType() == value;
    case JudgePreferenceType::GEOGRAPHY:
        return recipe.get_geography() == value;
    }
    return false;
}

std::vector<std::optional<JudgePreference>> Judge::getPreferenceHitArray(const Recipe& recipe,
                                                                         bool keepPositions) const {
    std::vector<std::optional<JudgePreference>> hits;
    const auto& preferences = _judgeData->get_judgePreferences();
    for (std::size_t position = 0; position < preferences.size(); ++position) {
        if (!isPreferenceHit(preferences[position], recipe)) {
            continue;
        }
        if (keepPositions) {
            // Growing only on a hit leaves empty entries for misses in between and none after the
            // last hit. With hits at positions 0 and 2 of four, the list grows to 1 and then 3,
            // and entry 1 stays empty.
            hits.resize(position + 1);
            hits[position] = preferences[position];
        } else {
            hits.emplace_back(preferences[position]);
        }
    }
    return hits;
}

std::vector<JudgePreference> Judge::getPreferenceHitArrayForAllJudges(const std::vector<std::shared_ptr<Judge>>& judges,
                                                                      const Recipe& recipe) {
    std::vector<JudgePreference> all;
    for (const auto& judge : judges) {
        std::vector<JudgePreference> gathered;
        for (const auto& hit : judge->getPreferenceHitArray(recipe)) {
            // The dereference relies on keepPositions being false here, since only the positional
            // form contains empty entries.
            gathered.push_back(*hit);
        }
        // The earlier judges' hits go behind the new ones. Judges with hits [a] and then [b, c]
        // give b, c, a; within one judge the order is kept.
        gathered.insert(gathered.end(), all.begin(), all.end());
        all = std::move(gathered);
    }
    return all;
}

std::shared_ptr<DishJudgeScores> Judge::computeDishComponentScore(const Chef& chef, const Dish& dish, int themeHits,
                                                                  int prefHits, int competitionLevel,
                                                                  const RulesContext& context, bool skipTraits) const {
    return JudgingComputations::computeDishComponentScores(chef, dish, themeHits, prefHits, *_judgeData,
                                                           competitionLevel, context, skipTraits);
}

} // namespace brazemire
