#pragma once

#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"

namespace brazemire {

/// One of the pot's five places: empty until an ingredient goes in, and a tap on it takes the ingredient out.
class PickedIngredientIcon final : public InventionIngredientIcon {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_invention_scene.PickedIngredientIcon";

    void setup(const IngredientID& ingredientID, std::shared_ptr<engine::Sprite> layerToAddTo = nullptr,
               const std::string& postfixString = "") override;
    /// Leaves the place empty and hidden.
    void empty();

protected:
    void onStart() override;
};

} // namespace brazemire
