#pragma once

#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActorAnimationType.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class BattleManager;
class Chef;
class DishJudgingResults;
class JudgeActor;
class KitchenArenaScene;

/// The end of a round: the results card, then, in the last round, the opponent's parting line; the judges'
/// applause with the leader happy and the other chef sad; in the last round the rewards screen and after a
/// win the competition's closing line; and after a won recruit round the offer to join the school. It only
/// orders what the player sees: the controller settled scores, winner, rewards and the recruit itself.
class BattleResultsSequence final : public pallimo::SequenceHandler {
public:
    static constexpr double kBeforeLineSeconds = 0.5;
    static constexpr double kAfterLineSeconds = 0.5;
    static constexpr double kBeforeRewardsSeconds = 0.35;
    static constexpr double kAfterOutroSeconds = 0.25;
    static constexpr double kBeforeRecruitSeconds = 0.25;
    static constexpr double kPopUpSeconds = 0.7;
    /// The fade in of a chef who stepped aside for a line's figure.
    static constexpr double kStandBackSeconds = 0.3;
    static constexpr const char* kPortraitSheet = "portraits/portraits";

    BattleResultsSequence(std::weak_ptr<BattleManager> battleManager,
                          std::shared_ptr<DishJudgingResults> playerDishJudgingResults,
                          std::shared_ptr<DishJudgingResults> opponentDishJudgingResults);

    /// Loops one animation on every judge at the table.
    void playAnimationForAllJudges(JudgeActorAnimationType type);
    void playWinAndLostAnimations();
    /// The recruit dialog's yes: the opponent joins the school.
    void onRecruitChef();

    bool isLastRound() const;
    bool hasPlayerWon() const;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void showBattleResultsScreen();
    void playOpponentDialogue();
    void playOnBattleEndAnimations();
    void showBattleRewardsScreen();
    void playOutroDialogue();
    void showRecruitmentSection();

    void speakOpponentLine();
    /// Shows one line in the arena's window; `onClosed` runs when the window has closed.
    bool showLine(const std::string& line, const std::string& speaker, const std::string& pose, bool poseOnLeft,
                  std::function<void()> onClosed);
    std::shared_ptr<Chef> opponentChef() const;
    /// The next step, for screens and dialogs that may outlive the sequence.
    std::function<void()> goOnLater();
    void callAfter(double seconds, std::function<void()> action);

    std::shared_ptr<BattleManager> battleManager() const;
    std::shared_ptr<KitchenArenaScene> arenaScene() const;

    std::weak_ptr<BattleManager> _battleManager;
    std::shared_ptr<DishJudgingResults> _playerDishJudgingResults;
    std::shared_ptr<DishJudgingResults> _opponentDishJudgingResults;
    std::vector<std::weak_ptr<JudgeActor>> _judgeActorArray;
};

} // namespace brazemire
