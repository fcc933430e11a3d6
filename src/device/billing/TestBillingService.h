#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::device {

/// A product as the billing service describes it.
struct ProductDetails {
    std::string itemId;
    std::string title;
    std::string description;
    std::string price;
};

/// The billing service of this desktop build: no store, no money. Each purchase is a test purchase that the
/// player confirms in a dialog saying so; products are consumed as a phone's store would consume them.
/// Its answers, like a store's, come on a later frame through the listener. Made shared, so that a dialog
/// answered after it has gone finds nothing to act on.
class TestBillingService : public std::enable_shared_from_this<TestBillingService> {
public:
    /// Asks the player to confirm; `answer` gets whether they did.
    using Confirm = std::function<void(const std::string& title, const std::string& message,
                                       std::function<void(bool confirmed)> answer)>;
    /// Runs work on a later frame of the game's thread.
    using Later = std::function<void(std::function<void()>)>;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onServiceReady() = 0;
        virtual void onServiceNotSupported() = 0;
        virtual void onProductDetailsSucceeded(const std::vector<ProductDetails>& details) = 0;
        virtual void onProductDetailsFailed(const std::string& error) = 0;
        virtual void onPurchaseSucceeded(const std::string& itemId, const std::vector<std::string>& purchases) = 0;
        virtual void onPurchaseFailed(const std::string& itemId, const std::string& error) = 0;
        virtual void onInventoryLoaded(const std::vector<std::string>& purchases) = 0;
        virtual void onInventoryFailed(int errorId, const std::string& error) = 0;
        virtual void onConsumeSucceeded(const std::string& itemId) = 0;
        virtual void onConsumeFailed(int errorId, const std::string& error) = 0;
    };

    static constexpr const char* kConfirmTitle = "Test purchase";
    static constexpr const char* kTestPrice = "Free (test)";
    static constexpr int kNotOwnedError = 8;

    TestBillingService(Confirm confirm, Later later) : _confirm(std::move(confirm)), _later(std::move(later)) {}

    static bool isSupported() { return true; }
    /// The key a store would check its answers with; this service signs nothing, so any key starts it.
    void start(const std::string& publicKey, std::weak_ptr<Listener> listener);
    void loadProductDetails(const std::vector<std::string>& itemIds);
    void purchase(const std::string& itemId);
    void consume(const std::string& itemId);
    void loadInventory();

    /// The confirmation text: plain that nothing is paid.
    static std::string confirmMessage(const std::string& itemId);

private:
    void tell(std::function<void(Listener&)> event);

    Confirm _confirm;
    Later _later;
    std::weak_ptr<Listener> _listener;
    bool _started = false;
    /// Products bought and not yet consumed, with how many of each.
    std::map<std::string, int> _owned;
};

} // namespace brazemire::device
