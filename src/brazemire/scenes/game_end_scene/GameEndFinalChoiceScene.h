#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire {

class FadedBackground;
class Player;

/// The second chance once the villain's meter has filled: the player buys time with gems or gives up a share
/// of the school's fame, and either way the game goes on. There is no way out without choosing, and exactly
/// one choice is taken: from the gem button's tap until the payment is settled the screen takes no input.
class GameEndFinalChoiceScene final : public gantrel::SceneComponent {
public:
    using Action = std::function<void()>;

    static constexpr const char* kSecondWindGood = "second_wind";
    static constexpr const char* kGemsKey = "gameOverSecondWindGems";
    static constexpr const char* kFameKey = "gameOverSecondWindFame";
    static constexpr int kDefaultGems = 10;
    static constexpr double kDefaultFameShare = 0.1;
    static constexpr double kLoginPromptPauseSeconds = 0.5;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;

    /// `grantOnGemsAccepted` runs the moment the backend accepts the gems, before anything is shown: it must
    /// need nothing of this screen, and keeps what was paid for even if the game ends there.
    GameEndFinalChoiceScene(std::shared_ptr<Player> player, Action onGemsPaid, Action onFameGivenUp,
                            Action grantOnGemsAccepted = {});

    std::string className() const override { return "GameEndFinalChoiceScene"; }

    /// The offer, with the price and the share marked for highlighting.
    static std::string offerText(int gems, int famePercentage);
    /// The fame left after giving up `percentage` per cent of `fame`, rounded down.
    static int fameAfterLoss(int fame, int percentage);
    /// The share of fame taken, in whole per cent, from the configured fraction; the shipped share when the
    /// configuration holds no number.
    static int famePercentageOf(double fraction);

    int fameAmount() const { return _fameAmount; }
    /// From the gem button's tap until the payment is settled, one way or the other.
    bool isPaymentUnderWay() const { return _isPaying; }

    void onClickedGemsButton();
    void onClickedFameButton();

protected:
    void onStart() override;

private:
    void payWithGems();
    void onGemsBought(int gemBalance);
    void endPayment();
    void setButtonsEnabled(bool enabled);
    void closeScene();
    std::weak_ptr<GameEndFinalChoiceScene> weakSelf();

    std::shared_ptr<Player> _player;
    Action _toCallOnClickedGemsButton;
    Action _toCallOnClickedFameButton;
    Action _toCallOnGemsAccepted;
    int _gemAmount = kDefaultGems;
    int _fameAmount = 10;
    bool _isPaying = false;
    bool _hasChosen = false;
    std::shared_ptr<FadedBackground> _fadedBackground;
};

} // namespace brazemire
