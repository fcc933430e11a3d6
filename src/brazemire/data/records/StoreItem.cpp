/*
 * Turns one row of the store table into the StoreItem kind its category calls for, and derives a
 * skin's short name from its id. The fields shared by all kinds are read once into a plain
 * StoreItem, which each special kind then copies as its base before adding its own field.
 */
#include "brazemire/data/records/StoreItem.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"

namespace brazemire {

std::shared_ptr<StoreItem> StoreItem::createFromJSON(const std::string& itemID, const engine::Json& row) {
    const auto category = EnumUtil::getEnumConstructorFromString<ItemStoreCategory>(RowReader::text(row["category"]));
    if (!category) {
        return nullptr;
    }
    // The cost column depends on the category: a GEMS row is priced from "usd_cost", while a CHEFS
    // row is priced from "gem_cost".
    const bool paidInMoney = *category == ItemStoreCategory::GEMS;
    const StoreItem item(itemID, RowReader::text(row["gs_shortcode"]).value_or(""),
                         RowReader::text(row["name"]).value_or(""), RowReader::text(row["description"]).value_or(""),
                         *category, RowReader::text(row["image"]).value_or(""),
                         RowReader::real(row[paidInMoney ? "usd_cost" : "gem_cost"]));
    switch (*category) {
    case ItemStoreCategory::GEMS:
        return std::make_shared<GemsStoreItem>(item, RowReader::integer(row["gem_received"]));
    case ItemStoreCategory::CHEFS:
    case ItemStoreCategory::SKINS:
        return std::make_shared<ChefsStoreItem>(item, RowReader::text(row["chef"]).value_or(""));
    case ItemStoreCategory::INGREDIENTS:
        return std::make_shared<IngredientsStoreItem>(
            item, EnumUtil::getEnumConstructorFromString<RarityType>(RowReader::text(row["max_ingredient_tier"])));
    default:
        return std::make_shared<StoreItem>(item);
    }
}

std::string ChefsStoreItem::getSkinID(bool withoutChefPrefix) const {
    std::string skinID = getID();
    if (!withoutChefPrefix || _chefID.empty()) {
        return skinID;
    }
    const std::string prefix = _chefID + "_";
    // The search resumes at the cut, so with chef "tubs" the id "tubs_tubs_panda" loses both
    // prefixes and gives "panda".
    for (auto at = skinID.find(prefix); at != std::string::npos; at = skinID.find(prefix, at)) {
        skinID.erase(at, prefix.size());
    }
    return skinID;
}

} // namespace brazemire
