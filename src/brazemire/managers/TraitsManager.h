#pragma once

#include "brazemire/data/records/TraitApplicationResult.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class ChefTrait;
class CompetitionRound;
class DishJudgingResults;
class Judge;
class JudgeData;
class Player;
class Recipe;
class School;
struct RulesContext;

/// A trait's tooltip cut in two: the amount ("+20%") and what it is ("Trait (Cassanova)").
struct TraitTooltipStrings {
    std::string leftString;
    std::string rightString;
};

/// How the unlocked traits of a chef act in a battle: battle traits raise the dish's power, judge traits may
/// win extra points from each judge. Also finds a trait anywhere in the school for the map's perks.
class TraitsManager {
public:
    static constexpr const char* kRareIngredientTrigger = "[rare]";
    static constexpr const char* kAwkwardID = "awkward";

    /// The sum of the fractions of the chef's battle traits that take effect for this recipe, and those traits
    /// in the order they act. The school's tags discovered so far are what tag triggers see.
    static TraitApplicationResult applyBattleTraits(School* school, const Chef& chef, const CompetitionRound& round,
                                                    const Recipe& recipe, const RulesContext& context);
    /// One judge's extra points from the chef's judge traits, each won by its own roll.
    static TraitApplicationResult getPointFromBattleJudgeTraits(const Chef& chef, const JudgeData& judge,
                                                                const RulesContext& context);
    /// The judge traits that won a point for the player's dish from any judge this round, each once.
    static std::vector<std::shared_ptr<ChefTrait>>
    getUniqueTraitActivatedArray(const std::vector<std::shared_ptr<Judge>>& judges,
                                 const DishJudgingResults& playerResults, int roundNumber);
    static TraitTooltipStrings getTooltipStringsForTrait(const ChefTrait& trait);
    /// The first current member's unlocked trait of exactly that id, or null.
    static std::shared_ptr<ChefTrait> getUnlockedChefTrait(const std::string& traitID, const Player& player);
    static std::shared_ptr<ChefTrait> getUnlockedChefTrait(const std::string& traitID, const School& school);
};

} // namespace brazemire
