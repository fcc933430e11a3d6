#pragma once

#include "brazemire/computations/DishPowerBreakdown.h"

namespace brazemire {

class Chef;
class CompetitionRound;
class Recipe;
class School;
struct RulesContext;

/// The power of the dish a chef cooks from a recipe: the recipe's power scaled by the chef's skill, with the
/// chef's battle traits added to the scale rather than compounded with it.
class DishComputations {
public:
    /// Skill 8 cooks a recipe at its own power; each point more or less moves the scale by a tenth.
    static constexpr double kSkillDivisor = 10;
    static constexpr double kSkillBase = 0.2;
    static constexpr int kNeutralSkill = 8;
    static constexpr int kPercentPerSkillPoint = 10;

    /// The dish power, rounded half up. Without `skipTraits` the chef's battle traits count, which needs the
    /// school for the tags it has discovered.
    static int computeAdjustedPowerValue(School* school, const Chef& chef, const CompetitionRound& round,
                                         const Recipe& recipe, const RulesContext& context, bool skipTraits = false);
    /// The same power with the rows that explain it: recipe power, chef skill, each trait that takes effect,
    /// a rule, and the final power.
    static DishPowerBreakdown computePowerBreakdown(School* school, const Chef& chef, const CompetitionRound& round,
                                                    const Recipe& recipe, const RulesContext& context);

private:
    static double skillMultiplier(const Chef& chef);
    static int roundedPower(double rawPower);
    static int computeFromTraitBonus(const Chef& chef, const Recipe& recipe, double traitBonus,
                                     const RulesContext& context);
};

} // namespace brazemire
