/*
 * Keeps the player's ingredients as a list of shared slots matched by ingredient id. Adding looks
 * for an existing slot first, which is what keeps ids unique. Counts may sink to 0 or below, and
 * such slots stay until a clearing call drops them.
 */
#include "brazemire/objects/player/Inventory.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"

#include <algorithm>

namespace brazemire {

void Inventory::addIngredient(const std::shared_ptr<Ingredient>& ingredient, int quantity) {
    // The searches read the id through each slot's content, so a null ingredient must never get a
    // slot.
    if (!ingredient) {
        return;
    }
    if (auto slot = getIngredientSlot(*ingredient)) {
        // The slot keeps the ingredient object it was made with; only the count changes.
        slot->increaseQuantity(quantity);
        return;
    }
    _ingredientArray.push_back(std::make_shared<InventorySlot>(ingredient, quantity));
}

std::shared_ptr<InventorySlot> Inventory::getIngredientSlotByID(const std::string& ingredientID) const {
    for (const auto& slot : _ingredientArray) {
        if (slot->getSlotContent()->get_ingredientID().get_ingredientIDString() == ingredientID) {
            return slot;
        }
    }
    return nullptr;
}

std::shared_ptr<InventorySlot> Inventory::getIngredientSlot(const Ingredient& ingredient) const {
    return getIngredientSlotByID(ingredient.get_ingredientID().get_ingredientIDString());
}

// The caller gets a reference to the list itself, so a later add or clear changes it and can
// invalidate iterators of a running loop.
const std::vector<std::shared_ptr<InventorySlot>>& Inventory::getIngredientArray(bool clearZeros) {
    if (clearZeros) {
        clearZeroIngredients();
    }
    return _ingredientArray;
}

// A slot someone still holds lives on outside the list, and adding that ingredient again makes a
// new slot at the end.
void Inventory::clearZeroIngredients() {
    std::erase_if(_ingredientArray, [](const auto& slot) { return slot->getQuantity() <= 0; });
}

// The whole slot goes, whatever its count.
void Inventory::removeIngredient(const Ingredient& ingredient) {
    const std::string& id = ingredient.get_ingredientID().get_ingredientIDString();
    std::erase_if(_ingredientArray, [&](const auto& slot) {
        return slot->getSlotContent()->get_ingredientID().get_ingredientIDString() == id;
    });
}

} // namespace brazemire
