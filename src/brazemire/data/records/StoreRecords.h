#pragma once

#include "brazemire/enums/ItemStoreCategory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class StoreItem;
class TableFiles;

/// The localized price of one billing product, by its full product id.
struct ProductDetail {
    std::string productID;
    std::string price;
};

/// Where the gem packs' prices come from: the billing service, which may answer neither way while it is not
/// ready.
class ProductDetailsSource {
public:
    virtual ~ProductDetailsSource() = default;
    virtual void getProductDetails(const std::vector<std::string>& shortcodes,
                                   std::function<void(const std::vector<ProductDetail>&)> onSuccess,
                                   std::function<void()> onFailure) = 0;
};

/// Everything the item store sells, in table order.
class StoreRecords : public std::enable_shared_from_this<StoreRecords> {
public:
    static constexpr const char* kTableName = "store";

    StoreRecords(const TableFiles& files, const engine::Json& offered);

    std::vector<std::shared_ptr<StoreItem>> getItemsUnderCategory(ItemStoreCategory category) const;
    std::shared_ptr<StoreItem> getItemById(const std::string& itemID) const;
    /// Fetches the gem packs' prices once; the callback hears true when they are known.
    void connectWithProductStores(ProductDetailsSource& billing, const std::function<void(bool)>& callback = {});
    bool hasProductPrices() const { return _onConnectedToProductStores; }

private:
    void applyProductDetails(const std::vector<ProductDetail>& details);

    std::vector<std::shared_ptr<StoreItem>> _storeItemArray;
    std::map<std::string, std::shared_ptr<StoreItem>> _storeItemMap;
    bool _onConnectedToProductStores = false;
};

} // namespace brazemire
