#pragma once

#include "brazemire/enums/RarityType.h"
#include "brazemire/enums/ResourceType.h"
#include "brazemire/enums/VirtualGoodType.h"
#include "brazemire/ui/list_window/ListWindowRow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class BlackMarketItem;
class Ingredient;
class Player;
class ResourceButton;

/// One offer of a black-market trader: the ingredient's picture, name and quantity, and a cash and a gem
/// price. The list hands it each tap; a tap on a price asks the player to confirm, and a bought offer is shown
/// in the confirmation pop-up. From the tap until the purchase has been settled the row reports itself busy,
/// so the list takes no other tap and does not close.
///
/// Cash is taken when the pop-up is closed, together with the goods. Gems are taken by the backend, so the
/// goods are added and saved as soon as it confirms, whatever happens to the screen afterwards.
class BlackMarketSelectionButton final : public ListWindowRow {
public:
    static constexpr const char* kBoxPicture = "ui/bgs/ui_map_boxsc_01";
    static constexpr double kBoxScaleX = 2;
    static constexpr double kBoxScaleY = 1.25;
    static constexpr const char* kFont = "fonts/roboto";
    static constexpr double kFontSize = 38;
    /// The picture fills this share of the box's unscaled height.
    static constexpr double kIconScale = 0.8;
    /// The price buttons are drawn smaller than elsewhere, so that two fit side by side in the row.
    static constexpr double kPriceScale = 0.8;
    /// Shares of the box's scaled width, from its centre: the picture and the name to the left, the prices
    /// to the right.
    static constexpr double kIconX = -0.39;
    static constexpr double kNameX = -0.31;
    static constexpr double kCashX = 0.05;
    static constexpr double kGemX = 0.32;
    /// The name's top below the top of the box's unscaled picture, and the quantity's top below that line.
    static constexpr double kNameTop = 20;
    static constexpr double kQuantityTop = 60;
    static constexpr double kLongNameWidth = 220;
    static constexpr double kLongNameWrap = 275;
    static constexpr double kLongNameScale = 0.8;
    static constexpr double kTallNameHeight = 50;
    static constexpr double kTallNameShift = 15;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr const char* kFallbackIconSheet = "recipes/recipes";
    static constexpr const char* kFallbackIcon = "default";

    using BusyCallback = std::function<void(bool busy)>;

    BlackMarketSelectionButton(std::shared_ptr<Player> player, std::shared_ptr<BlackMarketItem> blackMarketItem,
                               std::function<void()> toCallOnSuccessfullyBought);

    /// The list's report of whether a purchase is under way.
    void setBusyCallback(BusyCallback callback) { _onBusyChanged = std::move(callback); }

    /// Answers a tap at that view point: true when it lay on one of the row's prices.
    bool checkForClickedButton(double viewX, double viewY);
    bool answerTap(double viewX, double viewY) override { return checkForClickedButton(viewX, viewY); }
    void onCashButtonClicked();
    void onGemButtonClicked();
    /// Adds the offer to the player and saves; `pricePaid` is what it cost.
    void onPurchaseSuccessful(int pricePaid);
    void addIngredientToPlayer(const std::shared_ptr<Ingredient>& ingredient);

    /// The backend's good for an ingredient of that rarity; none for staples, which the backend does not sell.
    static std::optional<VirtualGoodType> virtualGoodFor(std::optional<RarityType> rarity);

    const std::shared_ptr<BlackMarketItem>& blackMarketItem() const { return _blackMarketItem; }
    const std::shared_ptr<Ingredient>& currentIngredient() const { return _currentIngredient; }
    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const override { return _backgroundSprite; }
    const std::shared_ptr<ResourceButton>& cashButton() const { return _cashButton; }
    const std::shared_ptr<ResourceButton>& gemButton() const { return _gemButton; }
    const std::shared_ptr<engine::TextSprite>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<engine::TextSprite>& quantityLabel() const { return _quantityLabel; }

protected:
    void onStart() override;

private:
    void setupBox();
    void setupIcon();
    void setupLabels();
    void setupPriceButtons();
    std::shared_ptr<engine::TextSprite> makeLabel(const std::string& text);
    void askToConfirm(ResourceType resource);
    void showItemGained(std::function<void()> onClosed);
    void onGemsPaid(int gemBalance);
    void setBusy(bool busy);
    void notify(const std::string& header, const std::string& body, std::function<void()> onClosed = {});
    std::weak_ptr<BlackMarketSelectionButton> weakSelf();

    std::shared_ptr<Player> _player;
    std::shared_ptr<BlackMarketItem> _blackMarketItem;
    std::shared_ptr<Ingredient> _currentIngredient;
    std::shared_ptr<engine::Texture> _iconTexture;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
    std::shared_ptr<engine::TextSprite> _nameLabel;
    std::shared_ptr<engine::TextSprite> _quantityLabel;
    std::shared_ptr<ResourceButton> _cashButton;
    std::shared_ptr<ResourceButton> _gemButton;
    std::function<void()> _toCallOnSuccessfullyBought;
    BusyCallback _onBusyChanged;
};

} // namespace brazemire
