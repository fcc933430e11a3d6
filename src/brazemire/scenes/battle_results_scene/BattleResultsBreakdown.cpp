/*
 * Turns the outcome of a judged dish and a recipe's upgrade points into display text and tooltip
 * rows, without drawing anything or keeping state between calls. The two row builders append in
 * display order: what earned points first, then a rule, then the total. They share one number
 * formatter and one plus-sign helper, so amounts look alike across both tooltips. The inputs are
 * only read, and each call builds a fresh vector for the caller to own.
 */
#include "brazemire/scenes/battle_results_scene/BattleResultsBreakdown.h"

#include "brazemire/data/records/JudgeData.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/recipe/RecipeUpgradePoints.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/Numbers.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/StringUtils.h"

#include <cmath>

namespace brazemire {

namespace {

std::string plus(const std::string& amount) {
    return "+" + amount;
}

/// The awkward trait's amount stands in its text; a trait that gave nothing shows no amount.
std::string traitLeftText(const ChefTrait& trait, std::string left) {
    if (trait.getTraitID() != BattleResultsBreakdown::kAwkwardTraitID) {
        return left;
    }
    // Only the first placeholder is looked for; a text without one goes back unchanged.
    const auto at = left.find(BattleResultsBreakdown::kAwkwardPlaceholder);
    if (at == std::string::npos) {
        return left;
    }
    const double increase = trait.getPowerIncrease();
    const std::string amount = increase > 0 ? plus(engine::formatReal(increase)) : "";
    // An increase of 1.5 turns "[n]" into "+1.5". At zero or below the placeholder is cut out and
    // the text around it stays.
    return left.replace(at, std::char_traits<char>::length(BattleResultsBreakdown::kAwkwardPlaceholder), amount);
}

} // namespace

std::string BattleResultsBreakdown::scoreText(double score) {
    return engine::formatReal(score);
}

std::vector<ResultsTooltipRow> BattleResultsBreakdown::judgeRows(const Judge& judge, const DishJudgeScores& scores,
                                                                 const Recipe& recipe, const ThemeList& roundThemes) {
    const ScalingFactors& scaling = judge.get_judgeData()->get_scalingFactors();
    std::vector<ResultsTooltipRow> rows;
    rows.push_back({plus(engine::formatReal(scores.get_powerPoints())), "Power", ResultsTooltipRow::kBlack});
    // The hit array can hold empty entries, which add no row. Each hit gets its own row with the
    // same judge-wide scaling amount.
    for (const auto& theme : recipe.getCompetitionThemeHitArray(roundThemes)) {
        if (theme) {
            rows.push_back({plus(std::to_string(scaling.themeScaling)), "Theme (" + theme->get_themeName() + ")",
                            ResultsTooltipRow::kGreen});
        }
    }
    for (const auto& preference : judge.getPreferenceHitArray(recipe)) {
        if (preference) {
            rows.push_back({plus(std::to_string(scaling.prefScaling)),
                            "Preference (" + IDUtils::convertFromIDToName(preference->get_judgePreferenceValue()) + ")",
                            ResultsTooltipRow::kBlue});
        }
    }
    // The trait result may be absent, and then the tooltip simply has no trait rows.
    if (const auto& traits = scores.getTraitApplicationResult()) {
        for (const auto& trait : traits->getActivatedTraits()) {
            if (!trait) {
                continue;
            }
            TraitTooltipStrings texts = TraitsManager::getTooltipStringsForTrait(*trait);
            rows.push_back({traitLeftText(*trait, std::move(texts.leftString)), std::move(texts.rightString),
                            ResultsTooltipRow::kPurple});
        }
    }
    rows.push_back({"", "", ResultsTooltipRow::kBlack, true});
    const double finalScore = scores.getFinalScore();
    // Adding 0.5 before the floor rounds halves upwards, so 7.5 shows as 8 and 7.4 as 7. The label
    // beside it compares the unrounded score with the maximum.
    rows.push_back({std::to_string(static_cast<long long>(std::floor(finalScore + 0.5))),
                    finalScore >= DishJudgeScores::kMaxScore ? "FINAL SCORE (MAX)" : "FINAL SCORE",
                    ResultsTooltipRow::kBlack});
    return rows;
}

std::optional<std::string> BattleResultsBreakdown::powerGainText(const RecipeUpgradePoints& points) {
    // Rounding comes before the test, so a gain of 0.004 becomes 0 and yields no text instead of
    // "+0".
    const double total = gantrel::MathUtils::roundPrecision(points.computeTotal(), 2);
    if (!(total > 0)) {
        return std::nullopt;
    }
    return plus(engine::formatReal(total));
}

std::string BattleResultsBreakdown::twoDecimals(double value) {
    // The order matters: 0.404 is rounded to 0.4, written as "0.4", then padded to "0.40".
    return gantrel::StringUtils::forceDecimalPlaces(engine::formatReal(gantrel::MathUtils::roundPrecision(value, 2)));
}

std::vector<ResultsTooltipRow> BattleResultsBreakdown::powerGainRows(const RecipeUpgradePoints& points) {
    std::vector<ResultsTooltipRow> rows;
    // Written as a negated comparison so that a NaN total also gives an empty list.
    if (!(points.computeTotal() > 0)) {
        return rows;
    }
    const std::pair<double, const char*> parts[] = {
        {points.discoveredTagsIncrease, "Tag Discovery"},
        {points.judgePrefHitIncrease, "Judge Preferences"},
        {points.upgradeThemeHitIncrease, "Theme Hits"},
    };
    for (const auto& [amount, label] : parts) {
        if (amount > 0) {
            rows.push_back({plus(twoDecimals(amount)), label, ResultsTooltipRow::kGreen});
        }
    }
    rows.push_back({"", "", ResultsTooltipRow::kBlack, true});
    // The total is rounded on its own, not summed from the rows above, so the amounts shown may
    // differ from it by a hundredth or so.
    rows.push_back({plus(twoDecimals(points.computeTotal())), "POWER", ResultsTooltipRow::kBlack});
    return rows;
}

} // namespace brazemire
