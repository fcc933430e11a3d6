#pragma once

#include "brazemire/scenes/login_rewards_scene/LoginRewardDeal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class Player;

/// The daily login reward over the world map: three face-down cards, each a gem, an ingredient or cash, that the
/// player turns over one tap at a time. Cash and ingredients are credited as the cards are dealt; the gems only
/// when the backend grants them, at the close. The backend alone keeps the daily schedule.
class LoginRewardsScene final : public gantrel::SceneComponent {
public:
    static constexpr double kPopSeconds = 0.7;
    static constexpr const char* kGemChanceKey = "daily_login_gem_chance";
    static constexpr const char* kRareChanceKey = "daily_login_rare_chance";
    static constexpr const char* kUncommonChanceKey = "daily_login_uncommon_chance";
    static constexpr const char* kCommonChanceKey = "daily_login_common_chance";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kGemItem = "reward_gem_icon";
    static constexpr const char* kCashItem = "reward_cash_01";
    static constexpr double kRetryCloseSeconds = 0.1;

    using Finished = std::function<void()>;

    LoginRewardsScene(std::shared_ptr<Player> player, Finished toCallOnFinished);
    std::string className() const override { return "LoginRewardsScene"; }

    /// Asks the backend whether today's reward is due and, when it is, deals it over the screen of `anyEntity`.
    /// `onDone` runs exactly once: at once when nothing opens (no connection, no login, nothing due, an error or
    /// no answer), else after the pop-up has closed.
    static void handleLoginRewarding(engine::Entity& anyEntity, std::shared_ptr<Player> player,
                                     std::function<void()> onDone = {});

    void onIngredientRevealed();
    void onCloseButtonClicked();

protected:
    void onStart() override;

private:
    void dealCards();
    void creditCashAndIngredients(const std::vector<LoginRewardDeal::Card>& cards);
    void setCloseButtonShown(bool shown);
    void finish(bool gemsGranted);
    void closeWhenOnTop();

    std::shared_ptr<Player> _player;
    Finished _toCallOnFinished;
    int _gemRewardsCount = 0;
    int _cashRewardsCount = 0;
    int _revealedCount = 0;
    bool _closing = false;
};

} // namespace brazemire
