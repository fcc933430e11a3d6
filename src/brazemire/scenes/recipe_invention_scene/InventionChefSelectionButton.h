#pragma once

#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"

namespace brazemire {

/// A chef's tab of the invention screen: a chef with every recipe slot taken says so instead of being chosen.
class InventionChefSelectionButton final : public ChefSelectionButton {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_invention_scene.InventionChefSelectionButton";
    static constexpr const char* kFullTitle = "CANT INVENT!";
    static constexpr const char* kFullMessage =
        "This chef's recipe slots are full! You can increase the recipe limit!\n\n(1) Use Brain Booster "
        "Training!\n(2) Or forget old recipes!";

protected:
    void onButtonClicked(const engine::PointerEvent& event) override;
};

} // namespace brazemire
