#pragma once

#include "brazemire/enums/RarityType.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::pallimo::creator {
class ButtonWithText;
}

namespace brazemire {

class Ingredient;
class IngredientCountElement;
class InventorySection;
class InventorySlot;
class Player;

/// The home base's ingredient store: the player's ingredients nine at a time, filtered by category, and a
/// details panel for the last one tapped, where an amount of it is sold for cash at a price per unit set by
/// its rarity. A sale pays, takes the units and saves at once, then says so.
class IngredientInventoryScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    /// One showing in four of the apricot calls it so.
    static constexpr double kRisingApricotChance = 0.25;
    static constexpr const char* kApricotID = "apricot";
    static constexpr const char* kRisingApricotName = "RISING APRICOT!";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    /// A longer name is drawn smaller, to stay inside the details panel.
    static constexpr double kNameWidth = 380;

    /// Asks the player's choice for a notice and calls back once it has closed; by default the game's box.
    using ShowNotice =
        std::function<void(const std::string& header, const std::string& body, std::function<void()> onClosed)>;

    explicit IngredientInventoryScene(std::shared_ptr<Player> player, ShowNotice showNotice = {});

    std::string className() const override { return "IngredientInventoryScene"; }

    /// The price of one unit of that rarity from the tuning table; 0 for none.
    static int unitPriceFor(std::optional<RarityType> rarity, engine::Entity& anyEntity);

    /// The inventory's slots of a category id ("all" for every one), in inventory order.
    std::vector<std::shared_ptr<InventorySlot>> fetchIngredientList(const std::string& category) const;
    void updateDetailsSection(const std::shared_ptr<InventorySlot>& slot);
    void updateSellSection();
    void updateInventorySection();
    void onSellButtonClicked();
    void onSelectedCategory(const std::string& name);
    void onIconClicked(const std::shared_ptr<InventorySlot>& slot);
    void onCloseButtonClicked();

    const std::string& currentCategory() const { return _currentCategory; }
    const std::shared_ptr<Ingredient>& currentIngredient() const { return _currentIngredient; }
    const std::shared_ptr<InventorySection>& inventorySection() const { return _inventorySection; }
    const std::shared_ptr<IngredientCountElement>& ingredientCountElement() const { return _ingredientCountElement; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupDimmer();
    void setupCloseButton();
    void setupInventorySection();
    void setupCountElement();
    void setupSellButton();
    engine::Sprite* layerSprite(const char* name) const;
    std::string shownNameOf(const Ingredient& ingredient) const;
    void onSoldNoticeClosed();
    void centreAmountLabels();
    void showNotice(const std::string& header, const std::string& body, std::function<void()> onClosed);

    std::shared_ptr<Player> _player;
    ShowNotice _showNotice;
    std::string _currentCategory;
    std::vector<std::shared_ptr<InventorySlot>> _currentIngredientList;
    std::shared_ptr<Ingredient> _currentIngredient;
    int _currentCashAmount = 0;
    std::shared_ptr<InventorySection> _inventorySection;
    std::shared_ptr<IngredientCountElement> _ingredientCountElement;
    std::shared_ptr<engine::TextSprite> _ingredientNameLabel;
    std::shared_ptr<engine::TextSprite> _ingredientDescriptionLabel;
    std::shared_ptr<engine::TextSprite> _cashAmountLabel;
    std::shared_ptr<pallimo::creator::ButtonWithText> _sellButton;
    engine::Connection _backButtonSC;
    /// From a sale until its notice has closed: the notice's back must not also close the store, nor a second
    /// tap sell the same amount again.
    bool _isShowingSoldNotice = false;
    bool _closed = false;
};

} // namespace brazemire
