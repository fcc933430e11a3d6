#pragma once

#include "device/billing/TestBillingService.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class GameDialogs;

/// The game's side of the billing service, for real-money products (the gem packs). On this build every
/// purchase is a test purchase that the player confirms, and no money is charged. Each purchase and each
/// details request answers exactly once, unless a newer one takes its place; products are consumed after
/// every purchase answer.
class PurchaseManagerAndroid final : public engine::Component, public device::TestBillingService::Listener {
public:
    static constexpr engine::ComponentKind kKind = 63;
    engine::ComponentKind kind() const override { return kKind; }

    using DetailsCallback = std::function<void(const std::vector<device::ProductDetails>&)>;

    void setDialogs(std::shared_ptr<GameDialogs> dialogs) { _dialogs = std::move(dialogs); }

    static bool isSupported() { return device::TestBillingService::isSupported(); }
    void initialize();
    /// Short codes in; the details carry full product ids, whose text after the last dot is the code.
    void getProductDetails(std::vector<std::string> shortCodes, DetailsCallback onSucceeded,
                           std::function<void()> onFailed);
    void purchaseProduct(const std::string& shortCode, std::function<void()> onSucceeded,
                         std::function<void()> onFailed);
    void consumeItem(const std::string& itemId);
    void reloadInventory();

    bool isServiceReady() const { return _isServiceReady; }
    static std::string fullProductId(const std::string& shortCode);

    void onServiceReady() override;
    void onServiceNotSupported() override;
    void onProductDetailsSucceeded(const std::vector<device::ProductDetails>& details) override;
    void onProductDetailsFailed(const std::string& error) override;
    void onPurchaseSucceeded(const std::string& itemId, const std::vector<std::string>& purchases) override;
    void onPurchaseFailed(const std::string& itemId, const std::string& error) override;
    void onInventoryLoaded(const std::vector<std::string>& purchases) override;
    void onInventoryFailed(int errorId, const std::string& error) override;
    void onConsumeSucceeded(const std::string& itemId) override;
    void onConsumeFailed(int errorId, const std::string& error) override;

private:
    void log(const std::string& message) const;

    std::shared_ptr<device::TestBillingService> _androidIab;
    bool _isServiceReady = false;
    std::function<void()> _toCallOnPurchaseSuccessful;
    std::function<void()> _toCallOnPurchaseFailed;
    DetailsCallback _toCallOnProductDetailSuccessful;
    std::function<void()> _toCallOnProductDetailsFailed;
    std::shared_ptr<GameDialogs> _dialogs;
};

} // namespace brazemire
