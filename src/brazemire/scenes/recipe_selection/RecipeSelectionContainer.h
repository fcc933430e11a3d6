#pragma once

#include "pallimo/utils/DraggableArea.h"

namespace brazemire {

/// The strip of recipe cards that the player drags sideways; a chef switch puts it back where it began.
class RecipeSelectionContainer final : public pallimo::DraggableArea {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_selection.RecipeSelectionContainer";

    void resetPosition();

protected:
    void onStart() override;

private:
    void addRecipeCards();

    double _startingXPosition = 0;
};

} // namespace brazemire
