#pragma once

#include <memory>
#include <utility>

namespace brazemire {

class Ingredient;

/// One ingredient of the inventory with how many the player has; the count may dip to 0 or below for a while.
class InventorySlot {
public:
    explicit InventorySlot(std::shared_ptr<Ingredient> content, int quantity = 0)
        : _slotContent(std::move(content)), _quantity(quantity) {}

    const std::shared_ptr<Ingredient>& getSlotContent() const { return _slotContent; }
    int getQuantity() const { return _quantity; }
    void setQuantity(int quantity) { _quantity = quantity; }
    void increaseQuantity(int amount = 1) { _quantity += amount; }
    void decreaseQuantity(int amount = 1) { _quantity -= amount; }

private:
    std::shared_ptr<Ingredient> _slotContent;
    int _quantity;
};

} // namespace brazemire
