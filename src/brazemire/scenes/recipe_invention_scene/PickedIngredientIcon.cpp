/*
 * Shows and hides one place of the pot: it starts hidden but able to take taps, setup fills it and
 * brings it into view, and empty drops its slot and hides it again.
 */
#include "brazemire/scenes/recipe_invention_scene/PickedIngredientIcon.h"

#include "engine/ImageSprite.h"

namespace brazemire {

void PickedIngredientIcon::onStart() {
    InventionIngredientIcon::onStart();
    if (auto image = picture()) {
        // Unlike the grid's places, the pot's take their own taps.
        image->setPointerEnabled(true);
        image->setVisible(false);
    }
}

void PickedIngredientIcon::setup(const IngredientID& ingredientID, std::shared_ptr<engine::Sprite> layerToAddTo,
                                 const std::string& postfixString) {
    InventionIngredientIcon::setup(ingredientID, std::move(layerToAddTo), postfixString);
    if (auto image = picture()) {
        image->setVisible(true);
    }
}

void PickedIngredientIcon::empty() {
    // The slot is dropped even when there is no picture to hide.
    assignInventorySlot(nullptr);
    if (auto image = picture()) {
        image->setVisible(false);
    }
}

} // namespace brazemire
