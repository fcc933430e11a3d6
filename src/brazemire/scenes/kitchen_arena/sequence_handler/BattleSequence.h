#pragma once

#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleSequenceType.h"
#include "brazemire/scenes/kitchen_arena/ui/ArenaSkipButton.h"
#include "engine/Connection.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class Entity;
class Sprite;
struct PointerEvent;
} // namespace brazemire::engine

namespace brazemire {

class AnnouncerActor;
class AudienceCheerSprite;
class BattleAchievementManager;
class BattleManager;
class ChefActor;
class ComponentBubble;
class ComponentBubbleSpawner;
class CountdownUI;
class JudgeActor;

/// The cooking show of a round, about ten seconds: both chefs go through preparing, cooking and plating at
/// their stations while the host points from one to the other and the judges look on, and a closing 3-2-1
/// ends on "done". Bubbles rise over both chefs for their dishes' power, and over the player's chef special ones
/// for what the dish achieved, each with its box and, for a theme hit, the cheering crowd. The round is already
/// scored when it starts, so the show only displays the outcome; once the player has learnt the arena, a skip
/// button cuts it short.
class BattleSequence final : public pallimo::SequenceHandler {
public:
    static constexpr const char* kSkipTutorial = "battle2_resultscreen";
    static constexpr double kSectionSeconds = 3;
    static constexpr double kAnnouncerDelaySeconds = 0.25;
    static constexpr double kJudgesFirstDelaySeconds = 0;
    static constexpr double kJudgesSecondDelaySeconds = 1.5;
    static constexpr double kPlatingJudgesFirstDelaySeconds = 3;
    /// Chefs put their plates down this long into the closing countdown.
    static constexpr double kDoneAfterSeconds = 3;
    static constexpr double kSkipEndSeconds = 1;
    static constexpr double kCookingMoveDelaySeconds = 0.1;
    /// Where a skeleton without a "Dishes" bone holds its pan, left of its origin.
    static constexpr double kMissingDishesBoneOffset = 33;
    static constexpr const char* kDishesBone = "Dishes";
    static constexpr const char* kPassionAnimation = "passion";
    /// The bubbles of a show are spread over this much of it; the last ones are due before the chefs are done.
    static constexpr double kBubbleSeconds = 9;
    static constexpr double kBubbleXRange = 150;

    explicit BattleSequence(std::weak_ptr<BattleManager> battleManager);

    void startSequence(std::function<void()> onEnded = {}) override;
    void endSequence() override;

    /// Puts both chefs into a pose set at their stations.
    void updateChefActorAnimation(BattleSequenceType type);
    void playRandomAnimationForJudges(double delaySeconds);
    /// The skip: taken only while the button is offered.
    void onContinueButtonClicked(const engine::PointerEvent* event = nullptr);
    void resetChefPositions();
    /// Hears the player's bubbles: a theme hit sets the crowd cheering, and every special bubble shows its box.
    void onBubbleSpawned(const std::shared_ptr<ComponentBubble>& bubble);

    const std::shared_ptr<ComponentBubbleSpawner>& playerBubbleSpawner() const { return _playerBubbleSpawner; }
    const std::shared_ptr<ComponentBubbleSpawner>& opponentBubbleSpawner() const { return _opponentBubbleSpawner; }
    const std::shared_ptr<BattleAchievementManager>& battleAchievementManager() const {
        return _battleAchievementManager;
    }
    const std::shared_ptr<AudienceCheerSprite>& audienceCheerSprite() const { return _audienceCheerSprite; }

    bool isContinueButtonHidden() const { return _skipButton.isHidden(); }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void playPreparationSection();
    void playCookingSection();
    void playPlatingSection();
    void startEndingCountdown();

    void setupAudienceCheerSprite();
    void setupBattleAchievementManager();
    void setupBubbleSpawners();
    void startBubbles();
    void stopBubbles();
    void setupSkipButton();
    void placeChefForPose(ChefActor& actor, const engine::Sprite* prepArea, const engine::Sprite* cookingArea,
                          BattleSequenceType type, bool perfect);
    void announcerLoop(void (AnnouncerActor::*pose)());
    void callAfter(double seconds, std::function<void()> action);
    std::shared_ptr<BattleManager> battleManager() const;

    std::weak_ptr<BattleManager> _battleManager;
    bool _canSkipCooking = false;
    std::weak_ptr<ChefActor> _playerActor;
    std::weak_ptr<ChefActor> _opponentActor;
    std::weak_ptr<AnnouncerActor> _announcerSprite;
    std::vector<std::weak_ptr<JudgeActor>> _judgeActorArray;
    std::weak_ptr<engine::Sprite> _playerPrepArea;
    std::weak_ptr<engine::Sprite> _playerCookingArea;
    std::weak_ptr<engine::Sprite> _opponentPrepArea;
    std::weak_ptr<engine::Sprite> _opponentCookingArea;
    std::shared_ptr<ComponentBubbleSpawner> _playerBubbleSpawner;
    std::shared_ptr<ComponentBubbleSpawner> _opponentBubbleSpawner;
    std::shared_ptr<BattleAchievementManager> _battleAchievementManager;
    std::shared_ptr<AudienceCheerSprite> _audienceCheerSprite;
    std::weak_ptr<CountdownUI> _countdownUI;
    ArenaSkipButton _skipButton;
    bool _isBattleSequenceSkipped = false;
};

} // namespace brazemire
