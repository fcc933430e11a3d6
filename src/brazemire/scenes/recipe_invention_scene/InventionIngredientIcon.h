#pragma once

#include "brazemire/ui/ingredient/IngredientIcon.h"

#include <functional>
#include <memory>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class InventorySlot;

/// One place of the ingredient grid, bound to an inventory slot, with the quantity text beside it. The grid
/// hands it taps and presses that landed on the box behind it: the place answers whether the pointer lies on
/// its picture and, when it does, acts (a disabled place answers yes and does nothing, so the tap goes no
/// further).
class InventionIngredientIcon : public IngredientIcon {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_invention_scene.InventionIngredientIcon";

    using SlotCallback = std::function<void(const std::shared_ptr<InventorySlot>&)>;

    void setupToCallOnClicked(SlotCallback onClicked, SlotCallback onPressed = nullptr);
    void assignInventorySlot(std::shared_ptr<InventorySlot> slot) { _inventorySlot = std::move(slot); }
    void assignLabel(std::shared_ptr<engine::TextSprite> label) { _label = std::move(label); }
    /// The label shows the slot's quantity.
    void updateLabel();
    void enable() { _isDisabled = false; }
    void disable() { _isDisabled = true; }
    bool isDisabled() const { return _isDisabled; }
    const std::shared_ptr<InventorySlot>& getInventorySlot() const { return _inventorySlot; }
    const std::shared_ptr<engine::TextSprite>& label() const { return _label; }

    /// Whether the point of the view lies on the picture; if so, the press or the tap is this place's.
    bool checkForPress(double viewX, double viewY);
    bool checkForClick(double viewX, double viewY);
    /// The picture the layout placed, or null.
    std::shared_ptr<engine::ImageSprite> picture() const;

protected:
    void onStart() override;
    void onPressed();
    void onClicked(const engine::PointerEvent& event) override;

private:
    std::shared_ptr<InventorySlot> _inventorySlot;
    std::shared_ptr<engine::TextSprite> _label;
    SlotCallback _toCallOnClicked;
    SlotCallback _toCallOnPressed;
    bool _isDisabled = false;
};

} // namespace brazemire
