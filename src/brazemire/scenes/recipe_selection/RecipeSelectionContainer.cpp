/*
 * Gathers the layout's recipe cards under one draggable sprite on start, after noting that
 * sprite's x, which resetPosition later restores.
 */
#include "brazemire/scenes/recipe_selection/RecipeSelectionContainer.h"

#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "pallimo/utils/CreatorUtils.h"

namespace brazemire {

void RecipeSelectionContainer::onStart() {
    pallimo::DraggableArea::onStart();
    if (engine::Entity* entity = entityPointer(); entity != nullptr && entity->sprite() != nullptr) {
        _startingXPosition = entity->sprite()->x;
    }
    addRecipeCards();
}

void RecipeSelectionContainer::addRecipeCards() {
    engine::Entity* entity = entityPointer();
    auto layout = entity ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    // Cards under the strip move with every drag of it.
    for (const auto& card : layout->findAll<RecipeCardUI>()) {
        if (engine::Entity* cardEntity = card->entityPointer(); cardEntity && cardEntity->sprite()) {
            // Changing the parent alone would shift a card by the strip's own offset, so its place
            // on screen is kept.
            pallimo::CreatorUtils::addButMaintainGlobalPosition(*cardEntity->sprite(), *entity);
        }
    }
}

void RecipeSelectionContainer::resetPosition() {
    if (engine::Entity* entity = entityPointer(); entity != nullptr && entity->sprite() != nullptr) {
        entity->sprite()->x = _startingXPosition;
    }
    // Both positions go back together; resetting only the sprite would leave the rectangle at the
    // dragged x.
    _draggableRectangle.x = _startingXPosition;
}

} // namespace brazemire
