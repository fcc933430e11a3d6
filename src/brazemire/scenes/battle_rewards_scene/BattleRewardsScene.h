#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class BattleManager;
class CompetitionRewards;
class IngredientCardUI;
class PvpCompetition;
struct PvpFameNumbers;

/// The amounts a battle's rewards screen shows, worked out apart from the screen.
struct BattleRewardsAmounts {
    int cash = 0;
    /// Arena fame in a battle against another player; below 0 after a loss that costs fame.
    int fame = 0;
    int gems = 0;
    bool isPvp = false;
    /// Ten from every judge in every round.
    bool isPerfect = false;
    bool showsCashBadge = false;
    bool showsFameBadge = false;

    /// `arenaRound` is the current round when it is one against another player, whose fame change then takes
    /// the fame's place.
    static BattleRewardsAmounts of(const CompetitionRewards& rewards, bool playerWon, bool isPerfect,
                                   const PvpCompetition* arenaRound, const PvpFameNumbers& fameNumbers);
};

/// The screen that closes a whole battle: the player's chef in a success or failure pose, the win, perfect or
/// lose label, the cash, fame and gems the battle brings, the double-reward badges of a perfect score, and
/// after a win with an ingredient a face-down card to turn. It shows the rewards the battle controller fixed;
/// the world map credits them.
class BattleRewardsScene final : public gantrel::SceneComponent {
public:
    static constexpr double kPoseMaxWidth = 600;
    static constexpr double kCashDelaySeconds = 1;
    static constexpr double kFameDelaySeconds = 1.25;
    static constexpr double kGemsDelaySeconds = 1.5;
    static constexpr double kCountUpSeconds = 1;
    static constexpr double kBadgeDelaySeconds = 1.75;
    static constexpr double kBadgeScale = 0.5;
    static constexpr double kBadgeGap = 10;
    static constexpr double kLabelDelaySeconds = 0.15;
    static constexpr double kLabelScale = 1.5;
    static constexpr double kContinueDelaySeconds = 1.5;
    static constexpr double kCardBelowPlaceholder = 20;
    static constexpr double kStarburstSecondsPerTurn = 5;
    static constexpr double kConfettiDelaySeconds = 0.5;
    static constexpr int kConfettiCount = 50;
    static constexpr double kConfettiSize = 10;
    static constexpr double kConfettiSeconds = 4;
    static constexpr double kConfettiSpread = 2;
    static constexpr double kPvpFameIconScale = 0.85;
    static constexpr double kDefaultVolume = 0.3;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.6;
    static constexpr std::uint32_t kFameLossColor = 0xFF0000;
    static constexpr const char* kVictoryMusic = "audio/bgm/Brazemire - Victory";
    static constexpr const char* kLoseSound = "audio/sfx/failure_long";
    static constexpr const char* kBadgePicture = "images/multiplier";
    static constexpr const char* kLoseLabel = "ui/lose_label";
    static constexpr const char* kPerfectLabel = "ui/perfect_label";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kPvpFameIcon = "pvp_fame";
    static constexpr const char* kFallbackChef = "vedori";
    static constexpr const char* kFallbackPose = "pose/chef_vedori_success";

    BattleRewardsScene(std::weak_ptr<BattleManager> battleManager, bool playerWon,
                       std::shared_ptr<CompetitionRewards> rewards, std::function<void()> onClosed);
    std::string className() const override { return "BattleRewardsScene"; }

    void onContinueButtonClicked();
    const BattleRewardsAmounts& amounts() const { return _amounts; }
    const std::shared_ptr<IngredientCardUI>& ingredientCard() const { return _ingredientCard; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    /// Ten from every judge in every round of the battle.
    bool determineIfPerfectScore() const;
    void setupPlayerSprite();
    void setupLabels();
    void setupLabel(const char* name, int amount, double delaySeconds, bool countsUp);
    void setupMultiplierSprites();
    void setupBadge(const char* badgeName, const char* labelName, bool shown);
    void setupWinLoseSprite();
    void setupContinueButton();
    void setupIngredientContainer();
    void onIngredientRevealed();
    void setupStarburstSprite();
    void playVictoryMusic();
    void playLoseMusic();
    void burstConfetti();
    void playExitAnimation();
    std::string posePath() const;

    std::weak_ptr<BattleManager> _battleManager;
    bool _playerWon;
    std::shared_ptr<CompetitionRewards> _rewards;
    std::function<void()> _toCallOnClosed;
    BattleRewardsAmounts _amounts;
    std::shared_ptr<engine::Sprite> _continueButtonSprite;
    std::shared_ptr<IngredientCardUI> _ingredientCard;
    engine::Connection _backButtonSC;
    bool _hasExited = false;
};

} // namespace brazemire
