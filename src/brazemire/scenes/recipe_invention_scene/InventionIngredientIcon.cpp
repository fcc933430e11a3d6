/*
 * Lets a grid place react to pointer input that something else received. Its picture takes no
 * input itself; checkForPress and checkForClick test a point against the visible picture and, on a
 * hit, run onPressed or onClicked. Those pass the bound slot to the stored callbacks unless the
 * place is disabled.
 */
#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"

#include "brazemire/objects/player/InventorySlot.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"

#include <string>

namespace brazemire {

void InventionIngredientIcon::onStart() {
    IngredientIcon::onStart();
    // Presses go through to the box behind the grid, whose swiper tells taps from swipes and asks the places.
    if (auto image = picture()) {
        image->setPointerEnabled(false);
    }
}

std::shared_ptr<engine::ImageSprite> InventionIngredientIcon::picture() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromChildren<engine::ImageSprite>() : nullptr;
}

void InventionIngredientIcon::setupToCallOnClicked(SlotCallback onClicked, SlotCallback onPressed) {
    _toCallOnClicked = std::move(onClicked);
    _toCallOnPressed = std::move(onPressed);
}

// Does nothing until both the label and the slot have been assigned, so the two may come in either
// order.
void InventionIngredientIcon::updateLabel() {
    if (_label && _inventorySlot) {
        _label->setText(std::to_string(_inventorySlot->getQuantity()));
    }
}

void InventionIngredientIcon::onPressed() {
    if (!_isDisabled && _toCallOnPressed) {
        _toCallOnPressed(_inventorySlot);
    }
}

void InventionIngredientIcon::onClicked(const engine::PointerEvent& event) {
    if (_isDisabled) {
        return;
    }
    IngredientIcon::onClicked(event);
    if (_toCallOnClicked) {
        _toCallOnClicked(_inventorySlot);
    }
    // Comes after the callback, which may have changed the slot's quantity.
    updateLabel();
}

bool InventionIngredientIcon::checkForPress(double viewX, double viewY) {
    const auto image = picture();
    if (!image || !image->isVisible() || !image->hitTest(viewX, viewY)) {
        return false;
    }
    onPressed();
    return true;
}

bool InventionIngredientIcon::checkForClick(double viewX, double viewY) {
    const auto image = picture();
    if (!image || !image->isVisible() || !image->hitTest(viewX, viewY)) {
        return false;
    }
    // The tap was caught elsewhere, so a release event is built here for onClicked; only its phase
    // and position are filled in.
    engine::PointerEvent event;
    event.phase = engine::PointerEvent::Phase::Up;
    event.viewX = viewX;
    event.viewY = viewY;
    onClicked(event);
    return true;
}

} // namespace brazemire
