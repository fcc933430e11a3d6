/*
 * Runs one numbered place of an ingredient selector: a picture, the chosen amount over the amount
 * owned, and buttons that change it. The parts belong to the host scene's layout and are found by
 * names built from the place's position, so the position has to be set before the first lookup. A
 * tap and a held button lead to the same step, which keeps the amount within the stock, rewrites
 * the labels and tells the listeners.
 */
#include "brazemire/scenes/ingredient_inventory_scene/IngredientCountElement.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/ui/HoldDownButton.h"

#include <algorithm>

namespace brazemire {

void IngredientCountElement::setup(std::shared_ptr<Player> player, int positionIndex) {
    _player = std::move(player);
    _positionIndex = positionIndex;
}

void IngredientCountElement::onStart() {
    findParts();
}

std::shared_ptr<engine::SceneLayout> IngredientCountElement::hostLayout() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

// Positions count from 0 and the layout's names from 1: position 2 with "numerator_label_" gives
// "numerator_label_3".
std::string IngredientCountElement::objectName(const char* prefix) const {
    return prefix + std::to_string(_positionIndex + 1);
}

void IngredientCountElement::findParts() {
    if (_hasFoundParts) {
        return;
    }
    const auto layout = hostLayout();
    if (!layout) {
        return;
    }
    // Set only once a layout was found, so a call that came too early is made good by the next
    // setCurrentIngredient, show or hide. After that the lookup is not repeated, even for a part
    // that was missing.
    _hasFoundParts = true;
    _parts.ingredientSprite = layout->find<engine::ImageSprite>(objectName("ingredient_sprite_"));
    _parts.numeratorLabel = layout->find<engine::TextSprite>(objectName("numerator_label_"));
    _parts.denominatorLabel = layout->find<engine::TextSprite>(objectName("denominator_label_"));
    _parts.horizontalLine = layout->find<engine::Sprite>(objectName("horizontal_line_"));
}

// The buttons are looked up here and not in findParts, so a place gets working buttons only when
// this is called. A button missing from the layout is skipped.
void IngredientCountElement::setupIncreaseDecreaseButtons() {
    const auto layout = hostLayout();
    if (!layout) {
        gantrel::Debug::logError("An ingredient amount selector needs its host scene's layout for its buttons");
        return;
    }
    _parts.increaseButton = layout->find<engine::Sprite>(objectName("increase_button_"));
    _parts.decreaseButton = layout->find<engine::Sprite>(objectName("decrease_button_"));
    connectButton(_parts.increaseButton, &IngredientCountElement::stepUp);
    connectButton(_parts.decreaseButton, &IngredientCountElement::stepDown);
}

void IngredientCountElement::connectButton(const std::shared_ptr<engine::Sprite>& button,
                                           void (IngredientCountElement::*step)()) {
    if (!button || !button->entity()) {
        return;
    }
    button->signalPointerUp.connect(*this, [this, step](const engine::PointerEvent&) { (this->*step)(); });
    auto holder = button->entity();
    // A hold component already on the button is reused; adding another would leave two on the same
    // entity.
    auto hold = holder->getComponent<gantrel::HoldDownButton>();
    if (!hold) {
        hold = std::make_shared<gantrel::HoldDownButton>();
        holder->addComponent(hold);
    }
    hold->signalOnTriggered.connect(*this, [this, step] { (this->*step)(); });
}

void IngredientCountElement::setCurrentIngredient(const std::shared_ptr<Ingredient>& ingredient) {
    if (!ingredient) {
        return;
    }
    findParts();
    // Has to be stored before the picture and the labels are written, since both the icon and
    // getMaxAmount read it.
    _currentIngredient = ingredient;
    showIngredientPicture();
    if (_parts.numeratorLabel) {
        _parts.numeratorLabel->setText("0");
    }
    if (_parts.denominatorLabel) {
        _parts.denominatorLabel->setText(std::to_string(getMaxAmount()));
    }
}

void IngredientCountElement::showIngredientPicture() {
    engine::Entity* owner = entityPointer();
    if (!_parts.ingredientSprite || owner == nullptr) {
        return;
    }
    const auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    auto picture = assets ? _currentIngredient->getIconPathTexture(*assets) : nullptr;
    // Without a picture the sprite keeps the texture it had, and only the log tells of it.
    if (!picture) {
        gantrel::Debug::logError("No picture for the ingredient " +
                                 _currentIngredient->get_ingredientID().get_ingredientIDString());
        return;
    }
    _parts.ingredientSprite->setTexture(std::move(picture));
    _parts.ingredientSprite->centerAnchor();
    _parts.ingredientSprite->setScale(kIngredientScale);
}

// Puts the amount back to 0 but keeps the ingredient, so the owned amount is still shown.
// Listeners are not told.
void IngredientCountElement::clear() {
    _currentAmount = 0;
    updateQuantityLabel();
}

void IngredientCountElement::show() {
    findParts();
    setPartsVisible(true);
    _isHidden = false;
}

void IngredientCountElement::hide() {
    findParts();
    setPartsVisible(false);
    _isHidden = true;
}

void IngredientCountElement::setPartsVisible(bool visible) {
    const std::shared_ptr<engine::Sprite> parts[] = {_parts.ingredientSprite, _parts.numeratorLabel,
                                                     _parts.denominatorLabel, _parts.horizontalLine,
                                                     _parts.increaseButton,   _parts.decreaseButton};
    for (const auto& part : parts) {
        if (part) {
            part->setVisible(visible);
        }
    }
    // The buttons may not have been looked up yet when a host hides a place before wiring it.
    if (!_parts.increaseButton || !_parts.decreaseButton) {
        if (const auto layout = hostLayout()) {
            for (const char* prefix : {"increase_button_", "decrease_button_"}) {
                if (auto button = layout->find<engine::Sprite>(objectName(prefix))) {
                    button->setVisible(visible);
                }
            }
        }
    }
}

int IngredientCountElement::getMaxAmount() const {
    if (!_player || !_currentIngredient) {
        return 0;
    }
    // Read from the inventory on each call and not cached, so the limit follows the stock. An
    // ingredient without a slot counts as 0.
    const auto slot = _player->getInventory().getIngredientSlot(*_currentIngredient);
    return slot ? slot->getQuantity() : 0;
}

void IngredientCountElement::updateQuantityLabel() {
    if (_parts.numeratorLabel) {
        _parts.numeratorLabel->setText(std::to_string(_currentAmount));
    }
    if (_parts.denominatorLabel) {
        _parts.denominatorLabel->setText(std::to_string(getMaxAmount()));
    }
}

void IngredientCountElement::stepUp() {
    // With 3 owned and 3 chosen, min(4, 3) stays at 3. If the stock has since dropped to 1, min(4,
    // 1) brings the amount down to 1.
    _currentAmount = std::min(_currentAmount + 1, getMaxAmount());
    afterStep();
}

void IngredientCountElement::stepDown() {
    _currentAmount = std::max(_currentAmount - 1, 0);
    afterStep();
}

// The label is rewritten before the signal goes out, so listeners find the new amount already
// shown. Signal and sound also come when a limit held the amount where it was.
void IngredientCountElement::afterStep() {
    updateQuantityLabel();
    signalOnAmountChanged.emit();
    engine::Entity* owner = entityPointer();
    if (owner != nullptr) {
        if (const auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*owner)) {
            audio->playAudio(kStepSound);
        }
    }
}

} // namespace brazemire
