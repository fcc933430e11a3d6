/*
 * Works out, without keeping state between calls, what a store item is, what it costs, what its
 * card offers, what is said after buying it and what an ingredient pack contains. The item's
 * category decides first and its ID second, so an ID counts only inside its own category.
 * determineVirtualGoodType picks the type that getVirtualGoodDetail then takes together with the
 * same item, so the two have to agree on it. Gem packs are priced in money and everything else in
 * gems, a split that both the affordability check and the price text follow.
 */
#include "brazemire/scenes/item_store_scene/StoreRules.h"

#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/enums/RarityType.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "gantrel/utils/Random.h"
#include "gantrel/utils/StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace brazemire {

namespace {

// The keys must equal the item IDs exactly, because lookUp compares whole strings; an ID missing
// here yields no type.
const std::array<std::pair<std::string_view, VirtualGoodType>, 5> kGemPacks{{
    {"gems_10", VirtualGoodType::GEMS_10},
    {"gems_50", VirtualGoodType::GEMS_50},
    {"gems_100", VirtualGoodType::GEMS_100},
    {"gems_500", VirtualGoodType::GEMS_500},
    {"gems_999", VirtualGoodType::GEMS_999},
}};

const std::array<std::pair<std::string_view, VirtualGoodType>, 3> kIngredientPacks{{
    {"ingredient_pack_diamond", VirtualGoodType::INGREDIENT_PACK_DIAMOND},
    {"ingredient_pack_gold", VirtualGoodType::INGREDIENT_PACK_GOLD},
    {"ingredient_pack_silver", VirtualGoodType::INGREDIENT_PACK_SILVER},
}};

template <std::size_t N>
std::optional<VirtualGoodType> lookUp(const std::array<std::pair<std::string_view, VirtualGoodType>, N>& table,
                                      const std::string& id) {
    for (const auto& [key, type] : table) {
        if (key == id) {
            return type;
        }
    }
    return std::nullopt;
}

// Takes the first list by value, so appending to it leaves the caller's list unchanged.
std::vector<std::shared_ptr<Ingredient>> joined(std::vector<std::shared_ptr<Ingredient>> first,
                                                const std::vector<std::shared_ptr<Ingredient>>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Compares ID strings rather than pointers, so two separate objects for the same ingredient count
// as a duplicate.
bool holds(const std::vector<std::shared_ptr<Ingredient>>& pack, const Ingredient& ingredient) {
    return std::any_of(pack.begin(), pack.end(), [&](const std::shared_ptr<Ingredient>& held) {
        return held->get_ingredientID().get_ingredientIDString() ==
               ingredient.get_ingredientID().get_ingredientIDString();
    });
}

} // namespace

// An empty result means the ID is not known in its category. Chefs and skins are typed by category
// alone; which chef or skin is meant travels separately, through getVirtualGoodDetail.
std::optional<VirtualGoodType> StoreRules::determineVirtualGoodType(const StoreItem& item) {
    switch (item.getCategory()) {
    case ItemStoreCategory::GEMS:
        return lookUp(kGemPacks, item.getID());
    case ItemStoreCategory::FEATURES:
        if (item.getID() == "chef_slot") {
            return VirtualGoodType::CHEF_SLOT;
        }
        if (item.getID() == "disable_ads") {
            return VirtualGoodType::DISABLE_ADS;
        }
        return std::nullopt;
    case ItemStoreCategory::CHEFS:
        return VirtualGoodType::CHEF_UNLOCK;
    case ItemStoreCategory::SKINS:
        return VirtualGoodType::CHEF_SKIN;
    case ItemStoreCategory::INGREDIENTS:
        return lookUp(kIngredientPacks, item.getID());
    }
    return std::nullopt;
}

// The JSON kind depends on the good: an integer gem amount for a gem pack, the skin or chef ID for
// those goods, and null for the rest. A gem item that is not a GemsStoreItem gives 0.
engine::Json StoreRules::getVirtualGoodDetail(VirtualGoodType type, const StoreItem& item) {
    if (item.getCategory() == ItemStoreCategory::GEMS) {
        const auto* pack = dynamic_cast<const GemsStoreItem*>(&item);
        return engine::Json(static_cast<std::int64_t>(pack != nullptr ? pack->getGemReceived() : 0));
    }
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(&item);
    if (type == VirtualGoodType::CHEF_SKIN && chefItem != nullptr) {
        return engine::Json(chefItem->getSkinID());
    }
    if (type == VirtualGoodType::CHEF_UNLOCK && chefItem != nullptr) {
        return engine::Json(chefItem->getChefID());
    }
    return engine::Json(nullptr);
}

// Drops the fraction toward zero, so a cost of 49.9 counts as 49.
int StoreRules::wholeCost(const StoreItem& item) {
    return static_cast<int>(std::trunc(item.getCost()));
}

// Gem packs pass whatever the balance, since they are not paid in gems. For other items an exact
// match is enough: a cost of 50 passes with 50 gems and fails with 49.
bool StoreRules::determineIfCanPurchase(const StoreItem& item, int gems) {
    return item.getCategory() == ItemStoreCategory::GEMS || wholeCost(item) <= gems;
}

std::string StoreRules::priceText(const StoreItem& item, bool withUnit) {
    if (item.getCategory() == ItemStoreCategory::GEMS) {
        const auto* pack = dynamic_cast<const GemsStoreItem*>(&item);
        // A currency string held by the pack is used unchanged; the cost with "USD" is only the
        // fallback. withUnit has no effect on gem packs.
        if (pack != nullptr && pack->getCurrencyString()) {
            return *pack->getCurrencyString();
        }
        return gantrel::StringUtils::forceDecimalPlaces(engine::formatReal(item.getCost()), 2) + " USD";
    }
    const std::string amount = engine::formatReal(item.getCost());
    return withUnit ? amount + " gems" : amount;
}

// No text is returned for ingredient packs, whose result is shown as cards. chef may be null, in
// which case the chef ID stands in for the full name.
std::optional<std::string> StoreRules::successText(const StoreItem& item, int chefSlotsAfter,
                                                   const std::shared_ptr<Chef>& chef) {
    switch (item.getCategory()) {
    case ItemStoreCategory::GEMS:
        return "You just bought \"" + item.getName() + "\"!";
    case ItemStoreCategory::INGREDIENTS:
        return std::nullopt;
    default:
        break;
    }
    if (item.getID() == "chef_slot") {
        return "You just bought a Chef Slot! You now have " + std::to_string(chefSlotsAfter) + " slots!";
    }
    if (item.getID() == "disable_ads") {
        return std::string("You just disabled ads!");
    }
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(&item);
    const std::string chefID = chefItem != nullptr ? chefItem->getChefID() : std::string();
    if (item.getCategory() == ItemStoreCategory::CHEFS) {
        if (!chef) {
            return chefID + " can now be recruited in the world! Look out for him!";
        }
        std::string homes;
        for (const auto& home : chef->getHomeArray()) {
            // The separator goes before each home but the first, so two homes read "A, B" with no
            // trailing comma.
            homes += (homes.empty() ? "" : ", ") + IDUtils::convertFromIDToName(home);
        }
        return chef->get_fullName() + " can now be recruited in the following locations: " + homes;
    }
    if (item.getCategory() == ItemStoreCategory::SKINS) {
        return "You just bought " + (chef ? chef->get_fullName() : chefID) + "'s " + item.getName() + " costume";
    }
    return std::string("You have successfully paid with gems!");
}

// Fills the pack with distinct ingredients from a pool of two rarities. It can hold fewer than
// kPackSize when the pool has too few different ingredients or the draws run out, so callers must
// not assume a full pack.
std::vector<std::shared_ptr<Ingredient>>
StoreRules::drawPack(const std::string& itemID, const IngredientRecords& ingredients, engine::Random& chance) {
    const bool richPack = itemID == "ingredient_pack_diamond" || itemID == "ingredient_pack_gold";
    const auto pool = richPack ? joined(ingredients.getIngredientsOfRarity(RarityType::UNCOMMON),
                                        ingredients.getIngredientsOfRarity(RarityType::RARE))
                               : joined(ingredients.getIngredientsOfRarity(RarityType::COMMON),
                                        ingredients.getIngredientsOfRarity(RarityType::UNCOMMON));
    std::vector<std::shared_ptr<Ingredient>> pack;
    // Only the diamond pack is given a rare up front, provided one exists; the gold pack shares
    // its pool but may come out with no rare at all.
    if (itemID == "ingredient_pack_diamond") {
        const auto rare = ingredients.getIngredientsOfRarity(RarityType::RARE);
        if (!rare.empty()) {
            pack.push_back(rare[static_cast<std::size_t>(chance.below(static_cast<int>(rare.size())))]);
        }
    }
    // A duplicate uses up a draw without adding a card. The draw limit therefore ends the loop
    // even when the pool has fewer distinct ingredients than the pack needs, and the empty check
    // keeps the index below valid.
    for (int draw = 0; draw < kMaxPackDraws && static_cast<int>(pack.size()) < kPackSize && !pool.empty(); ++draw) {
        const auto& drawn = pool[static_cast<std::size_t>(chance.below(static_cast<int>(pool.size())))];
        if (!holds(pack, *drawn)) {
            pack.push_back(drawn);
        }
    }
    // Without the shuffle, the diamond pack's guaranteed rare would always come first.
    gantrel::Random::shuffle(&pack, chance);
    return pack;
}

// Returns the label, a flag and the action for a tap; the flag is false exactly where the action
// is None. The order of the checks matters, as the first state that holds wins.
StoreRules::CardButton StoreRules::cardButtonFor(const StoreItem& item, const CardState& state) {
    switch (item.getCategory()) {
    case ItemStoreCategory::FEATURES:
        if (item.getID() == "chef_slot" && state.chefSlots >= state.maxChefSlots) {
            return {"MAX", false, CardAction::None};
        }
        if (item.getID() == "disable_ads" && state.adsDisabled) {
            return {"BOUGHT", false, CardAction::None};
        }
        return {"BUY", true, CardAction::Purchase};
    case ItemStoreCategory::CHEFS:
        if (state.chefUnlocked) {
            return {"BOUGHT", false, CardAction::None};
        }
        // Reached only for a chef not yet unlocked, so a chef with both states set shows "BOUGHT".
        // The flag stays true here because a tap still has an action, ShowLocked.
        if (state.chefLocked) {
            return {"LOCKED", true, CardAction::ShowLocked};
        }
        return {"BUY", true, CardAction::Purchase};
    case ItemStoreCategory::SKINS:
        // Worn is tested before owned; otherwise a costume that is both would offer "EQUIP" again.
        if (state.skinWorn) {
            return {"EQUIPPED", false, CardAction::None};
        }
        if (state.skinOwned) {
            return {"EQUIP", true, CardAction::Equip};
        }
        return {"BUY", true, CardAction::Purchase};
    default:
        return {"BUY", true, CardAction::Purchase};
    }
}

} // namespace brazemire
