#pragma once

#include "brazemire/objects/competition/CompetitionTheme.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Battler;
class BattlerGroup;
class Chef;
class CompetitionRound;
class Recipe;
class School;

/// The choices of the recipe selection, free of drawing: which chefs may cook, who is shown first, the order
/// of a chef's cards, which of them can be picked, and how a theme's name is shortened.
class RecipeSelectionRules {
public:
    static constexpr int kCardCount = 20;

    /// Whether the competition's first round keeps this chef out of the kitchen: only a list whose first
    /// entry is not "any" refuses anyone.
    static bool isChefRefused(const CompetitionRound& firstRound, const Chef& chef);
    /// The chef of the first battler the first round admits, else the first battler's chef.
    static std::shared_ptr<Chef> getStartingChef(const BattlerGroup& group, const CompetitionRound& firstRound);
    /// Recipes with a counted theme hit first, then the rest, each group by base power, greatest first.
    static std::vector<std::shared_ptr<Recipe>> sortRecipes(std::vector<std::shared_ptr<Recipe>> recipes,
                                                            School& school, const ThemeList& themes);
    /// -1 when the first one's base power is greater, 1 when it is smaller, 0 when equal.
    static int recipeArraySorter(const Recipe& first, const Recipe& second);
    /// How many of the chef's cards show: one more than the recipe slots, never more than the cards there are.
    static int shownCardCount(const Chef& chef, int recipeCount);
    /// Whether cards already cooked in this battle must be offered again, since no chef who may cook has a
    /// card left otherwise. Without this, a round could offer nothing and the screen has no other way out.
    static bool mustAllowUsedRecipes(const BattlerGroup& group, const CompetitionRound& firstRound, School& school,
                                     const ThemeList& themes);
    /// A theme's name as the list shows it: the first word, and the second word's initial with a full stop.
    static std::string abbreviateThemeName(const std::string& name);
};

} // namespace brazemire
