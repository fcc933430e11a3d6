/*
 * Turns the game's short product codes into billing requests and hands the service's answers back
 * to the callers. Answers are matched to requests by two pairs of member callbacks, one for
 * product details and one for purchases, so a newer request of the same kind replaces the waiting
 * pair. Both kinds of request fail at once until the service has reported itself ready, while
 * consuming and reloading the inventory need only the service object. An answer empties its pair
 * before it calls back, so a callback may start the next request itself.
 */
#include "brazemire/managers/external/PurchaseManagerAndroid.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/managers/GameDialogs.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

// Nothing is put between the two parts: a separator has to be the end of the prefix itself.
std::string PurchaseManagerAndroid::fullProductId(const std::string& shortCode) {
    return std::string(ProductInfo::kProductPrefix) + shortCode;
}

// Without an owner entity or an overlay the line is dropped, so a missing overlay never stops a
// purchase.
void PurchaseManagerAndroid::log(const std::string& message) const {
    if (engine::Entity* owner = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*owner)) {
            overlay->log(message);
        }
    }
}

void PurchaseManagerAndroid::initialize() {
    // The service is owned by this object, so it gets only a weak pointer back; a strong one would
    // keep both alive for good.
    std::weak_ptr<PurchaseManagerAndroid> self = std::static_pointer_cast<PurchaseManagerAndroid>(shared_from_this());
    auto confirm = [self](const std::string& title, const std::string& message,
                          const std::function<void(bool)>& answer) {
        // With the manager or its dialogs gone nobody can be asked, and the question is answered
        // with a refusal instead of being left open.
        const auto alive = self.lock();
        if (!alive || !alive->_dialogs) {
            answer(false);
            return;
        }
        alive->_dialogs->showChoice(
            title, message, "BUY (TEST)", "CANCEL", [answer] { answer(true); }, [answer] { answer(false); });
    };
    auto later = [self](std::function<void()> work) {
        // Work handed over after the manager is gone is dropped.
        if (const auto alive = self.lock()) {
            gantrel::MiscUtils::callWithDelay(alive->entityPointer(), std::move(work), 0);
        }
    };
    // A second visit to the title starts a new service: the old one's answers have nobody left to reach.
    _isServiceReady = false;
    _androidIab = std::make_shared<device::TestBillingService>(confirm, later);
    _androidIab->start(std::string(ProductInfo::kBillingPublicKey), self);
}

void PurchaseManagerAndroid::getProductDetails(std::vector<std::string> shortCodes, DetailsCallback onSucceeded,
                                               std::function<void()> onFailed) {
    if (!_isServiceReady || !_androidIab) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    std::string listed;
    // The codes are rewritten in place, in this method's own copy of the list. The codes "a" and
    // "b" become prefix+"a" and prefix+"b", and the log shows them joined by one comma.
    for (auto& code : shortCodes) {
        code = fullProductId(code);
        listed += (listed.empty() ? "" : ",") + code;
    }
    // Both callbacks are in place before the request goes out, so that even an answer given during
    // the call finds them.
    _toCallOnProductDetailSuccessful = std::move(onSucceeded);
    _toCallOnProductDetailsFailed = std::move(onFailed);
    log("Getting the product details for " + listed + "...");
    _androidIab->loadProductDetails(shortCodes);
}

void PurchaseManagerAndroid::purchaseProduct(const std::string& shortCode, std::function<void()> onSucceeded,
                                             std::function<void()> onFailed) {
    if (!_isServiceReady || !_androidIab) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    const std::string id = fullProductId(shortCode);
    _toCallOnPurchaseSuccessful = std::move(onSucceeded);
    _toCallOnPurchaseFailed = std::move(onFailed);
    log("Attempting to purchase the product " + id + "...");
    _androidIab->purchase(id);
}

// Not tied to the ready flag, unlike the two requests above: it needs only a service object.
void PurchaseManagerAndroid::consumeItem(const std::string& itemId) {
    log("Consuming the item '" + itemId);
    if (_androidIab) {
        _androidIab->consume(itemId);
    }
}

void PurchaseManagerAndroid::reloadInventory() {
    log("Loading inventory...");
    if (_androidIab) {
        _androidIab->loadInventory();
    }
}

void PurchaseManagerAndroid::onServiceReady() {
    log("Service is ready!");
    _isServiceReady = true;
}

void PurchaseManagerAndroid::onServiceNotSupported() {
    log("Service is not supported!");
    _isServiceReady = false;
}

void PurchaseManagerAndroid::onProductDetailsSucceeded(const std::vector<device::ProductDetails>& details) {
    for (const auto& product : details) {
        log("item id:" + product.itemId);
        log("title:" + product.title);
        log("description:" + product.description);
        log("price:" + product.price);
    }
    // The failure callback is dropped before the success one runs. Dropped afterwards, it could be
    // the one of a new request made inside the callback.
    _toCallOnProductDetailsFailed = {};
    if (auto succeeded = std::exchange(_toCallOnProductDetailSuccessful, {})) {
        succeeded(details);
    }
}

void PurchaseManagerAndroid::onProductDetailsFailed(const std::string& error) {
    log("Something went wrong loading details: " + error);
    _toCallOnProductDetailSuccessful = {};
    if (auto failed = std::exchange(_toCallOnProductDetailsFailed, {})) {
        failed();
    }
}

void PurchaseManagerAndroid::onPurchaseSucceeded(const std::string& itemId, const std::vector<std::string>& purchases) {
    log("Successful purchase of '" + itemId + "'=" + (purchases.empty() ? std::string() : purchases.front()));
    reloadInventory();
    auto succeeded = std::exchange(_toCallOnPurchaseSuccessful, {});
    _toCallOnPurchaseFailed = {};
    if (succeeded) {
        succeeded();
    }
    // Consuming comes last, once the success callback has returned.
    consumeItem(itemId);
}

void PurchaseManagerAndroid::onPurchaseFailed(const std::string& itemId, const std::string& error) {
    log("Failure purchasing '" + itemId + "', reason:" + error);
    auto failed = std::exchange(_toCallOnPurchaseFailed, {});
    _toCallOnPurchaseSuccessful = {};
    if (failed) {
        failed();
    }
    // A failed purchase ends in the same consume request as a successful one.
    consumeItem(itemId);
}

// The list is only logged; no field here keeps what the player owns.
void PurchaseManagerAndroid::onInventoryLoaded(const std::vector<std::string>& purchases) {
    std::string listed;
    for (const auto& id : purchases) {
        listed += (listed.empty() ? "" : ",") + id;
    }
    log("Inventory updated: " + listed);
}

void PurchaseManagerAndroid::onInventoryFailed(int errorId, const std::string& error) {
    log("Failed loading inventory: " + std::to_string(errorId) + "/" + error);
}

void PurchaseManagerAndroid::onConsumeSucceeded(const std::string& itemId) {
    log("Did consume item:" + itemId);
    // Loads the inventory again after the consumption, so a successful purchase asks for it twice:
    // once on its answer and once here.
    reloadInventory();
}

void PurchaseManagerAndroid::onConsumeFailed(int errorId, const std::string& error) {
    log("Consume spell failed:" + std::to_string(errorId) + "/" + error);
}

} // namespace brazemire
