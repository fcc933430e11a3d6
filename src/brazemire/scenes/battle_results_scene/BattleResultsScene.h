#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class ScriptRunner;
} // namespace brazemire::engine

namespace brazemire::pallimo {
class ParticleEmitter;
}

namespace brazemire {

class BattleManager;
class DishJudgingResults;

/// The card that closes every round: both dishes side by side, the three judges with their scores for each
/// over the rounds so far, a breakdown of each judge's score for the player's dish, the tags the recipe
/// discovered and the power it gained. The last round also stamps the win and lose labels over the columns.
/// It shows what the battle controller settled and changes nothing but the tutorial sections it starts.
class BattleResultsScene final : public gantrel::SceneComponent {
public:
    static constexpr int kJudgeRows = 3;
    static constexpr int kTagTexts = 3;
    static constexpr double kOpponentDishTooltipWidth = 450;
    static constexpr double kTooltipTextScale = 0.75;
    static constexpr double kRowAreaWidth = 600;
    static constexpr double kRowAreaHeight = 50;
    static constexpr double kRowAreaLeftShift = 550;
    /// The breakdown's columns, from the tooltip's middle: values end at the first, labels begin at the second.
    static constexpr double kValueColumn = -60;
    static constexpr double kLabelColumn = -40;
    static constexpr double kTooltipGap = 20;
    static constexpr double kWinLabelX = 0.58;
    static constexpr double kLoseLabelX = 0.78;
    static constexpr double kLabelsY = 0.16;
    static constexpr double kLabelsDelaySeconds = 0.5;
    static constexpr double kLabelsGrowSeconds = 0.5;
    static constexpr double kPopSoundDelaySeconds = 0.1;
    static constexpr int kConfettiCount = 50;
    static constexpr double kConfettiSize = 10;
    static constexpr double kConfettiSeconds = 4;
    static constexpr double kConfettiSpread = 2;
    static constexpr double kCrowdSoundChance = 0.3;
    static constexpr double kTutorialDelaySeconds = 0.5;
    static constexpr const char* kFirstTutorial = "battle1_resultscreen";
    static constexpr const char* kSecondTutorial = "battle2_resultscreen";
    static constexpr const char* kLabelsLayer = "Object Layer 1";
    static constexpr const char* kWinLabel = "ui/win_label";
    static constexpr const char* kLoseLabel = "ui/lose_label";
    static constexpr const char* kPopSound = "audio/sfx/pop";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kFont = "fonts/roboto";

    BattleResultsScene(std::weak_ptr<BattleManager> battleManager,
                       std::shared_ptr<DishJudgingResults> playerDishJudgingResults,
                       std::shared_ptr<DishJudgingResults> opponentDishJudgingResults, std::function<void()> onClosed);
    std::string className() const override { return "BattleResultsScene"; }

    /// The battle's winner so far is not the opponent; a tie counts for the player.
    bool hasPlayerWon() const;
    bool isLastRound() const;
    void onContinueButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupDishImages();
    void setupDishImage(const char* containerName, const std::string& recipeID, bool withNameTooltip,
                        const std::string& dishName);
    void setupJudgeLabels();
    void setupReactionLabels();
    void setupDiscoveredTags();
    void setupHelpIcons();
    void setupContinueButton();
    void setupWinLoseLabels();
    void positionWinLoseLabels();
    void playEnterAnimation();
    void setupRecipePowerIncreaseLabel();
    void setupRecipePowerTooltip();
    void playCrowdSound();
    void startTutorial();
    void playExitAnimation();

    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<DishJudgingResults> _playerDishJudgingResults;
    std::shared_ptr<DishJudgingResults> _opponentDishJudgingResults;
    std::function<void()> _toCallOnClosed;
    std::shared_ptr<engine::ImageSprite> _winLabel;
    std::shared_ptr<engine::ImageSprite> _loseLabel;
    std::shared_ptr<pallimo::ParticleEmitter> _particleEmitter;
    std::shared_ptr<engine::ScriptRunner> _tutorialCall;
    engine::Connection _backButtonSC;
    bool _hasExited = false;
};

} // namespace brazemire
