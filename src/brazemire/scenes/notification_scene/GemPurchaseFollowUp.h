#pragma once

#include <functional>
#include <memory>

namespace brazemire::engine {
class Component;
class Json;
} // namespace brazemire::engine

namespace brazemire {

class Player;

/// What follows a purchase the backend has taken gems for, once the player has been told of it. A device
/// account, which would lose what it paid for with the device, is asked to register; then the player's critical
/// data is read again. Screens differ only in the pauses around the question and in what they do after, so
/// each step is offered alone beside the whole. Each step answers only while `owner` is in the game.
class GemPurchaseFollowUp {
public:
    static constexpr double kLoginPromptPauseSeconds = 0.5;

    /// How long the steps wait before the question, after a yes and after a no.
    struct Pauses {
        double beforePrompt = 0;
        double afterLogin = kLoginPromptPauseSeconds;
        double afterDecline = kLoginPromptPauseSeconds;
    };
    static constexpr Pauses kNoPauses{0, 0, 0};

    /// The whole follow-up: the question (`delayBeforePrompt` holds it back after the message that told of the
    /// payment), a short pause after its answer, the data read again (the balance the purchase answered stands
    /// when none comes), the gems taken shown among the notifications, then `then`.
    static void start(const std::shared_ptr<engine::Component>& owner, std::shared_ptr<Player> player, int gemBalance,
                      int gemsTaken, std::function<void()> then, double delayBeforePrompt = 0);

    /// Asks a device account to register; `then` learns whether the player went online. Other accounts, and a
    /// game with no login manager, go on at once with false.
    static void askToRegister(const std::shared_ptr<engine::Component>& owner, Pauses pauses,
                              std::function<void(bool wentOnline)> then);

    /// Reads the player's critical data from the backend again and loads a record that comes into `player`;
    /// `then` gets the record, missing when none came.
    static void reloadCriticalData(const std::shared_ptr<engine::Component>& owner, std::shared_ptr<Player> player,
                                   std::function<void(const engine::Json& record)> then);
};

} // namespace brazemire
