#pragma once

#include "engine/PointerEvent.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
class SceneLayout;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class DropDownSelection;
}

namespace brazemire {

class InventionIngredientIcon;
class InventorySlot;

/// The player's ingredients nine at a time, in a paged grid with a category drop-down. It owns no layout: it
/// drives the places, quantity labels, arrows, box and drop-down that its host screen's layout places, so the
/// ingredient inventory and the recipe invention show the same grid. Taps and swipes land on the box behind
/// the places, which tells them apart and hands taps to the place under the pointer.
class InventorySection final : public engine::Sprite {
public:
    static constexpr int kPlaces = 9;
    /// Past this many pages the page search gives up and takes the first.
    static constexpr int kMaxPages = 100;
    /// The pictures are drawn at twice the design density, so the places show them at twice the listed share.
    static constexpr double kIconScale = 1.3;
    static constexpr double kRevealStepSeconds = 0.2;
    static constexpr double kRevealFadeSeconds = 0.15;
    static constexpr const char* kCategorySound = "audio/sfx/button_choose";
    static constexpr const char* kButtonSound = "audio/sfx/button_default";
    static constexpr const char* kAllCategoryName = "All";

    /// The last page a list of `count` slots fills, from 0.
    static int lastPageFor(std::size_t count);

    /// Takes the slots holding more than 0, or every slot with `keepEmptySlots`, and keeps the page within the
    /// new list.
    void setCurrentIngredientList(const std::vector<std::shared_ptr<InventorySlot>>& slots,
                                  bool keepEmptySlots = false);
    /// Redraws the nine places from the page; the deferred reveal brings them in one after another.
    void updateIngredientIcons(bool deferredReveal = false);
    void updateQuantityLabels();
    void updateNavigationIndex();
    void goToNextPage();
    void goToPreviousPage();

    int getNavigationIndex() const { return _navigationIndex; }
    const std::vector<std::shared_ptr<InventorySlot>>& getCurrentIngredientList() const {
        return _currentIngredientList;
    }
    const std::array<std::shared_ptr<InventionIngredientIcon>, kPlaces>& getIngredientIcons() const {
        return _ingredientIconList;
    }

    /// The shown name of the category the player picked ("Herbs And Spices").
    engine::Signal<const std::string&> signalOnSelectedCategory;
    engine::Signal<const std::shared_ptr<InventorySlot>&> signalOnIconClicked;
    engine::Signal<const std::shared_ptr<InventorySlot>&> signalOnIconPressed;

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::shared_ptr<engine::SceneLayout> hostLayout() const;
    void setupIcons(engine::SceneLayout& layout);
    void setupDropDown(engine::SceneLayout& layout);
    void setupArrows(engine::SceneLayout& layout);
    void setupBox(engine::SceneLayout& layout);

    void onSelectedCategory(const std::string& name);
    void onDropDownOpened();
    void onIconClicked(const std::shared_ptr<InventorySlot>& slot);
    void onIconPressed(const std::shared_ptr<InventorySlot>& slot);
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);
    void onIngredientBoxPressed(const engine::PointerEvent& event);
    void onNextButtonClicked();
    void onPreviousButtonClicked();

    void emptyPlace(int place);
    void fillPlace(int place, const std::shared_ptr<InventorySlot>& slot, bool fadeIn);
    void cancelReveals();
    void playSound(const char* path);

    std::vector<std::shared_ptr<InventorySlot>> _currentIngredientList;
    int _navigationIndex = 0;
    std::array<std::shared_ptr<InventionIngredientIcon>, kPlaces> _ingredientIconList;
    std::array<std::shared_ptr<engine::TextSprite>, kPlaces> _quantityLabels;
    std::vector<std::shared_ptr<engine::ScriptRunner>> _fadeInAnimationScripts;
    std::shared_ptr<gantrel::DropDownSelection> _dropDownSelection;
    std::shared_ptr<engine::Sprite> _tooltipLayer;
    std::optional<engine::PointerEvent> _lastRelease;
    /// The list always opens as rows here, never as the device's picker.
    bool _usePicker = false;
};

} // namespace brazemire
