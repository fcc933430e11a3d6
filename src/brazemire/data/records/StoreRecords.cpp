/*
 * Builds the list of store items from the chosen copy of the store table, answers lookups by
 * category or id, and fills in gem pack prices from the billing service. The array keeps table
 * order for category queries, while the map serves lookups by id. Both hold the same shared
 * objects, so a price set through one is seen through the other. Prices arrive later through a
 * callback, and only a successful answer marks the records as connected.
 */
#include "brazemire/data/records/StoreRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/TableVersion.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

StoreRecords::StoreRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table =
        TableVersion::chooseAnyOffered(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& row : table["data"].elements()) {
        const std::string itemID = RowReader::text(row["item_id"]).value_or("");
        auto item = StoreItem::createFromJSON(itemID, row);
        if (!item) {
            gantrel::Debug::logWarning("Store item " + itemID + " has no known category and is left out.");
            continue;
        }
        // If two rows share an id, the array keeps both but the map keeps only the later one.
        _storeItemArray.push_back(item);
        _storeItemMap[itemID] = item;
    }
}

std::vector<std::shared_ptr<StoreItem>> StoreRecords::getItemsUnderCategory(ItemStoreCategory category) const {
    std::vector<std::shared_ptr<StoreItem>> found;
    for (const auto& item : _storeItemArray) {
        if (item->getCategory() == category) {
            found.push_back(item);
        }
    }
    return found;
}

std::shared_ptr<StoreItem> StoreRecords::getItemById(const std::string& itemID) const {
    const auto found = _storeItemMap.find(itemID);
    return found == _storeItemMap.end() ? nullptr : found->second;
}

void StoreRecords::connectWithProductStores(ProductDetailsSource& billing, const std::function<void(bool)>& callback) {
    // The flag is set only when details arrive, so after a failure a new call asks the billing
    // service again.
    if (_onConnectedToProductStores) {
        gantrel::Debug::log("Already connected to product stores.");
        if (callback) {
            callback(true);
        }
        return;
    }
    gantrel::Debug::log("Connecting to product stores...");
    std::vector<std::string> shortcodes;
    for (const auto& item : getItemsUnderCategory(ItemStoreCategory::GEMS)) {
        shortcodes.push_back(item->getGsShortcode());
    }
    // The answer may come after these records are gone, so the callback holds only a weak
    // reference. This needs the records to be owned by a shared_ptr; otherwise the lock fails and
    // no price is applied.
    std::weak_ptr<StoreRecords> weakSelf = weak_from_this();
    billing.getProductDetails(
        shortcodes,
        [weakSelf, callback](const std::vector<ProductDetail>& details) {
            gantrel::Debug::log("Successful in  getting the product details for Android");
            if (const auto self = weakSelf.lock()) {
                self->applyProductDetails(details);
            }
            if (callback) {
                callback(true);
            }
        },
        [callback] {
            gantrel::Debug::log("Failed getting the product details for Android");
            if (callback) {
                callback(false);
            }
        });
}

void StoreRecords::applyProductDetails(const std::vector<ProductDetail>& details) {
    _onConnectedToProductStores = true;
    for (const auto& detail : details) {
        // Only the part after the last dot is looked up as an item id: "com.shop.gems_small" gives
        // "gems_small", and an id without a dot is used whole.
        const auto dot = detail.productID.rfind('.');
        const std::string shortcode = dot == std::string::npos ? detail.productID : detail.productID.substr(dot + 1);
        // The cast gives null both for an unknown id and for an item that is no gem pack, so such
        // details are skipped.
        if (auto pack = std::dynamic_pointer_cast<GemsStoreItem>(getItemById(shortcode))) {
            pack->setCurrencyString(detail.price);
        }
    }
}

} // namespace brazemire
