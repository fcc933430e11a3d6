/*
 * Turns a recipe's power, a chef's skill and the bonus from battle traits into a dish's
 * whole-number power. The plain computation and the breakdown both end in `computeFromTraitBonus`,
 * so the number used and the number explained agree for the same inputs and traits. Traits come
 * from `TraitsManager`, and the context receives log lines when they add power. Nothing is stored
 * between calls.
 */
#include "brazemire/computations/DishComputations.h"

#include "brazemire/computations/RulesContext.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Numbers.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>

namespace brazemire {

namespace {

constexpr double kPercent = 100;
constexpr std::string_view kPercentPlaceholder = "[n]";

/// A whole number from a real that may be out of range: nothing that is not finite is ever handed on.
int wholeNumber(double value) {
    // This check must come before the clamp: NaN passes through `std::clamp` unchanged, and
    // casting it to int is undefined. Infinity also becomes 0 here, not the largest int.
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

// Fills the first placeholder with the fraction as a whole percent: "+[n]%" with 0.15 becomes
// "+15%". Text without a placeholder comes back unchanged.
std::string withPercent(std::string text, double fraction) {
    const auto at = text.find(kPercentPlaceholder);
    if (at != std::string::npos) {
        text.replace(at, kPercentPlaceholder.size(),
                     std::to_string(wholeNumber(engine::roundHalfUp(fraction * kPercent))));
    }
    return text;
}

} // namespace

int DishComputations::computeAdjustedPowerValue(School* school, const Chef& chef, const CompetitionRound& round,
                                                const Recipe& recipe, const RulesContext& context, bool skipTraits) {
    double traitBonus = 0;
    // The school serves the trait lookup alone, so it is not used when traits are skipped and the
    // bonus stays 0.
    if (!skipTraits) {
        traitBonus = TraitsManager::applyBattleTraits(school, chef, round, recipe, context).getPointIncrease();
    }
    return computeFromTraitBonus(chef, recipe, traitBonus, context);
}

DishPowerBreakdown DishComputations::computePowerBreakdown(School* school, const Chef& chef,
                                                           const CompetitionRound& round, const Recipe& recipe,
                                                           const RulesContext& context) {
    const TraitApplicationResult traits = TraitsManager::applyBattleTraits(school, chef, round, recipe, context);
    DishPowerBreakdown breakdown;
    // Cut for display only; the final power starts from the uncut value. A recipe power of 10.6
    // shows as 10, yet at skill 8 without traits the dish comes to 11.
    breakdown.currentPower = wholeNumber(std::trunc(recipe.currentPower));
    breakdown.adjustedPower = computeFromTraitBonus(chef, recipe, traits.getPointIncrease(), context);

    breakdown.rows.push_back({std::to_string(breakdown.currentPower), "Recipe Power", BreakdownRowKind::PLAIN});
    // The same scale as `skillMultiplier`, as a percent away from neutral: skill 11 gives 110 - 80
    // = 30, skill 5 gives -30. Change both together, or the row will no longer match the final
    // power.
    const int skillPercent =
        chef.getCurrentSkill().mainPoint * kPercentPerSkillPoint - kNeutralSkill * kPercentPerSkillPoint;
    // Neutral skill gets no row. A loss needs no sign in its format, as the number brings its own
    // minus.
    if (skillPercent > 0) {
        breakdown.rows.push_back({fmt::format("+{}%", skillPercent), "Chef Skill", BreakdownRowKind::GAIN});
    } else if (skillPercent < 0) {
        breakdown.rows.push_back({fmt::format("{}%", skillPercent), "Chef Skill", BreakdownRowKind::LOSS});
    }
    for (const auto& trait : traits.getActivatedTraits()) {
        const TraitTooltipStrings texts = TraitsManager::getTooltipStringsForTrait(*trait);
        breakdown.rows.push_back({withPercent(texts.leftString, trait->getAdjustedPowerIncrease()), texts.rightString,
                                  BreakdownRowKind::TRAIT});
    }
    breakdown.rows.push_back({"", "", BreakdownRowKind::RULE});
    breakdown.rows.push_back({std::to_string(breakdown.adjustedPower), "Final Power", BreakdownRowKind::PLAIN});
    return breakdown;
}

// Skill 8 gives 0.8 + 0.2 = 1, skill 11 gives 1.3. The divisor is a double, so tenths survive the
// division.
double DishComputations::skillMultiplier(const Chef& chef) {
    return chef.getCurrentSkill().mainPoint / kSkillDivisor + kSkillBase;
}

int DishComputations::roundedPower(double rawPower) {
    return wholeNumber(engine::roundHalfUp(rawPower));
}

int DishComputations::computeFromTraitBonus(const Chef& chef, const Recipe& recipe, double traitBonus,
                                            const RulesContext& context) {
    // With recipe power 50, skill 10 and a trait bonus of 0.1, the scale is 1.2 + 0.1 = 1.3 and
    // the dish gets 65; compounding would give 66.
    const double multiplier = skillMultiplier(chef);
    // Traits add to the skill's scale; the sum is taken first so that the reals come out as they always have.
    const double rawPower = recipe.currentPower * (multiplier + traitBonus);
    if (traitBonus > 0) {
        context.write(fmt::format("Percent from skill is {}%", engine::formatReal((multiplier - 1) * kPercent)));
        context.write(fmt::format("Current recipe power is {}; Adjusted it is now {}",
                                  engine::formatReal(recipe.currentPower), engine::formatReal(rawPower)));
    }
    return roundedPower(rawPower);
}

} // namespace brazemire
