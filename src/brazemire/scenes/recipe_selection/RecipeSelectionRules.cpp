/*
 * Picks a starting chef for a competition and works out which recipe cards a chef shows. The order
 * made by sortRecipes and the limit from shownCardCount together determine the visible cards, and
 * mustAllowUsedRecipes applies both to learn whether a visible recipe is still unused. Chef
 * restrictions are read from the first round, and nothing is stored between calls.
 */
#include "brazemire/scenes/recipe_selection/RecipeSelectionRules.h"

#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire {

// No list, an empty list or one that begins with "any" refuses nobody; only the first entry is
// checked for that word.
bool RecipeSelectionRules::isChefRefused(const CompetitionRound& firstRound, const Chef& chef) {
    const auto& list = firstRound.get_chefRestrictions();
    return list && !list->empty() && list->front() != "any" && !firstRound.isAnAllowedChef(chef);
}

std::shared_ptr<Chef> RecipeSelectionRules::getStartingChef(const BattlerGroup& group,
                                                            const CompetitionRound& firstRound) {
    const auto& battlers = group.get_battlerArray();
    for (const auto& battler : battlers) {
        if (battler->get_chef() && firstRound.isAnAllowedChef(*battler->get_chef())) {
            return battler->get_chef();
        }
    }
    // With no allowed chef the first battler's chef is returned, which may be null; an empty group
    // gives null.
    return battlers.empty() ? nullptr : battlers.front()->get_chef();
}

// A negative result puts the first recipe ahead: powers 40 and 25 give -1, equal powers give 0.
int RecipeSelectionRules::recipeArraySorter(const Recipe& first, const Recipe& second) {
    if (first.get_basePower() > second.get_basePower()) {
        return -1;
    }
    return first.get_basePower() < second.get_basePower() ? 1 : 0;
}

// Theme hits come before the others whatever their power: hits of 20 and 35 with others of 50 and
// 90 give 35, 20, 90, 50. Equal powers keep their incoming order.
std::vector<std::shared_ptr<Recipe>> RecipeSelectionRules::sortRecipes(std::vector<std::shared_ptr<Recipe>> recipes,
                                                                       School& school, const ThemeList& themes) {
    std::vector<std::shared_ptr<Recipe>> hits;
    std::vector<std::shared_ptr<Recipe>> rest;
    for (auto& recipe : recipes) {
        (school.hasThemeHit(*recipe, themes) ? hits : rest).push_back(std::move(recipe));
    }
    const auto byBasePower = [](const auto& first, const auto& second) {
        return recipeArraySorter(*first, *second) < 0;
    };
    std::stable_sort(hits.begin(), hits.end(), byBasePower);
    std::stable_sort(rest.begin(), rest.end(), byBasePower);
    hits.insert(hits.end(), rest.begin(), rest.end());
    return hits;
}

// With 3 slots, 6 recipes show 4 cards and 2 recipes show 2, as far as kCardCount allows.
int RecipeSelectionRules::shownCardCount(const Chef& chef, int recipeCount) {
    // A card index up to the slot count shows, so a chef with more recipes than slots shows one extra.
    return std::clamp(std::min(recipeCount, chef.getRecipeSlotCount() + 1), 0, kCardCount);
}

// True when no visible card offers an unused recipe, which also holds when every chef is refused
// or has no recipes. A single unused one settles it as false.
bool RecipeSelectionRules::mustAllowUsedRecipes(const BattlerGroup& group, const CompetitionRound& firstRound,
                                                School& school, const ThemeList& themes) {
    for (const auto& battler : group.get_battlerArray()) {
        const auto& chef = battler->get_chef();
        if (!chef || isChefRefused(firstRound, *chef)) {
            continue;
        }
        // Only the first cards in display order show, so the order decides which recipes count.
        const auto recipes = sortRecipes(chef->getCurrentRecipes(), school, themes);
        const int shown = shownCardCount(*chef, static_cast<int>(recipes.size()));
        for (int i = 0; i < shown; ++i) {
            if (!battler->hasBeenSelectedBefore(*recipes[static_cast<std::size_t>(i)])) {
                return false;
            }
        }
    }
    return true;
}

// "Deep Blue Sea" becomes "Deep B.": words after the second are dropped. A single word stays
// whole, repeated spaces make no empty words, and a name of spaces alone gives an empty text.
std::string RecipeSelectionRules::abbreviateThemeName(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    if (words.empty()) {
        return {};
    }
    if (words.size() == 1) {
        return words.front();
    }
    // The initial is cut with the UTF-8 helper because taking the first byte would split a letter
    // such as É.
    return words[0] + " " + engine::utf8::cut(words[1], 0, 1) + ".";
}

} // namespace brazemire
