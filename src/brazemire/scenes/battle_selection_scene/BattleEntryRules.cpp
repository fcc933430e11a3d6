/*
 * Decides whether a school may enter a battle, without changing the school, the round or the
 * purse. The check method tests the chefs first, then recipes, cash and gems, and stops at the
 * first refusal; after that come the cases that need the player's consent. Restrictions, fees and
 * rewards are read from the first round, while the round count covers the whole battle. The other
 * methods answer single questions for it, and the caller acts on the verdict.
 */
#include "brazemire/scenes/battle_selection_scene/BattleEntryRules.h"

#include "brazemire/enums/CompetitionType.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionCost.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kAny = "any";
constexpr const char* kMale = "male";
constexpr const char* kFemale = "female";
constexpr const char* kSorry = "Sorry!";
constexpr const char* kOK = "OK";

// A missing list admits everyone, but a list that is present and empty does not, since "any" is
// not found in it.
bool admitsEveryone(const CompetitionRound& round) {
    const auto& list = round.get_chefRestrictions();
    return !list || std::find(list->begin(), list->end(), kAny) != list->end();
}

EntryVerdict refused(std::string text) {
    return {EntryVerdict::Kind::REFUSED, kSorry, std::move(text), kOK, {}};
}

} // namespace

std::vector<std::shared_ptr<Chef>> BattleEntryRules::admittedChefs(const CompetitionRound& round,
                                                                   const School& school) {
    std::vector<std::shared_ptr<Chef>> admitted;
    for (const auto& chef : school.getRecruitedChefsArray()) {
        if (round.isAnAllowedChef(*chef)) {
            admitted.push_back(chef);
        }
    }
    return admitted;
}

// Despite its name, true means the school may enter: the round is open to all, or at least one
// recruited chef is admitted. An open round passes even for a school without chefs, which the
// recipe check then refuses because 0 recipes cannot cover a round.
bool BattleEntryRules::isRestrictedChef(const CompetitionRound& round, const School& school) {
    return admitsEveryone(round) || !admittedChefs(round, school).empty();
}

bool BattleEntryRules::hasEnoughRecipes(const CompetitionRound& round, int roundCount, const School& school) {
    // Recipes of chefs the round turns away could never be cooked in it.
    std::size_t recipes = 0;
    for (const auto& chef : admittedChefs(round, school)) {
        // Sizes are added up chef by chef, so a recipe that two chefs hold counts twice.
        recipes += chef->getCurrentRecipes().size();
    }
    // One recipe per round is enough: chefs with 2 and 1 recipes pass a battle of 3 rounds, and a
    // fourth round would refuse them. The cast keeps the comparison with the int signed.
    return static_cast<long long>(recipes) >= roundCount;
}

std::optional<std::string> BattleEntryRules::getGenderCompetitionType(const CompetitionRound& round) {
    const auto& list = round.get_chefRestrictions();
    if (!list) {
        return std::nullopt;
    }
    for (const auto& entry : *list) {
        // The first gender word in the list decides, and it is returned as it stands because check
        // puts it straight into its sentence.
        if (entry == kMale || entry == kFemale) {
            return entry;
        }
    }
    return std::nullopt;
}

std::string BattleEntryRules::generateRestrictedChefString(const CompetitionRound& round,
                                                           const ChefNameLookup& nameOf) {
    std::string names;
    const auto& list = round.get_chefRestrictions();
    if (!list || !nameOf) {
        return names;
    }
    for (const auto& entry : *list) {
        if (auto name = nameOf(entry)) {
            // The separator goes in front of every name but the first, so skipped entries leave no
            // stray commas.
            names += (names.empty() ? "" : ", ") + *name;
        }
    }
    return names;
}

EntryVerdict BattleEntryRules::check(const CompetitionRound& firstRound, int roundCount, const School& school,
                                     Purse purse, const ChefNameLookup& nameOf) {
    // This comes before the recipe check, so a school with no admitted chef is told who may join
    // and not that it lacks recipes.
    if (!isRestrictedChef(firstRound, school)) {
        const auto gender = getGenderCompetitionType(firstRound);
        if (gender) {
            return refused("Only " + *gender + " chefs can join this battle!");
        }
        return refused(
            "Only the following chefs can join this battle: " + generateRestrictedChefString(firstRound, nameOf) + "!");
    }
    if (!hasEnoughRecipes(firstRound, roundCount, school)) {
        return refused("This battle has " + std::to_string(roundCount) +
                       " rounds, you don't have enough recipes to compete!");
    }
    const CompetitionCost& cost = firstRound.get_competitionCost();
    // A purse that holds exactly the fee is enough: 100 cash against a fee of 100 leaves 0 and
    // passes.
    if (purse.cash - cost.get_cashCost() < 0) {
        return refused("You don't have enough cash to join this competition!");
    }
    if (purse.gems - cost.get_gemCost() < 0) {
        return refused("You don't have enough gems to join this competition!");
    }
    // Placed after the refusals, so the player is not asked about a battle that cannot be entered.
    // It also returns before the gem notice, so a recruit battle that pays gems asks just this one
    // question when the slots are full.
    if (firstRound.get_competitionType() == CompetitionType::RECRUIT && !school.hasMemberSlotsLeft()) {
        return {EntryVerdict::Kind::ASK, "Are you sure?",
                "You don't have enough chef slots in your school for potentially recruiting this chef. Are you sure "
                "you wish to proceed?",
                "YES", "NO"};
    }
    const auto& rewards = firstRound.get_competitionRewards();
    if (rewards && rewards->get_gemReward() > 0) {
        return {EntryVerdict::Kind::ASK, "Gem Battle!",
                "This battle will give you gems when you win. Make sure that you are connected to the internet to "
                "receive the rewards!",
                "OK", "CANCEL"};
    }
    return {};
}

} // namespace brazemire
