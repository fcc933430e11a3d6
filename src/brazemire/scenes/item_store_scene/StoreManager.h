#pragma once

#include "brazemire/enums/VirtualGoodType.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::pallimo::creator {
class ButtonWithText;
}

namespace brazemire {

class CardSelectionButton;
class FadedBackground;
class Ingredient;
class ItemStoreScene;
class Player;
class StoreItem;

/// What happens after a buy button of the item store is tapped: an owned costume is put on; anything else is
/// confirmed, paid (with money first for a gem pack), bought from the backend and given to the player, who
/// is then told, or for an ingredient pack shown the three cards. From "YES" until the flow has ended the
/// store takes no input, and a good is given and saved the moment the backend grants it, so nothing paid is
/// lost to a closed screen. It lives on a child of the store's entity for one visit.
class StoreManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 60;
    engine::ComponentKind kind() const override { return kKind; }

    using Completion = std::function<void()>;

    static constexpr double kCoverSeconds = 0.1;
    static constexpr double kCoverAlpha = 0.5;
    static constexpr double kStepSeconds = 0.25;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kCardDealDelaySeconds = 0.5;
    static constexpr double kCardMoveSeconds = 1.5;
    static constexpr double kCardGap = 10;

    StoreManager(std::weak_ptr<ItemStoreScene> itemStoreScene, std::shared_ptr<Player> player);

    /// Equips an owned costume, else starts a purchase; `toCallOnSuccessful` runs once the item is the
    /// player's (or worn), never after a refusal or failure. A tap while a purchase is under way does nothing.
    void handleItemClicked(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    /// Every item bought during this visit, in the order bought.
    const std::vector<std::shared_ptr<StoreItem>>& getBoughtStoreItems() const { return _boughtStoreItems; }
    /// From the confirmation's "YES" until the flow has ended.
    bool isPurchaseUnderWay() const { return _isPurchaseUnderWay; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupFadedBackgound();
    void setupContinueButton();
    void settlePendingPacks();
    void handleItemEquipping(const std::shared_ptr<StoreItem>& item, const Completion& toCallOnSuccessful);
    void handleItemPurchase(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    void onConfirmed(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    void continueToPurchase(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    void purchaseFromBackend(const std::shared_ptr<StoreItem>& item, VirtualGoodType type,
                             const engine::Json& pendingPack, Completion toCallOnSuccessful);
    void onBackendAnswered(const std::shared_ptr<StoreItem>& item, bool bought, bool packKeptPending,
                           Completion toCallOnSuccessful);
    void showPaidNotice(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    void showSuccessNotification(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful);
    void startReveal(const Completion& toCallOnSuccessful);
    void onCardButtonClicked(Completion toCallOnSuccessful);
    void onClickedContinue();
    void finish(const Completion& toCallOnSuccessful);
    void fail(const std::string& header, const std::string& text, const std::string& button = "OK");
    void showCover();
    void hideCover();
    void log(const std::string& line) const;
    std::weak_ptr<StoreManager> weakSelf();

    /// Applies a granted good to the player and saves at once; owned by nothing, so a closed store cannot stop
    /// it. `alreadyGranted` says the backend had granted the paid pack before. Returns the ingredients a pack
    /// gave.
    static std::vector<std::shared_ptr<Ingredient>> handlePurchaseResult(engine::Entity& anyEntity, Player& player,
                                                                         const StoreItem& item, VirtualGoodType type,
                                                                         int gemBalance, bool alreadyGranted,
                                                                         const engine::Json& pendingPack);

    std::weak_ptr<ItemStoreScene> _itemStoreScene;
    std::shared_ptr<Player> _player;
    std::vector<std::shared_ptr<StoreItem>> _boughtStoreItems;
    std::shared_ptr<FadedBackground> _fadedBackground;
    std::shared_ptr<pallimo::creator::ButtonWithText> _continueButton;
    std::vector<std::shared_ptr<CardSelectionButton>> _ingredientCardUIs;
    std::vector<std::shared_ptr<Ingredient>> _revealedIngredients;
    int _cardClickedCount = 0;
    bool _isPurchaseUnderWay = false;
};

} // namespace brazemire
