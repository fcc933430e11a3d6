#pragma once

#include <memory>
#include <vector>

namespace brazemire {

class Chef;
class CompetitionRound;
class Dish;
class Recipe;
class School;
struct RulesContext;

/// One chef on one side of a battle: the recipe chosen for the round and every recipe chosen for it in this
/// battle. The player's battlers last the whole battle and keep the round they were made in.
class Battler {
public:
    Battler(std::shared_ptr<School> school, std::shared_ptr<Chef> chef,
            std::shared_ptr<CompetitionRound> currentCompetition)
        : _school(std::move(school)), _chef(std::move(chef)), _currentCompetition(std::move(currentCompetition)) {}
    virtual ~Battler() = default;

    /// The dish of the selected recipe at the power this chef gives it; null before a recipe is chosen.
    std::shared_ptr<Dish> turnSelectedRecipeToDish(const RulesContext& context, bool skipTraits = false) const;
    /// The recipe cooks this round and joins the history.
    void setSelectedRecipe(std::shared_ptr<Recipe> recipe);
    void addToSelectedRecipes(std::shared_ptr<Recipe> recipe);
    /// Whether a recipe of that id was chosen earlier in this battle, whatever object it was.
    bool hasBeenSelectedBefore(const Recipe& recipe) const;

    /// Until a new choice it is the previous round's recipe.
    const std::shared_ptr<Recipe>& get_selectedRecipe() const { return _selectedRecipe; }
    const std::vector<std::shared_ptr<Recipe>>& get_selectedRecipesArray() const { return _selectedRecipesArray; }
    const std::shared_ptr<Chef>& get_chef() const { return _chef; }

protected:
    std::shared_ptr<School> _school;
    std::shared_ptr<Chef> _chef;
    std::shared_ptr<CompetitionRound> _currentCompetition;
    std::shared_ptr<Recipe> _selectedRecipe;
    std::vector<std::shared_ptr<Recipe>> _selectedRecipesArray;
};

} // namespace brazemire
