#include "device/billing/TestBillingService.h"

namespace brazemire::device {

namespace {

/// The text after the last dot of a full product id: the store item's own code.
std::string shortCodeOf(const std::string& itemId) {
    const auto dot = itemId.rfind('.');
    return dot == std::string::npos ? itemId : itemId.substr(dot + 1);
}

} // namespace

std::string TestBillingService::confirmMessage(const std::string& itemId) {
    return "This is a test purchase of \"" + shortCodeOf(itemId) +
           "\". No money is charged: this game takes no real payments.";
}

void TestBillingService::tell(std::function<void(Listener&)> event) {
    std::weak_ptr<Listener> listener = _listener;
    _later([listener, event = std::move(event)] {
        if (const auto alive = listener.lock()) {
            event(*alive);
        }
    });
}

void TestBillingService::start(const std::string& publicKey, std::weak_ptr<Listener> listener) {
    (void)publicKey;
    _listener = std::move(listener);
    _started = true;
    tell([](Listener& l) { l.onServiceReady(); });
}

void TestBillingService::loadProductDetails(const std::vector<std::string>& itemIds) {
    std::vector<ProductDetails> details;
    details.reserve(itemIds.size());
    for (const auto& id : itemIds) {
        details.push_back({id, shortCodeOf(id), "A test product: nothing is paid for it.", kTestPrice});
    }
    tell([details](Listener& l) { l.onProductDetailsSucceeded(details); });
}

void TestBillingService::purchase(const std::string& itemId) {
    if (!_started || !_confirm) {
        tell([itemId](Listener& l) { l.onPurchaseFailed(itemId, "The billing service has not started."); });
        return;
    }
    std::weak_ptr<TestBillingService> self = weak_from_this();
    _confirm(kConfirmTitle, confirmMessage(itemId), [self, itemId](bool confirmed) {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        if (!confirmed) {
            alive->tell([itemId](Listener& l) { l.onPurchaseFailed(itemId, "The player cancelled the purchase."); });
            return;
        }
        ++alive->_owned[itemId];
        alive->tell([itemId](Listener& l) { l.onPurchaseSucceeded(itemId, {itemId}); });
    });
}

void TestBillingService::consume(const std::string& itemId) {
    const auto owned = _owned.find(itemId);
    if (owned == _owned.end()) {
        tell([](Listener& l) { l.onConsumeFailed(kNotOwnedError, "The item is not owned."); });
        return;
    }
    if (--owned->second == 0) {
        _owned.erase(owned);
    }
    tell([itemId](Listener& l) { l.onConsumeSucceeded(itemId); });
}

void TestBillingService::loadInventory() {
    std::vector<std::string> purchases;
    for (const auto& [id, count] : _owned) {
        purchases.insert(purchases.end(), static_cast<std::size_t>(count), id);
    }
    tell([purchases](Listener& l) { l.onInventoryLoaded(purchases); });
}

} // namespace brazemire::device
