#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire {

class Recipe;
class RecipeCardUI;

/// What the recipe cards of a screen report to: the screen's selection, which a card finds among its parents
/// by this kind and tells first which recipe was chosen, then which card was pressed.
class RecipeCardChooser : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 69;
    engine::ComponentKind kind() const final { return kKind; }

    virtual void setCurrentlySelectedRecipe(const std::shared_ptr<Recipe>& recipe) = 0;
    virtual void onRecipeCardClicked(RecipeCardUI& card) = 0;
};

} // namespace brazemire
