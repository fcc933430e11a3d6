/*
 * Runs the judging as a fixed chain of ten steps, five that serve the player's dish, four for the
 * opponent's, and a closing one. Each step hands its continuation to something slower, such as a
 * plate animation, a dialogue window, a tutorial or a pushed scene, and that continuation calls
 * playNextSequence to start the next step. Where the collaborator is absent, most steps advance at
 * once so the chain does not stall. Two flags steer it: _isOpponentsTurn tells the shared steps
 * whose dish is on show, and _isSequenceSkipped, set by endSequence, turns late continuations into
 * no-ops.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/JudgesReactionSequence.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/judge_reaction_scene/JudgeReactionScene.h"
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/ui/DishShowcaser.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/InputDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

#include <array>
#include <string>

namespace brazemire {

namespace {

constexpr const char* kUiLayer = "ui_layer";

} // namespace

// The order of the list is the order of play. The dialogue, reaction and hide steps appear twice
// and tell the two dishes apart by _isOpponentsTurn or by their argument, so the opponent's
// showcase must come before its dialogue. The lambdas only store `this`: the base is built before
// members such as _battleManager, so none of them may run during construction.
JudgesReactionSequence::JudgesReactionSequence(std::weak_ptr<BattleManager> battleManager)
    : pallimo::SequenceHandler({
          [this] { playPlayerDishShowcaseSequence(); },
          [this] { playDishIntroDialogue(); },
          [this] { playJudgeReactionTutorial(); },
          [this] { playJudgeReaction(); },
          [this] { hidePlayerDishShowcase(true); },
          [this] { playOpponentDishShowcaseSequence(); },
          [this] { playDishIntroDialogue(); },
          [this] { playJudgeReaction(); },
          [this] { hidePlayerDishShowcase(false); },
          [this] { endSequence(); },
      }),
      _battleManager(std::move(battleManager)) {}

std::shared_ptr<BattleManager> JudgesReactionSequence::battleManager() const {
    return _battleManager.lock();
}

// Null while the sequence has no entity or no arena above it; callers check for that before they
// reach for the dialogue window.
std::shared_ptr<KitchenArenaScene> JudgesReactionSequence::arenaScene() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<KitchenArenaScene>() : nullptr;
}

std::function<void()> JudgesReactionSequence::goOnLater() {
    // Windows, tutorials and the verdict outlive the sequence; a call after it has gone does nothing.
    std::weak_ptr<JudgesReactionSequence> weak = std::static_pointer_cast<JudgesReactionSequence>(shared_from_this());
    return [weak] {
        // Locking covers a sequence already destroyed; the isDisposed check covers one that was
        // disposed but is still kept alive by another owner.
        if (auto judging = weak.lock(); judging && !judging->isDisposed()) {
            judging->playNextSequence();
        }
    };
}

void JudgesReactionSequence::callAfter(double seconds, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void JudgesReactionSequence::startSequence(std::function<void()> onEnded) {
    engine::Entity* own = entityPointer();
    auto options = own != nullptr ? engine::getRootComponent<GameOptions>(*own) : nullptr;
    // The two flags differ: _canSkipJudging holds the player's option alone, while _skipsJudging
    // is also true when only the debug switch is on. Both are settled before the base starts,
    // because onStart and the first step read them.
    _canSkipJudging = options && options->canSkipJudging;
    _skipsJudging = DebugConfig::isOn(kSkipDebugSwitch, own) || _canSkipJudging;
    pallimo::SequenceHandler::startSequence(std::move(onEnded));
}

void JudgesReactionSequence::playNextSequence() {
    // After endSequence, a window closing or a delay running out may still ask for the next step;
    // dropping the request here keeps a finished chain from starting again.
    if (_isSequenceSkipped) {
        return;
    }
    pallimo::SequenceHandler::playNextSequence();
}

void JudgesReactionSequence::onStart() {
    pallimo::SequenceHandler::onStart();
    // The battle's own track is already back: the controller starts it as it hands over to the judging.
    fetchActors();
    // offersContinueButton already rules out the player's own option, so the extra _skipsJudging
    // test matters when the debug switch alone skips the judging.
    _skipButton.setup(*this, !_skipsJudging && offersContinueButton(), [this] { onContinueButtonClicked(nullptr); });
}

void JudgesReactionSequence::fetchActors() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    auto announcers = layout->findAll<AnnouncerActor>();
    if (!announcers.empty()) {
        _announcerSprite = announcers.front();
    }
    _playerChef = layout->find<ChefActor>("player_chef");
    _opponentChef = layout->find<ChefActor>("opponent_chef");
    // Seats are numbered from 1 but stored from index 0, so seat 3 lands at index 2. A seat that
    // is not found still pushes an empty entry, which keeps the later judges at their positions;
    // playAnimationForJudge passes over it.
    for (int seat = 1; seat <= 3; ++seat) {
        _judgeActorArray.push_back(
            layout->find<JudgeActor>(KitchenArenaScene::kJudgeObjectPrefix + std::to_string(seat)));
    }
}

bool JudgesReactionSequence::offersContinueButton() const {
    engine::Entity* own = entityPointer();
    auto tutorial = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    return !_canSkipJudging && tutorial && tutorial->hasClearedTutorial(kSkipTutorial);
}

void JudgesReactionSequence::onContinueButtonClicked(const engine::PointerEvent* /*event*/) {
    // Ignores clicks while the button is not offered and clicks that arrive after the sequence has
    // ended.
    if (!_skipButton.isOffered() || _isSequenceSkipped) {
        return;
    }
    _skipButton.fadeOut();
    if (auto arena = arenaScene(); arena && arena->getDialogueWindow()) {
        arena->getDialogueWindow()->hide();
    }
    // The end comes one second after the click, leaving time for the button to fade and the window
    // to go.
    callAfter(kSkipEndSeconds, [this] { endSequence(); });
}

// Picks the side by _isOpponentsTurn and gives null when the battle or the group is missing, so
// callers must check the result.
std::shared_ptr<Battler> JudgesReactionSequence::currentBattler() const {
    auto battle = battleManager();
    const auto group = !battle            ? nullptr
                       : _isOpponentsTurn ? battle->get_opponentBattlerGroup()
                                          : battle->get_playerBattlerGroup();
    return group ? group->get_currentBattler() : nullptr;
}

void JudgesReactionSequence::setupJudgeReactionScene(const std::shared_ptr<Battler>& battler,
                                                     const std::shared_ptr<DishJudgingResults>& results) {
    std::weak_ptr<JudgesReactionSequence> weak = std::static_pointer_cast<JudgesReactionSequence>(shared_from_this());
    // The reaction scene is only built here and waits in _reactionScene until playJudgeReaction
    // pushes it. Its callback moves the chain on half a second after the verdict is done, and
    // holds the sequence weakly because the scene can outlive it.
    _reactionScene = std::make_shared<JudgeReactionScene>(_battleManager, battler, results, [weak] {
        if (auto judging = weak.lock(); judging && !judging->isDisposed()) {
            judging->callAfter(kAfterOverlaySeconds, judging->goOnLater());
        }
    });
}

void JudgesReactionSequence::showDish(const std::shared_ptr<Battler>& battler, int orientation) {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto layer = layout ? layout->layer(kUiLayer) : nullptr;
    // The conditional yields a temporary pointer, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& recipe = battler ? battler->get_selectedRecipe() : nullptr;
    // At most one plate is tracked at a time, so a previous one is taken down before its pointer
    // is overwritten.
    removeDishShowcase();
    _dishShowcaser = std::make_shared<DishShowcaser>();
    _dishShowcaser->setup({recipe ? recipe->get_recipeID() : RecipeID(""), goOnLater(),
                           static_cast<DishShowcaseOrientation>(orientation)});
    auto holder = engine::Entity::create("dish showcase");
    // The plate rises behind the skip button.
    if (layer) {
        layer->addChildAt(holder, 0);
    } else if (own != nullptr) {
        own->addChild(holder);
    }
    holder->addComponent(_dishShowcaser);
}

void JudgesReactionSequence::removeDishShowcase() {
    if (!_dishShowcaser) {
        return;
    }
    // The plate lives on a holder entity made by showDish; disposing of that holder takes the
    // whole plate away, not just the component.
    if (auto holder = _dishShowcaser->entity()) {
        holder->dispose();
    }
    _dishShowcaser = nullptr;
}

void JudgesReactionSequence::playPlayerDishShowcaseSequence() {
    // When judging is skipped, the chain ends in its first step, before a reaction scene or a
    // plate is made.
    if (_skipsJudging) {
        endSequence();
        return;
    }
    auto battle = battleManager();
    const auto battler = currentBattler();
    setupJudgeReactionScene(battler, battle ? battle->get_playerDishJudgingResults() : nullptr);
    playAnimationForAllJudges(JudgeActorAnimationType::IDLE);
    if (auto announcer = _announcerSprite.lock()) {
        announcer->loopPointingAnimation(LookDirection::LEFT);
    }
    if (auto chef = _playerChef.lock()) {
        chef->loopBattleDoneAnimation();
    }
    if (auto chef = _opponentChef.lock()) {
        chef->loopTauntAnimation(LookDirection::LEFT);
    }
    showDish(battler, static_cast<int>(DishShowcaseOrientation::LEFT));
}

void JudgesReactionSequence::playOpponentDishShowcaseSequence() {
    // Must be set before currentBattler is called, or the player's dish would be shown a second
    // time. The later dialogue step also reads it to choose the host's line.
    _isOpponentsTurn = true;
    auto battle = battleManager();
    const auto battler = currentBattler();
    setupJudgeReactionScene(battler, battle ? battle->get_opponentDishJudgingResults() : nullptr);
    playAnimationForAllJudges(JudgeActorAnimationType::IDLE);
    if (auto chef = _playerChef.lock()) {
        chef->loopTauntAnimation(LookDirection::RIGHT);
    }
    if (auto chef = _opponentChef.lock()) {
        chef->loopBattleDoneAnimation();
    }
    if (auto announcer = _announcerSprite.lock()) {
        announcer->loopPointingAnimation(LookDirection::RIGHT);
    }
    showDish(battler, static_cast<int>(DishShowcaseOrientation::RIGHT));
}

void JudgesReactionSequence::playDishIntroDialogue() {
    playAnimationForAllJudges(JudgeActorAnimationType::TASTE);
    engine::Entity* own = entityPointer();
    auto arena = arenaScene();
    if (own == nullptr || !arena || !arena->getDialogueWindow()) {
        playNextSequence();
        return;
    }
    engine::Entity& root = own->topmost();
    auto services = root.getComponent<engine::RuntimeServices>();
    auto audio = root.getComponent<gantrel::AudioPlayer>();
    // A draw of 0.29 plays a sound and a draw of 0.30 does not.
    if (services && audio && services->random().next() < kAudienceSoundChance) {
        // Built once and reused by later presentations. Its size follows kAudienceSounds but its
        // entries are written out by hand, so a sound added there must be added here too, or the
        // array gains an empty path.
        static const std::array<std::string, std::size(kAudienceSounds)> sounds{kAudienceSounds[0], kAudienceSounds[1],
                                                                                kAudienceSounds[2], kAudienceSounds[3]};
        audio->playRandomAudioFromArray(sounds);
    }
    if (auto announcer = _announcerSprite.lock()) {
        announcer->loopAnnouncingAnimation();
    }
    auto lines = std::make_shared<DialogueSet>();
    auto records = root.getComponent<RecordsManager>();
    if (records && records->getDialogueRecords() && services) {
        lines->pushDialogueID(*records->getDialogueRecords(), _isOpponentsTurn ? kOpponentDishLine : kPlayerDishLine,
                              services->random());
    }
    // The recipe's description follows the host's line in the same set, so one window shows both
    // and the chain moves on once.
    if (const auto battler = currentBattler(); battler && battler->get_selectedRecipe()) {
        lines->pushString(battler->get_selectedRecipe()->get_recipeDescription());
    }
    arena->getDialogueWindow()->show(lines, TexturePackPath{kPortraitSheet, kAnnouncerPortrait}, std::nullopt, true,
                                     goOnLater());
}

void JudgesReactionSequence::playJudgeReactionTutorial() {
    engine::Entity* own = entityPointer();
    auto tutorial = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // Without a tutorial manager, or once this tutorial has been cleared, the step passes straight
    // through.
    if (!tutorial || tutorial->hasClearedTutorial(kBeforeJudgingTutorial)) {
        playNextSequence();
        return;
    }
    tutorial->startTutorial(kBeforeJudgingTutorial, goOnLater());
}

void JudgesReactionSequence::playJudgeReaction() {
    _skipButton.fadeOut();
    callAfter(kOverlayPushDelaySeconds, [this] {
        engine::Entity* own = entityPointer();
        auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
        // Takes the scene out of the member, so it can be pushed only once and a later endSequence
        // no longer holds it.
        auto reaction = std::exchange(_reactionScene, nullptr);
        if (!scenes || !reaction) {
            playNextSequence();
            return;
        }
        // Nothing advances the chain here; the callback given to the scene in
        // setupJudgeReactionScene does that.
        scenes->pushSceneWhenFree(reaction, std::make_shared<engine::FadeTransition>(kOverlayFadeSeconds));
    });
}

void JudgesReactionSequence::hidePlayerDishShowcase(bool canShowContinueButton) {
    // The player's plate passes true and the opponent's false, so the button can return only while
    // a second dish is still to come.
    if (canShowContinueButton && offersContinueButton()) {
        _skipButton.slideIn();
    } else {
        _skipButton.stayHidden();
    }
    if (!_dishShowcaser) {
        playNextSequence();
        return;
    }
    _dishShowcaser->playExitAnimation([this] {
        removeDishShowcase();
        playNextSequence();
        if (auto chef = _playerChef.lock()) {
            chef->loopIdleAnimation();
        }
        if (auto chef = _opponentChef.lock()) {
            chef->loopIdleAnimation();
            chef->resetDirection();
        }
        if (auto announcer = _announcerSprite.lock()) {
            announcer->loopIdleAnimation();
        }
    });
}

void JudgesReactionSequence::playAnimationForAllJudges(JudgeActorAnimationType type) {
    for (int position = 0; position < static_cast<int>(_judgeActorArray.size()); ++position) {
        playAnimationForJudge(type, position);
    }
}

void JudgesReactionSequence::playAnimationForJudge(JudgeActorAnimationType type, int judgePosition) {
    // Positions count from 0; anything outside the array is ignored, including every position
    // before fetchActors has filled it.
    if (judgePosition < 0 || judgePosition >= static_cast<int>(_judgeActorArray.size())) {
        return;
    }
    if (auto judge = _judgeActorArray[static_cast<std::size_t>(judgePosition)].lock()) {
        judge->loop(type);
    }
}

void JudgesReactionSequence::endSequence() {
    // The last step, the skipped first step and the delayed click can all lead here; only the
    // first call does the work.
    if (_isSequenceSkipped) {
        return;
    }
    // Set before the window is hidden, so a continuation fired by its closing finds the sequence
    // already over.
    _isSequenceSkipped = true;
    playAnimationForAllJudges(JudgeActorAnimationType::IDLE);
    if (auto arena = arenaScene(); arena && arena->getDialogueWindow()) {
        arena->getDialogueWindow()->hide(true);
    }
    // A plate left up by a skip would stand over the results; it goes with the judging.
    removeDishShowcase();
    _reactionScene = nullptr;
    pallimo::SequenceHandler::endSequence();
}

void JudgesReactionSequence::onDispose() {
    pallimo::SequenceHandler::onDispose();
    // The click handler holds a raw `this`, so it is disconnected when the sequence is disposed.
    _skipButton.disconnect();
    _judgeActorArray.clear();
    _reactionScene = nullptr;
    _dishShowcaser = nullptr;
}

} // namespace brazemire
