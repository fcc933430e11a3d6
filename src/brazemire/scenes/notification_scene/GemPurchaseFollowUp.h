#pragma once

#include <functional>
#include <memory>

namespace brazemire::engine {
class Component;
}

namespace brazemire {

class Player;

/// What follows a purchase the backend has taken gems for, once the player has been told of it. A device
/// account, which would lose what it paid for with the device, is asked to register; a short pause after its
/// answer the player's critical data is read again (the balance the purchase answered stands when none comes),
/// the gems taken are shown among the notifications, and `then` runs. Each step answers only while `owner` is
/// in the game.
class GemPurchaseFollowUp {
public:
    static constexpr double kLoginPromptPauseSeconds = 0.5;

    /// `delayBeforePrompt` holds the question back after the message that told of the payment.
    static void start(const std::shared_ptr<engine::Component>& owner, std::shared_ptr<Player> player, int gemBalance,
                      int gemsTaken, std::function<void()> then, double delayBeforePrompt = 0);
};

} // namespace brazemire
