#pragma once

#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardChooser.h"

#include <functional>
#include <memory>

namespace brazemire {

class BattleManager;
class Chef;
class Recipe;
class RecipeCardUI;
class RecipeSelectionScene;

/// The selection of the recipe selection: the card pressed last, the recipe the use button would hand back,
/// and the one call back to the arena with the chosen recipe.
class RecipeSelectionManager final : public RecipeCardChooser {
public:
    using RecipeChosen = std::function<void(const std::shared_ptr<Recipe>&)>;

    RecipeSelectionManager(std::weak_ptr<RecipeSelectionScene> scene, std::weak_ptr<BattleManager> battleManager,
                           RecipeChosen toCallOnSelectedRecipe);

    void setCurrentlySelectedRecipe(const std::shared_ptr<Recipe>& recipe) override;
    void onRecipeCardClicked(RecipeCardUI& card) override;
    /// The strip back at its start, no card to hand back, and `chef` the one shown.
    void onSwitchedChefs(const std::shared_ptr<Chef>& chef);
    void updateUseButtonStatus();
    /// Hands the recipe back once and closes the scene.
    void onContinueButtonClicked();

    const std::shared_ptr<Recipe>& getCurrentlySelectedRecipe() const { return _currentlySelectedRecipe; }
    bool hasHandedBack() const { return !_toCallOnSelectedRecipe; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::weak_ptr<RecipeSelectionScene> _recipeSelectionScene;
    std::weak_ptr<BattleManager> _battleManager;
    RecipeChosen _toCallOnSelectedRecipe;
    std::weak_ptr<RecipeCardUI> _selectedCard;
    std::shared_ptr<Recipe> _currentlySelectedRecipe;
    std::shared_ptr<Chef> _currentSelectedChef;
};

} // namespace brazemire
