#pragma once

#include "brazemire/enums/JudgeReactionType.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
class ScriptRunner;
} // namespace brazemire::engine

namespace brazemire {

class BattleManager;
class Battler;
class DialogueWindow;
class DishJudgingResults;
class FadedBackground;
class GameTables;
class Judge;
class JudgeReactionContainer;
class Recipe;

/// The judges' verdict on one dish, over the dimmed arena: three panels with each judge's reaction and score
/// for this round, then one judge, the one the player taps or after a few seconds one of chance, steps
/// forward and comments on the dish with a voice. The player's next touch closes it.
class JudgeReactionScene final : public gantrel::SceneComponent {
public:
    static constexpr int kPanelCount = 3;
    static constexpr const char* kPanelPrefix = "reaction_container_";
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimOutSeconds = 0.35;
    static constexpr const char* kDrumroll = "audio/sfx/drumroll";
    static constexpr double kMusicFadeOutSeconds = 1;
    static constexpr double kMusicBackAfterSeconds = 2;
    static constexpr double kMusicFadeInSeconds = 10;
    static constexpr double kAutomaticChoiceSeconds = 5;
    static constexpr double kCommentAfterSeconds = 1;
    static constexpr double kPopAfterSeconds = 0.5;
    static constexpr double kPopSeconds = 0.7;
    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kNoLine = "No dialogue yet.";
    static constexpr const char* kFallbackVoiceJudge = "kimee";
    static constexpr int kVoiceVariants = 3;
    /// A recipe hitting this many of the round's themes is praised for all of them.
    static constexpr int kManyThemeHits = 3;

    /// `onReactionClosed` runs once, when the player has closed the scene.
    JudgeReactionScene(std::weak_ptr<BattleManager> battleManager, std::shared_ptr<Battler> currentBattler,
                       std::shared_ptr<DishJudgingResults> dishJudgingResults, std::function<void()> onReactionClosed);
    std::string className() const override { return "JudgeReactionScene"; }

    /// A panel's tap: that judge steps forward, unless one has already.
    void onContainerClicked(int index);
    void goToEmphasisSection(int index);
    /// The comment the judge makes on this scene's dish, its dish tags filled.
    std::string getDialogueText(const Judge& judge);

    /// The voice word of a reaction; the middling two share one.
    static std::string_view voiceWord(JudgeReactionType type);
    /// The comment lines a judge has for a reaction to a recipe: the first trigger that the recipe meets and
    /// the judge has lines for, in the order of the triggers; null when none has.
    static const std::vector<std::string>* findReactionLines(const Judge& judge, JudgeReactionType type,
                                                             const Recipe& recipe, int themeHits);

    const std::shared_ptr<DialogueWindow>& dialogueWindow() const { return _dialogueWindow; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupBackground();
    void setupContainers();
    void emphasizeJudgeComment();
    void playJudgeVoice(const Judge& judge);
    void closeReaction();
    JudgeReactionType reactionOf(const Judge& judge) const;
    double scoreOf(const Judge& judge) const;

    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<Battler> _currentBattler;
    std::shared_ptr<DishJudgingResults> _dishJudgingResults;
    std::function<void()> _onReactionClosed;
    std::vector<std::shared_ptr<JudgeReactionContainer>> _judgeReactionContainerArray;
    bool _hasPlayedEmphasisSection = false;
    bool _isClosing = false;
    std::shared_ptr<Judge> _judgeToComment;
    std::shared_ptr<engine::ScriptRunner> _emphasisDelaySC;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    std::shared_ptr<FadedBackground> _backgroundSprite;
    engine::Connection _closeTapSC;
};

} // namespace brazemire
