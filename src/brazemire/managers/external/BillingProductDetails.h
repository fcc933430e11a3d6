#pragma once

#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"

#include <memory>

namespace brazemire {

/// The billing wrapper as the store table sees it: the gem packs' prices by full product id. It holds the
/// wrapper weakly, so a price fetch asked after the wrapper is gone fails rather than waits.
class BillingProductDetails final : public ProductDetailsSource {
public:
    explicit BillingProductDetails(std::weak_ptr<PurchaseManagerAndroid> billing) : _billing(std::move(billing)) {}

    void getProductDetails(const std::vector<std::string>& shortcodes,
                           std::function<void(const std::vector<ProductDetail>&)> onSuccess,
                           std::function<void()> onFailure) override {
        const auto billing = _billing.lock();
        if (!billing) {
            if (onFailure) {
                onFailure();
            }
            return;
        }
        billing->getProductDetails(
            shortcodes,
            [onSuccess = std::move(onSuccess)](const std::vector<device::ProductDetails>& details) {
                std::vector<ProductDetail> prices;
                prices.reserve(details.size());
                for (const auto& detail : details) {
                    prices.push_back({detail.itemId, detail.price});
                }
                if (onSuccess) {
                    onSuccess(prices);
                }
            },
            std::move(onFailure));
    }

private:
    std::weak_ptr<PurchaseManagerAndroid> _billing;
};

} // namespace brazemire
