#pragma once

#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActorAnimationType.h"
#include "brazemire/scenes/kitchen_arena/ui/ArenaSkipButton.h"
#include "engine/Connection.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class Sprite;
struct PointerEvent;
} // namespace brazemire::engine

namespace brazemire {

class AnnouncerActor;
class BattleManager;
class Battler;
class ChefActor;
class DishJudgingResults;
class DishShowcaser;
class JudgeActor;
class JudgeReactionScene;
class KitchenArenaScene;

/// The judging of a round, after the cooking show: the player's dish is carried in on a plate, the host
/// presents it, the judges taste it and the judges' reactions pop up over the arena with their scores and one
/// judge's comment; then the same for the opponent's dish. A player who has learnt the arena may skip the
/// rest with the arena's skip button, and one who chose to skip judging sees none of it.
class JudgesReactionSequence final : public pallimo::SequenceHandler {
public:
    static constexpr const char* kSkipTutorial = "battle2_resultscreen";
    static constexpr const char* kBeforeJudgingTutorial = "battle1_beforejudging";
    static constexpr const char* kSkipDebugSwitch = "skipJudgesReactionSequence";
    static constexpr const char* kPlayerDishLine = "announcer_player_dish_reveal";
    static constexpr const char* kOpponentDishLine = "announcer_opponent_dish_reveal";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kAnnouncerPortrait = "announcer_jimmy_portrait";
    static constexpr const char* kAudienceSounds[] = {"audio/sfx/aah1", "audio/sfx/aah2", "audio/sfx/ooh1",
                                                      "audio/sfx/ooh2"};
    /// About three presentations in ten begin with the audience's wonder.
    static constexpr double kAudienceSoundChance = 0.3;
    static constexpr double kOverlayPushDelaySeconds = 0.5;
    static constexpr double kOverlayFadeSeconds = 0.7;
    static constexpr double kAfterOverlaySeconds = 0.5;
    static constexpr double kSkipEndSeconds = 1;

    explicit JudgesReactionSequence(std::weak_ptr<BattleManager> battleManager);

    /// Decides whether the judging is shown at all, then runs it; `onEnded` runs once at its end.
    void startSequence(std::function<void()> onEnded = {}) override;
    void playNextSequence() override;
    void endSequence() override;

    /// Sinks the plate on show; after the player's dish the skip button may come back.
    void hidePlayerDishShowcase(bool canShowContinueButton = true);
    void playAnimationForAllJudges(JudgeActorAnimationType type);
    void playAnimationForJudge(JudgeActorAnimationType type, int judgePosition);
    /// The skip: taken only while the button is offered.
    void onContinueButtonClicked(const engine::PointerEvent* event = nullptr);

    bool isContinueButtonHidden() const { return _skipButton.isHidden(); }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void playPlayerDishShowcaseSequence();
    void playOpponentDishShowcaseSequence();
    void playDishIntroDialogue();
    void playJudgeReactionTutorial();
    void playJudgeReaction();

    void fetchActors();
    bool offersContinueButton() const;
    void setupJudgeReactionScene(const std::shared_ptr<Battler>& battler,
                                 const std::shared_ptr<DishJudgingResults>& results);
    void showDish(const std::shared_ptr<Battler>& battler, int orientation);
    void removeDishShowcase();
    std::shared_ptr<Battler> currentBattler() const;
    /// A step's way on that does nothing once the sequence has gone.
    std::function<void()> goOnLater();
    void callAfter(double seconds, std::function<void()> action);
    std::shared_ptr<BattleManager> battleManager() const;
    std::shared_ptr<KitchenArenaScene> arenaScene() const;

    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<JudgeReactionScene> _reactionScene;
    std::shared_ptr<DishShowcaser> _dishShowcaser;
    std::weak_ptr<AnnouncerActor> _announcerSprite;
    std::weak_ptr<ChefActor> _playerChef;
    std::weak_ptr<ChefActor> _opponentChef;
    std::vector<std::weak_ptr<JudgeActor>> _judgeActorArray;
    ArenaSkipButton _skipButton;
    bool _canSkipJudging = false;
    bool _skipsJudging = false;
    bool _isSequenceSkipped = false;
    bool _isOpponentsTurn = false;
};

} // namespace brazemire
