#pragma once

#include "brazemire/enums/VirtualGoodType.h"
#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Chef;
class Ingredient;
class IngredientRecords;
class StoreItem;

/// What the item store decides without drawing anything: which backend good an item is, what its purchase
/// sends and says, whether it can be afforded, what its card's button reads and what an ingredient pack holds.
class StoreRules final {
public:
    /// Cards in a pack, and how many draws a short pool gets before the pack is handed over as it is.
    static constexpr int kPackSize = 3;
    static constexpr int kMaxPackDraws = 1000;

    /// The backend good of an item, or none for an item that cannot be bought.
    static std::optional<VirtualGoodType> determineVirtualGoodType(const StoreItem& item);
    /// The detail the purchase sends: the gems of a pack, the skin or chef id, or null.
    static engine::Json getVirtualGoodDetail(VirtualGoodType type, const StoreItem& item);
    /// A gem pack is always affordable (it is paid with money); anything else when its whole price is at most
    /// the gems held.
    static bool determineIfCanPurchase(const StoreItem& item, int gems);
    /// The price as the question and the card name it: the app store's text or "0.99 USD" for a pack, "30 gems"
    /// (or with `withUnit` false "30") for the rest.
    static std::string priceText(const StoreItem& item, bool withUnit = true);
    /// The gems a purchase takes, a pack's price being money: the price cut to a whole number.
    static int wholeCost(const StoreItem& item);

    /// The notice after a purchase; none for an ingredient pack, which is revealed instead.
    static std::optional<std::string> successText(const StoreItem& item, int chefSlotsAfter,
                                                  const std::shared_ptr<Chef>& chef);

    /// Three different ingredients for the pack of that id, shuffled; fewer only when the pools run short.
    static std::vector<std::shared_ptr<Ingredient>>
    drawPack(const std::string& itemID, const IngredientRecords& ingredients, engine::Random& chance);

    /// What a card's button does when tapped.
    enum class CardAction { Purchase, Equip, ShowLocked, None };

    struct CardButton {
        std::string label;
        bool enabled = true;
        CardAction action = CardAction::Purchase;
    };

    /// What the store knows of the player when it draws a card.
    struct CardState {
        int chefSlots = 0;
        int maxChefSlots = 0;
        bool adsDisabled = false;
        bool chefUnlocked = false;
        /// The chef has a record and none of its home cities is open or about to open.
        bool chefLocked = false;
        bool skinOwned = false;
        bool skinWorn = false;
    };

    static CardButton cardButtonFor(const StoreItem& item, const CardState& state);
};

} // namespace brazemire
