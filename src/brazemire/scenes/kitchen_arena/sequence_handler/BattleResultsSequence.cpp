/*
 * Plays what follows the judging of a round as a chain of steps: results screen, opponent's line,
 * end animations, rewards, outro line and recruitment. Each of these steps must lead to one
 * playNextSequence call, directly, after a pause or through a callback given to a screen or
 * dialogue; otherwise the chain stops there. Rewards and both spoken lines belong to the last
 * round, while the results screen, the animations and a possible recruitment come after any round.
 * The battle is held weakly and looked up again in each step that needs it.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleResultsSequence.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionDialogue.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/scenes/battle_results_scene/BattleResultsScene.h"
#include "brazemire/scenes/battle_rewards_scene/BattleRewardsScene.h"
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

// The list is the order of play. The base is constructed before the members below it, so the steps
// must not run during construction: they read the battle and the judging results.
BattleResultsSequence::BattleResultsSequence(std::weak_ptr<BattleManager> battleManager,
                                             std::shared_ptr<DishJudgingResults> playerDishJudgingResults,
                                             std::shared_ptr<DishJudgingResults> opponentDishJudgingResults)
    : pallimo::SequenceHandler({
          [this] { showBattleResultsScreen(); },
          [this] { playOpponentDialogue(); },
          [this] { playOnBattleEndAnimations(); },
          [this] { showBattleRewardsScreen(); },
          [this] { playOutroDialogue(); },
          [this] { showRecruitmentSection(); },
          [this] { endSequence(); },
      }),
      _battleManager(std::move(battleManager)), _playerDishJudgingResults(std::move(playerDishJudgingResults)),
      _opponentDishJudgingResults(std::move(opponentDishJudgingResults)) {}

// Null once the battle is gone, so callers test the result before use.
std::shared_ptr<BattleManager> BattleResultsSequence::battleManager() const {
    return _battleManager.lock();
}

std::shared_ptr<KitchenArenaScene> BattleResultsSequence::arenaScene() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<KitchenArenaScene>() : nullptr;
}

// Without a battle this is true. In a battle of three rounds, rounds 1 and 2 give false and round
// 3 gives true.
bool BattleResultsSequence::isLastRound() const {
    auto battle = battleManager();
    return !battle || battle->get_currentRoundNumber() >= battle->get_maxNumOfRounds();
}

// Decided by the winner's class alone: an EnemyBattler means the player lost. Anything else,
// including no winner or no battle, counts as won.
bool BattleResultsSequence::hasPlayerWon() const {
    auto battle = battleManager();
    return !std::dynamic_pointer_cast<EnemyBattler>(battle ? battle->get_battleWinner() : nullptr);
}

// Makes the callback that screens and notices receive to continue the chain. It holds the sequence
// weakly, so a screen that stays around does not keep it alive, and a call after disposal does
// nothing. shared_from_this needs an owning shared_ptr, so this cannot be called from the
// constructor.
std::function<void()> BattleResultsSequence::goOnLater() {
    std::weak_ptr<BattleResultsSequence> weak = std::static_pointer_cast<BattleResultsSequence>(shared_from_this());
    return [weak] {
        if (auto results = weak.lock(); results && !results->isDisposed()) {
            results->playNextSequence();
        }
    };
}

void BattleResultsSequence::callAfter(double seconds, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void BattleResultsSequence::onStart() {
    pallimo::SequenceHandler::onStart();
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        // Without a layout the list of judges stays empty and the clapping step simply does
        // nothing.
        return;
    }
    for (const auto& judge : layout->findAll<JudgeActor>()) {
        _judgeActorArray.push_back(judge);
    }
}

// The opponent's group keeps its battler only as the current one, so the chef is taken from there
// and not from the battler array. A missing link anywhere on the way gives null.
std::shared_ptr<Chef> BattleResultsSequence::opponentChef() const {
    auto battle = battleManager();
    const auto group = battle ? battle->get_opponentBattlerGroup() : nullptr;
    const auto battler = group ? group->get_currentBattler() : nullptr;
    return battler ? battler->get_chef() : nullptr;
}

// With a scene manager the step ends only through the callback given to the screen. Without one
// there is nothing to show, and the chain moves on at once.
void BattleResultsSequence::showBattleResultsScreen() {
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes) {
        playNextSequence();
        return;
    }
    auto screen = std::make_shared<BattleResultsScene>(_battleManager, _playerDishJudgingResults,
                                                       _opponentDishJudgingResults, goOnLater());
    scenes->pushSceneWhenFree(screen,
                              std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
}

// Before the last round the opponent says nothing, but both pauses still pass, so the step takes
// kBeforeLineSeconds plus kAfterLineSeconds. In the last round the second pause starts after the
// line is closed.
void BattleResultsSequence::playOpponentDialogue() {
    callAfter(kBeforeLineSeconds, [this] {
        if (isLastRound()) {
            speakOpponentLine();
        } else {
            callAfter(kAfterLineSeconds, [this] { playNextSequence(); });
        }
    });
}

// The text comes from the battle's first competition, even when the last round is another one. The
// "victory" text is the one for the player's victory, so the opponent speaks it in the "failure"
// pose; after a player's defeat the other text comes with "taunt".
void BattleResultsSequence::speakOpponentLine() {
    auto battle = battleManager();
    const auto first = battle ? battle->getFirstCompetition() : nullptr;
    const auto dialogue = first ? first->get_competitionDialogue() : nullptr;
    const auto chef = opponentChef();
    const bool won = hasPlayerWon();
    const auto* line = dialogue ? (won ? &dialogue->get_opponentPostResultVictoryDialogue()
                                       : &dialogue->get_opponentPostResultDefeatDialogue())
                                : nullptr;
    std::weak_ptr<BattleResultsSequence> weak = std::static_pointer_cast<BattleResultsSequence>(shared_from_this());
    // Used in two ways, as the dialogue's closing callback or called directly when no line
    // appears, so that the pause and the next step follow in both cases.
    const auto finish = [weak] {
        if (auto results = weak.lock(); results && !results->isDisposed()) {
            results->callAfter(kAfterLineSeconds, [results] { results->playNextSequence(); });
        }
    };
    // The order matters: the line is dereferenced only after the pointer and the optional have
    // been checked, and showLine, which has visible effects, runs last. Its false result means
    // that the callback was not passed on, so finish is called here.
    if (!chef || line == nullptr || !*line || (*line)->empty() ||
        !showLine(**line, chef->get_chefID().chefIDString, won ? "failure" : "taunt", false, finish)) {
        finish();
    }
}

// Returns false when there is no arena, dialogue window or entity; onClosed is then never called
// and the caller must go on by itself. True means that the window has been given the callback.
bool BattleResultsSequence::showLine(const std::string& line, const std::string& speaker, const std::string& pose,
                                     bool poseOnLeft, std::function<void()> onClosed) {
    auto arena = arenaScene();
    engine::Entity* own = entityPointer();
    if (!arena || !arena->getDialogueWindow() || own == nullptr) {
        return false;
    }
    engine::Entity& root = own->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    // Without a skin manager no skin is named, and the pose path is asked for without one.
    const auto skin = skins ? skins->getSkinNameForCharacter(speaker, true, true) : std::nullopt;
    const std::string still =
        characters.getCharacterPosePath(speaker, characters.getPoseFileName(speaker, pose), skin).getFullPath();
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(line);
    // The line's figure slides in where the chef on its side stands: that chef steps aside until the line
    // is read, so that one figure, in the line's pose, is seen.
    auto layout = own->getComponentFromParents<engine::SceneLayout>();
    auto standing = layout ? layout->find<ChefActor>(poseOnLeft ? "player_chef" : "opponent_chef") : nullptr;
    const auto face = standing && standing->entity() ? standing->entity()->sprite() : nullptr;
    // Only a visible chef is hidden and later shown again. One that was already hidden stays so,
    // since the callback is then left unwrapped.
    if (face != nullptr && face->isVisible()) {
        standing->hide();
        std::weak_ptr<ChefActor> aside = standing;
        // Wraps the caller's callback: the chef returns first, then the chain goes on. The chef is
        // held weakly, so the dialogue window does not keep the actor alive, and an actor that is
        // gone is skipped without losing the caller's callback.
        onClosed = [aside, onClosed = std::move(onClosed)] {
            if (auto chef = aside.lock()) {
                chef->show(kStandBackSeconds);
            }
            if (onClosed) {
                onClosed();
            }
        };
    }
    arena->getDialogueWindow()->show(lines, characters.getCharacterPortraitPath(speaker),
                                     std::vector<std::string>{still}, poseOnLeft, std::move(onClosed));
    return true;
}

// Starts the animations and moves on without waiting for them, so they loop on behind the steps
// that follow.
void BattleResultsSequence::playOnBattleEndAnimations() {
    playAnimationForAllJudges(JudgeActorAnimationType::CLAP);
    playWinAndLostAnimations();
    playNextSequence();
}

void BattleResultsSequence::playAnimationForAllJudges(JudgeActorAnimationType type) {
    for (const auto& weak : _judgeActorArray) {
        // The actors are held weakly, so a judge removed from the scene since onStart is passed
        // over.
        if (auto judge = weak.lock()) {
            judge->loop(type);
        }
    }
}

void BattleResultsSequence::playWinAndLostAnimations() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto player = layout ? layout->find<ChefActor>("player_chef") : nullptr;
    auto opponent = layout ? layout->find<ChefActor>("opponent_chef") : nullptr;
    // The references pick which of the two local pointers is happy and which is sad. Either may be
    // null, so each is tested by itself and one missing chef does not stop the other's animation.
    auto& happy = hasPlayerWon() ? player : opponent;
    auto& sad = hasPlayerWon() ? opponent : player;
    if (happy) {
        happy->loopHappyAnimation();
    }
    if (sad) {
        sad->loopSadnessAnimation();
    }
}

// Earlier rounds pass straight through with no pause. In the last round the rewards are read only
// after the pause, and if they or the scene manager are missing, the chain goes on without a
// screen.
void BattleResultsSequence::showBattleRewardsScreen() {
    if (!isLastRound()) {
        playNextSequence();
        return;
    }
    callAfter(kBeforeRewardsSeconds, [this] {
        auto battle = battleManager();
        engine::Entity* own = entityPointer();
        auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
        const auto rewards = battle ? battle->get_gereratedRewards() : nullptr;
        if (!scenes || !rewards) {
            playNextSequence();
            return;
        }
        auto screen = std::make_shared<BattleRewardsScene>(_battleManager, hasPlayerWon(), rewards, goOnLater());
        scenes->pushSceneWhenFree(screen,
                                  std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
    });
}

// Needs the last round, a player's win, a non-empty text and a speaker. The dialogue is tested
// before its fields because the first competition may have none.
void BattleResultsSequence::playOutroDialogue() {
    auto battle = battleManager();
    const auto first = battle ? battle->getFirstCompetition() : nullptr;
    const auto dialogue = first ? first->get_competitionDialogue() : nullptr;
    if (!isLastRound() || !hasPlayerWon() || !dialogue || !dialogue->get_outroVictoryDialogue() ||
        dialogue->get_outroVictoryDialogue()->empty() || !dialogue->get_outroVictoryCharacterID()) {
        playNextSequence();
        return;
    }
    std::weak_ptr<BattleResultsSequence> weak = std::static_pointer_cast<BattleResultsSequence>(shared_from_this());
    // The speaker is the character named by the dialogue, not necessarily a chef of this battle.
    // The figure is placed on the left, so it is the player's chef who steps aside.
    const bool shown = showLine(
        *dialogue->get_outroVictoryDialogue(), *dialogue->get_outroVictoryCharacterID(), "neutral", true, [weak] {
            if (auto results = weak.lock(); results && !results->isDisposed()) {
                results->callAfter(kAfterOutroSeconds, [results] { results->playNextSequence(); });
            }
        });
    // The callback above runs only for a line that was shown, so exactly one of the two ways
    // continues the chain.
    if (!shown) {
        playNextSequence();
    }
}

// Looks at the current round's competition, where the spoken lines use the first one, and does not
// ask for the last round. A won RECRUIT round in the middle of a battle therefore makes the offer
// too.
void BattleResultsSequence::showRecruitmentSection() {
    auto battle = battleManager();
    const auto current = battle ? battle->getCurrentCompetition() : nullptr;
    if (!current || current->get_competitionType() != CompetitionType::RECRUIT || !hasPlayerWon() || !opponentChef()) {
        playNextSequence();
        return;
    }
    callAfter(kBeforeRecruitSeconds, [this] {
        auto school = battleManager() ? battleManager()->get_playerSchool() : nullptr;
        const auto chef = opponentChef();
        engine::Entity* own = entityPointer();
        // Looked up afresh, since the battle, the chef or the entity may have gone during the
        // pause.
        if (!school || !chef || own == nullptr) {
            playNextSequence();
            return;
        }
        const std::string& name = chef->get_fullName();
        std::weak_ptr<BattleResultsSequence> weak = std::static_pointer_cast<BattleResultsSequence>(shared_from_this());
        // A chef who joined in an earlier round of this fight holds his place already: telling him there is no
        // room would tell the player he never came.
        if (!school->hasMemberSlotsLeft() && !school->isMember(chef->get_chefID())) {
            NotificationScene::showNotificationScene(
                *own, "Maybe next time",
                name +
                    " was interested in joining your school, but you did not have space. You have to dismiss "
                    "another chef and fight " +
                    name + " again next time.",
                "OK", goOnLater());
            return;
        }
        // "No" continues the chain directly. "Yes" goes to onRecruitChef, which continues it
        // itself, so the answer must not also call goOnLater.
        NotificationScene::showNotificationChoiceScene(
            *own, "Recruit chef?", "Do you want " + name + " to join your school?", "Yes",
            [weak] {
                if (auto results = weak.lock(); results && !results->isDisposed()) {
                    results->onRecruitChef();
                }
            },
            "No", goOnLater());
    });
}

// The chef is handed to the battle before the notice appears, so the recruitment does not depend
// on the notice being closed. The chain continues when the notice calls back.
void BattleResultsSequence::onRecruitChef() {
    auto battle = battleManager();
    const auto chef = opponentChef();
    engine::Entity* own = entityPointer();
    if (!battle || !chef || own == nullptr) {
        playNextSequence();
        return;
    }
    battle->recruitNewChef(chef);
    NotificationScene::showNotificationScene(*own, "New member!", chef->get_fullName() + " has joined your team!", "OK",
                                             goOnLater());
}

// Releases this sequence's shares in both sides' judging results. Callbacks still held by screens
// or the dialogue window find the sequence disposed and do nothing.
void BattleResultsSequence::onDispose() {
    pallimo::SequenceHandler::onDispose();
    _judgeActorArray.clear();
    _playerDishJudgingResults = nullptr;
    _opponentDishJudgingResults = nullptr;
}

} // namespace brazemire
