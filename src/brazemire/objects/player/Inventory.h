#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Ingredient;
class InventorySlot;

/// The player's ingredients: one slot per ingredient id, in the order they first arrived.
class Inventory {
public:
    /// Adds to the slot of that ingredient's id, or appends a new slot (also of 0 or less).
    void addIngredient(const std::shared_ptr<Ingredient>& ingredient, int quantity = 1);
    std::shared_ptr<InventorySlot> getIngredientSlotByID(const std::string& ingredientID) const;
    std::shared_ptr<InventorySlot> getIngredientSlot(const Ingredient& ingredient) const;
    /// The live slots, first without the empty ones unless asked to keep them.
    const std::vector<std::shared_ptr<InventorySlot>>& getIngredientArray(bool clearZeros = true);
    /// Drops every slot at 0 or below; the others keep their order.
    void clearZeroIngredients();
    void removeIngredient(const Ingredient& ingredient);

private:
    std::vector<std::shared_ptr<InventorySlot>> _ingredientArray;
};

} // namespace brazemire
