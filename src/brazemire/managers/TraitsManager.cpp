/*
 * Works out what a chef's unlocked traits add in a battle round and with a judge, and looks traits
 * up for display. Two fixed tables drive the scoring: each pass walks its table in order, finds
 * the trait on the chef, tests its condition, and returns the sum together with the traits that
 * acted. Battle traits depend on conditions alone, while judge traits also draw from the context's
 * random source, so the order of their table decides which draw each one gets. Both passes can
 * store a value on the trait object itself, which outlives the call.
 */
#include "brazemire/managers/TraitsManager.h"

#include "brazemire/computations/RulesContext.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "engine/Numbers.h"
#include "engine/Random.h"

#include <algorithm>
#include <fmt/core.h>
#include <optional>

namespace brazemire {

namespace {

/// What makes a battle trait act.
enum class Trigger { ALWAYS, INGREDIENT, TAG, BOSS_ROUND, CREATIVITY, TENACITY, GEOGRAPHY };

// Ties a trait id to its condition only; the size of the increase comes from the chef's own trait
// object.
struct BattleTraitRule {
    const char* traitID;
    Trigger trigger;
};

/// The order is the order the traits act in and are listed in.
constexpr BattleTraitRule kBattleTraits[] = {
    {"hidden_potential", Trigger::ALWAYS}, {"restauranteur", Trigger::INGREDIENT},
    {"naturalist", Trigger::TAG},          {"cassanova", Trigger::TAG},
    {"sweet_tooth", Trigger::INGREDIENT},  {"spice_master", Trigger::TAG},
    {"morning_person", Trigger::TAG},      {"nobility", Trigger::TAG},
    {"fisherman", Trigger::TAG},           {"medicinal_cook", Trigger::TAG},
    {"jilted_lover", Trigger::TAG},        {"domestic", Trigger::TAG},
    {"sharp_senses", Trigger::TAG},        {"generous", Trigger::TAG},
    {"wine_lover", Trigger::INGREDIENT},   {"crusader", Trigger::BOSS_ROUND},
    {"genius", Trigger::CREATIVITY},       {"unyielding", Trigger::TENACITY},
    {"vengeful", Trigger::TENACITY},       {"[geo]_artiste", Trigger::GEOGRAPHY},
    {"[geo]_prodigy", Trigger::GEOGRAPHY}, {"summer_child", Trigger::TAG},
    {"classical_cook", Trigger::TAG},
};

/// Which pairs of chef and judge a judge trait works between.
enum class Pairing { ANYONE, PEOPLE_OF_DIFFERENT_GENDERS, TWO_ANIMALS };

// Unlike a battle rule, this one fixes the points itself; the trait object supplies only the
// chance of winning them.
struct JudgeTraitRule {
    const char* traitID;
    int points;
    Pairing pairing;
};

// Awkward gives this many points or takes them away, so its table entry is only a starting value
// that the sign draw replaces.
constexpr int kAwkwardSwing = 1;
constexpr double kEvenChance = 0.5;

constexpr JudgeTraitRule kJudgeTraits[] = {
    {"mystic", 2, Pairing::ANYONE},
    {"lovable", 1, Pairing::ANYONE},
    {"super_lovable", 1, Pairing::ANYONE},
    {"stunning", 1, Pairing::PEOPLE_OF_DIFFERENT_GENDERS},
    {TraitsManager::kAwkwardID, kAwkwardSwing, Pairing::ANYONE},
    {"animal", 1, Pairing::TWO_ANIMALS},
};

/// The trigger that matched, or none when the trait does not act.
std::optional<std::string> firstDiscoveredTag(const ChefTrait& trait, School* school, const Recipe& recipe) {
    // Without a school there are no discovered tags to ask about, so tag traits stay idle.
    if (school == nullptr || !trait.getTagTriggers()) {
        return std::nullopt;
    }
    // A tag counts only once the school has unlocked it for this very recipe. The trait's own
    // order decides which match is reported.
    for (const auto& tag : *trait.getTagTriggers()) {
        if (school->containsUnlockedThemeTag(recipe.get_recipeID(), tag)) {
            return tag;
        }
    }
    return std::nullopt;
}

std::optional<std::string> firstIngredient(const ChefTrait& trait, const Recipe& recipe, GameTables* tables) {
    if (!trait.getIngredientTriggers()) {
        return std::nullopt;
    }
    for (const auto& ingredient : *trait.getIngredientTriggers()) {
        // The rare trigger stands for any ingredient of rare rarity, not for one ingredient, and
        // needs the game tables to tell rarity. With null tables it simply does not match, while
        // named ingredients still do.
        const bool matches = ingredient == TraitsManager::kRareIngredientTrigger
                                 ? tables != nullptr && recipe.containsIngredientOfRarityType(RarityType::RARE, *tables)
                                 : recipe.containsIngredient(ingredient);
        if (matches) {
            return ingredient;
        }
    }
    return std::nullopt;
}

bool isOfGeography(const ChefTrait& trait, const Recipe& recipe) {
    // A trait that is not a GeoChefTrait casts to null and so matches no recipe.
    const auto* geography = dynamic_cast<const GeoChefTrait*>(&trait);
    return geography != nullptr && geography->getGeographyString() == recipe.get_geography();
}

/// The increase the trait adds, and what triggered it, or none when it does not act.
struct Effect {
    double increase;
    // Used only for the log line; traits that act without a particular ingredient, tag or
    // geography leave it empty.
    std::optional<std::string> cause;
};

// The increase counts once however many triggers match: a trait worth 5 whose two tags are both
// unlocked for the recipe adds 5, not 10.
std::optional<Effect> battleEffect(ChefTrait& trait, Trigger trigger, School* school, const Chef& chef,
                                   const CompetitionRound& round, const Recipe& recipe, GameTables* tables) {
    const double increase = trait.getPowerIncrease();
    switch (trigger) {
    case Trigger::ALWAYS:
        return Effect{increase, std::nullopt};
    case Trigger::INGREDIENT:
        if (auto cause = firstIngredient(trait, recipe, tables)) {
            return Effect{increase, cause};
        }
        return std::nullopt;
    case Trigger::TAG:
        if (auto cause = firstDiscoveredTag(trait, school, recipe)) {
            return Effect{increase, cause};
        }
        return std::nullopt;
    case Trigger::BOSS_ROUND:
        if (round.get_competitionType() == CompetitionType::BOSS) {
            return Effect{increase, std::nullopt};
        }
        return std::nullopt;
    case Trigger::CREATIVITY:
    case Trigger::TENACITY: {
        // The increase is multiplied by the chef's current stat, so 2 with a stat of 30 adds 60. A
        // stat of 0 adds nothing, yet the trait still counts as activated.
        const int stat = trigger == Trigger::CREATIVITY ? chef.getCurrentCreativity().mainPoint
                                                        : chef.getCurrentTenacity().mainPoint;
        // The card's breakdown shows what the stat made of the trait, so the product stays on the trait.
        const double scaled = increase * stat;
        trait.setAdjustedPowerIncrease(scaled);
        return Effect{scaled, std::nullopt};
    }
    case Trigger::GEOGRAPHY:
        if (isOfGeography(trait, recipe)) {
            return Effect{increase, recipe.get_geography()};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool canPair(Pairing pairing, const Chef& chef, const JudgeData& judge) {
    const auto chefGender = chef.getGender();
    const auto judgeGender = judge.getGender();
    switch (pairing) {
    case Pairing::ANYONE:
        return true;
    case Pairing::PEOPLE_OF_DIFFERENT_GENDERS:
        // Both animal tests are needed: an animal chef and a human judge have different gender
        // values and would otherwise pair.
        return chefGender != Gender::ANIMAL && judgeGender != Gender::ANIMAL && chefGender != judgeGender;
    case Pairing::TWO_ANIMALS:
        return chefGender == Gender::ANIMAL && judgeGender == Gender::ANIMAL;
    }
    return false;
}

// A locked trait is treated just like one the chef does not have, so callers need only test for
// null.
std::shared_ptr<ChefTrait> unlockedTrait(const Chef& chef, const std::string& traitID) {
    auto trait = chef.getTraitByID(traitID);
    return trait && trait->getIsUnlocked() ? trait : nullptr;
}

} // namespace

// Starts from zero on each call and adds the increases up: one trait worth 5 and another worth 3
// give 8, with both in the activated list in table order. A chef with no acting trait gives 0 and
// an empty list.
TraitApplicationResult TraitsManager::applyBattleTraits(School* school, const Chef& chef, const CompetitionRound& round,
                                                        const Recipe& recipe, const RulesContext& context) {
    double sum = 0;
    std::vector<std::shared_ptr<ChefTrait>> activated;
    for (const auto& rule : kBattleTraits) {
        const auto trait = unlockedTrait(chef, rule.traitID);
        if (!trait) {
            continue;
        }
        const auto effect = battleEffect(*trait, rule.trigger, school, chef, round, recipe, context.tables.get());
        if (!effect) {
            continue;
        }
        sum += effect->increase;
        activated.push_back(trait);
        context.write(fmt::format("Trait {} adds {}{}", trait->getTraitID(), engine::formatReal(effect->increase),
                                  effect->cause ? " for " + *effect->cause : ""));
    }
    return TraitApplicationResult(sum, std::move(activated));
}

// Called for one chef and one judge, with a separate roll for each eligible trait. Winning mystic
// and lovable gives 2 + 1 = 3, and the sum can be negative: awkward alone, won with the minus
// sign, gives -1.
TraitApplicationResult TraitsManager::getPointFromBattleJudgeTraits(const Chef& chef, const JudgeData& judge,
                                                                    const RulesContext& context) {
    int sum = 0;
    std::vector<std::shared_ptr<ChefTrait>> activated;
    for (const auto& rule : kJudgeTraits) {
        const auto trait = unlockedTrait(chef, rule.traitID);
        // This test comes before any draw, so a trait that is absent, locked or wrongly paired
        // uses up no random number. Moving it after the roll would shift the draws of the traits
        // that follow.
        if (!trait || !canPair(rule.pairing, chef, judge)) {
            continue;
        }
        int points = rule.points;
        // Awkward takes two draws, first the sign and then the chance that other traits also roll.
        // The sign is stored before the chance is known, so a lost roll still replaces the one
        // left by an earlier judge.
        if (trait->getTraitID() == kAwkwardID) {
            // The results breakdown reads the sign drawn for the last judge from the trait itself.
            points = context.random.next() < kEvenChance ? -kAwkwardSwing : kAwkwardSwing;
            trait->setPowerIncrease(points);
        }
        const double chance = trait->getChanceIncrease();
        // The draw must be strictly below the chance: with a chance of 0.25, a draw of 0.1 wins
        // and one of exactly 0.25 loses.
        const bool won = context.random.next() < chance;
        context.write(fmt::format("Rolled {} for {} of {} before {}: {}", engine::formatReal(chance),
                                  trait->getTraitID(), chef.get_chefID().chefIDString,
                                  judge.get_judgeID().judgeIDString,
                                  won ? fmt::format("won {:+}", points) : std::string("lost")));
        if (won) {
            sum += points;
            activated.push_back(trait);
        }
    }
    return TraitApplicationResult(sum, std::move(activated));
}

// Collects the traits that won points for the player's dish in one round, in the order of the
// judges. Null judges and those without scores or a trait result for that round are passed over.
std::vector<std::shared_ptr<ChefTrait>>
TraitsManager::getUniqueTraitActivatedArray(const std::vector<std::shared_ptr<Judge>>& judges,
                                            const DishJudgingResults& playerResults, int roundNumber) {
    std::vector<std::shared_ptr<ChefTrait>> unique;
    for (const auto& judge : judges) {
        const auto scores = judge ? playerResults.getDishJudgesScore(*judge, roundNumber) : nullptr;
        if (!scores || !scores->getTraitApplicationResult()) {
            continue;
        }
        for (const auto& trait : scores->getTraitApplicationResult()->getActivatedTraits()) {
            // Compared by id, not by pointer, so a trait that acted for two judges is listed once,
            // as the object met first.
            const bool listed = std::any_of(unique.begin(), unique.end(), [&](const auto& kept) {
                return kept->getTraitID() == trait->getTraitID();
            });
            if (!listed) {
                unique.push_back(trait);
            }
        }
    }
    return unique;
}

// Splits the description at its first blank: "+5 for fish dishes" gives "+5" on the left and "for
// fish dishes" on the right. Text without a blank goes wholly to the right and leaves the left
// empty.
TraitTooltipStrings TraitsManager::getTooltipStringsForTrait(const ChefTrait& trait) {
    const std::string& text = trait.getTooltipDescription();
    const auto blank = text.find(' ');
    TraitTooltipStrings strings;
    if (blank == std::string::npos) {
        strings.rightString = text;
    } else {
        strings.leftString = text.substr(0, blank);
        strings.rightString = text.substr(blank + 1);
    }
    // Replacing the tag after the split keeps blanks in the replacement text from moving the split
    // point. The left part is not searched for the tag.
    if (const auto* geography = dynamic_cast<const GeoChefTrait*>(&trait)) {
        strings.rightString = geography->replaceGeoTag(strings.rightString);
    }
    return strings;
}

std::shared_ptr<ChefTrait> TraitsManager::getUnlockedChefTrait(const std::string& traitID, const Player& player) {
    const auto& school = player.getSchool();
    return school ? getUnlockedChefTrait(traitID, *school) : nullptr;
}

// Returns the first unlocked copy in the order the school lists its chefs, passing over those
// whose trait is still locked. The result is that chef's own object, so changes to it reach the
// chef.
std::shared_ptr<ChefTrait> TraitsManager::getUnlockedChefTrait(const std::string& traitID, const School& school) {
    const auto chefs = school.getChefsWithTrait(traitID);
    if (!chefs) {
        return nullptr;
    }
    for (const auto& chef : *chefs) {
        if (auto trait = unlockedTrait(*chef, traitID)) {
            return trait;
        }
    }
    return nullptr;
}

} // namespace brazemire
