/*
 * Keeps a battler's chosen recipe and its history, and turns the choice into a dish. A new choice
 * goes through setSelectedRecipe, which feeds the history that hasBeenSelectedBefore searches.
 */
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"

#include "brazemire/computations/DishComputations.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"

#include <algorithm>

namespace brazemire {

std::shared_ptr<Dish> Battler::turnSelectedRecipeToDish(const RulesContext& context, bool skipTraits) const {
    if (!_selectedRecipe || !_chef || !_currentCompetition) {
        return nullptr;
    }
    // The school may be null and is passed as a plain pointer, while chef, round and recipe are
    // dereferenced and so are checked first.
    const int power = DishComputations::computeAdjustedPowerValue(_school.get(), *_chef, *_currentCompetition,
                                                                  *_selectedRecipe, context, skipTraits);
    return std::make_shared<Dish>(_selectedRecipe->get_recipeID(), _selectedRecipe->get_recipeName(),
                                  _selectedRecipe->getIconPath(), power);
}

void Battler::setSelectedRecipe(std::shared_ptr<Recipe> recipe) {
    _selectedRecipe = recipe;
    // A null recipe clears the current choice but leaves the history as it was, since null is not
    // added there. That is why hasBeenSelectedBefore can dereference each entry.
    addToSelectedRecipes(std::move(recipe));
}

void Battler::addToSelectedRecipes(std::shared_ptr<Recipe> recipe) {
    if (recipe) {
        _selectedRecipesArray.push_back(std::move(recipe));
    }
}

bool Battler::hasBeenSelectedBefore(const Recipe& recipe) const {
    const std::string& id = recipe.get_recipeID().get_recipeIDString();
    return std::any_of(_selectedRecipesArray.begin(), _selectedRecipesArray.end(),
                       [&](const auto& chosen) { return chosen->get_recipeID().get_recipeIDString() == id; });
}

} // namespace brazemire
