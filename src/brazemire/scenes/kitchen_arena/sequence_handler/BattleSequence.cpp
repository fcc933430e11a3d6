/*
 * Runs the timed cooking show of one round as five steps handed to the base sequence: preparation,
 * cooking, plating, a closing countdown and the end. Delays lead from one step to the next until
 * the countdown, whose callback brings the last one. startSequence finds the two chefs and onStart
 * gathers the host, judges and station markers and builds the crowd, achievement boxes, bubble
 * spawners and skip button. Bubbles start with the first step and run alongside the others, and
 * the player's ones pass through onBubbleSpawned to the crowd and the boxes. A click on the skip
 * button sets a flag that the countdown step checks, and then ends the show through the same
 * endSequence as the normal course.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleSequence.h"

#include "brazemire/managers/GameOptions.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleAchievementManager.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/ui/ArenaSkipButton.h"
#include "brazemire/scenes/kitchen_arena/ui/AudienceCheerSprite.h"
#include "brazemire/scenes/kitchen_arena/ui/CountdownUI.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubbleSpawner.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeHitBubble.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/utils/MiscUtils.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/SpineMovie.h"

namespace brazemire {

namespace {

// Gives a weak pointer to the sprite of a named marker in the layout, so the show does not keep
// the arena's sprites alive. A missing marker yields an empty pointer, which the placing code
// takes as a reason to leave the chef's position alone.
std::weak_ptr<engine::Sprite> markerSprite(const engine::SceneLayout& layout, const char* name) {
    auto entity = layout.findEntity(name);
    if (!entity || entity->sprite() == nullptr) {
        return {};
    }
    return std::static_pointer_cast<engine::Sprite>(entity->sprite()->shared_from_this());
}

} // namespace

// The order of this list is the order of the show, and playNextSequence moves along it. The
// lambdas capture this, so they are only good while the handler itself lives.
BattleSequence::BattleSequence(std::weak_ptr<BattleManager> battleManager)
    : pallimo::SequenceHandler({
          [this] { playPreparationSection(); },
          [this] { playCookingSection(); },
          [this] { playPlatingSection(); },
          [this] { startEndingCountdown(); },
          [this] { endSequence(); },
      }),
      _battleManager(std::move(battleManager)) {}

std::shared_ptr<BattleManager> BattleSequence::battleManager() const {
    return _battleManager.lock();
}

// The delay is scheduled on the show's own entity. The actions passed in mostly capture a bare
// this, so they count on not outliving that entity; whatever is placed elsewhere in the scene
// needs a weak pointer instead.
void BattleSequence::callAfter(double seconds, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

void BattleSequence::startSequence(std::function<void()> onEnded) {
    engine::Entity* own = entityPointer();
    if (auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr) {
        // The chefs are looked up before the base class starts the sequence, so that the first
        // pose change already finds them. Without a layout both pointers stay empty and pose
        // changes pass over the chefs.
        _playerActor = layout->find<ChefActor>("player_chef");
        _opponentActor = layout->find<ChefActor>("opponent_chef");
    }
    pallimo::SequenceHandler::startSequence(std::move(onEnded));
}

void BattleSequence::onStart() {
    pallimo::SequenceHandler::onStart();
    engine::Entity* own = entityPointer();
    auto options = own != nullptr ? engine::getRootComponent<GameOptions>(*own) : nullptr;
    // Read before the layout check, because playPreparationSection needs the answer even when the
    // rest of the setup is left out.
    _canSkipCooking = options && options->canSkipCooking;
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    // Without a layout none of the helpers below are created. The spawners, boxes and crowd then
    // stay null, which is why startBubbles, stopBubbles and onBubbleSpawned test for them.
    if (!layout) {
        return;
    }
    auto announcers = layout->findAll<AnnouncerActor>();
    if (!announcers.empty()) {
        _announcerSprite = announcers.front();
    }
    _playerPrepArea = markerSprite(*layout, "player_prep_area");
    _playerCookingArea = markerSprite(*layout, "player_cooking_area");
    _opponentPrepArea = markerSprite(*layout, "opponent_prep_area");
    _opponentCookingArea = markerSprite(*layout, "opponent_cooking_area");
    for (const auto& judge : layout->findAll<JudgeActor>()) {
        _judgeActorArray.push_back(judge);
    }
    // In this order, so the crowd stands under the boxes and the bubbles rise over both.
    setupAudienceCheerSprite();
    setupBattleAchievementManager();
    setupBubbleSpawners();
    setupSkipButton();
}

void BattleSequence::setupAudienceCheerSprite() {
    engine::Entity* own = entityPointer();
    // The entity is dereferenced without a test here and in the next two setups: onStart only gets
    // this far with a layout, and it can only have found one through a non-null entity.
    auto assets = engine::getRootComponent<engine::AssetLoader>(*own);
    if (!assets) {
        return;
    }
    _audienceCheerSprite = std::make_shared<AudienceCheerSprite>(*assets);
    auto holder = engine::Entity::create("audience cheer");
    holder->addComponent(_audienceCheerSprite);
    own->addChild(holder);
}

void BattleSequence::setupBattleAchievementManager() {
    _battleAchievementManager = std::make_shared<BattleAchievementManager>(_battleManager);
    auto holder = engine::Entity::create("battle achievements");
    holder->addComponent(_battleAchievementManager);
    entityPointer()->addChild(holder);
}

void BattleSequence::setupBubbleSpawners() {
    auto spriteOf = [](const std::weak_ptr<ChefActor>& weakActor) -> std::weak_ptr<engine::Sprite> {
        auto actor = weakActor.lock();
        engine::Entity* entity = actor ? actor->entityPointer() : nullptr;
        if (entity == nullptr || entity->sprite() == nullptr) {
            return {};
        }
        return std::static_pointer_cast<engine::Sprite>(entity->sprite()->shared_from_this());
    };
    auto add = [this](std::weak_ptr<engine::Sprite> chef, const char* name) {
        auto spawner = std::make_shared<ComponentBubbleSpawner>(std::move(chef), kBubbleXRange);
        auto holder = engine::Entity::create(name);
        holder->addComponent(spawner);
        entityPointer()->addChild(holder);
        return spawner;
    };
    // Only the player's spawner is connected to onBubbleSpawned. The opponent's bubbles rise
    // without setting off the crowd or an achievement box.
    _playerBubbleSpawner = add(spriteOf(_playerActor), "player bubbles");
    _playerBubbleSpawner->get_signalComponentBubbleSpawned().connect(
        *this, [this](const std::shared_ptr<ComponentBubble>& bubble) { onBubbleSpawned(bubble); });
    _opponentBubbleSpawner = add(spriteOf(_opponentActor), "opponent bubbles");
}

void BattleSequence::startBubbles() {
    // The achievement manager is created before the spawners in onStart, so finding both spawners
    // also means that the manager dereferenced below exists.
    if (!_playerBubbleSpawner || !_opponentBubbleSpawner) {
        return;
    }
    auto battle = battleManager();
    // A missing dish, like a missing battle below, counts as power 0, so spawning can still be
    // started.
    auto powerOf = [](const std::shared_ptr<Dish>& dish) { return dish ? dish->get_power() : 0; };
    _playerBubbleSpawner->startSpawning(battle ? powerOf(battle->get_playerDish()) : 0, kBubbleSeconds);
    // The counts are the lengths of the lists the boxes draw from, so every special bubble finds its entry.
    const auto& lists = _battleAchievementManager->lists();
    auto count = [](const auto& list) { return static_cast<int>(list.size()); };
    _playerBubbleSpawner->spawnSpecialBubbles(kBubbleSeconds, count(lists.discoveredTags), count(lists.themeHitArray),
                                              count(lists.judgePrefHitArray), count(lists.traitActivatedArray));
    _opponentBubbleSpawner->startSpawning(battle ? powerOf(battle->get_opponentDish()) : 0, kBubbleSeconds);
}

void BattleSequence::stopBubbles() {
    for (const auto& spawner : {_playerBubbleSpawner, _opponentBubbleSpawner}) {
        if (spawner) {
            spawner->stopSpawning();
        }
    }
}

void BattleSequence::onBubbleSpawned(const std::shared_ptr<ComponentBubble>& bubble) {
    // The dynamic_cast gives null for every other kind of bubble, so the crowd cheers for theme
    // hits alone, while the achievement manager is handed all of the player's bubbles.
    if (_audienceCheerSprite && dynamic_cast<const ThemeHitBubble*>(bubble.get()) != nullptr) {
        _audienceCheerSprite->show();
    }
    if (_battleAchievementManager) {
        _battleAchievementManager->onBubbleSpawned(bubble);
    }
}

void BattleSequence::setupSkipButton() {
    engine::Entity* own = entityPointer();
    auto tutorial = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // The button is not offered when cooking is skipped by option, since playPreparationSection
    // then ends the show at once and leaves nothing to cut short. Otherwise the tutorial named by
    // kSkipTutorial must have been cleared.
    const bool offered = !_canSkipCooking && tutorial && tutorial->hasClearedTutorial(kSkipTutorial);
    _skipButton.setup(*this, offered, [this] { onContinueButtonClicked(); });
}

void BattleSequence::onContinueButtonClicked(const engine::PointerEvent* /*event*/) {
    if (!_skipButton.isOffered()) {
        return;
    }
    updateChefActorAnimation(BattleSequenceType::DONE);
    // From here on startEndingCountdown returns without a countdown, and its delayed switch to the
    // done pose does nothing. The ending is left to the delayed endSequence below, which gives the
    // done pose kSkipEndSeconds, 1 second, on screen.
    _isBattleSequenceSkipped = true;
    stopBubbles();
    _skipButton.fadeOut();
    callAfter(kSkipEndSeconds, [this] { endSequence(); });
}

void BattleSequence::playRandomAnimationForJudges(double delaySeconds) {
    // The judges are walked when the delay runs out, not when it is set. One that has gone by then
    // is passed over, and after onDispose the list is empty.
    callAfter(delaySeconds, [this] {
        for (const auto& weak : _judgeActorArray) {
            if (auto judge = weak.lock()) {
                judge->loopARandomBattleAnimation();
            }
        }
    });
}

// Takes a pointer to one of the host's pose methods that have no arguments, so the test for a
// missing host stands in one place. The pointing pose needs a direction and is therefore called
// directly in the sections.
void BattleSequence::announcerLoop(void (AnnouncerActor::*pose)()) {
    if (auto announcer = _announcerSprite.lock()) {
        ((*announcer).*pose)();
    }
}

void BattleSequence::playPreparationSection() {
    // A player who skips cooking sees only the show's end.
    if (_canSkipCooking) {
        endSequence();
        return;
    }
    // Bubbles begin together with the first section because their span of 9 seconds is measured
    // from here: 3 for preparation, 3 for cooking, none of its own for plating, and 3 of the
    // countdown until the chefs are done.
    startBubbles();
    playRandomAnimationForJudges(kJudgesFirstDelaySeconds);
    playRandomAnimationForJudges(kJudgesSecondDelaySeconds);
    updateChefActorAnimation(BattleSequenceType::PREPARATION);
    callAfter(kAnnouncerDelaySeconds, [this] {
        if (auto announcer = _announcerSprite.lock()) {
            announcer->loopPointingAnimation(LookDirection::RIGHT);
        }
    });
    callAfter(kSectionSeconds, [this] { playNextSequence(); });
}

void BattleSequence::playCookingSection() {
    playRandomAnimationForJudges(kJudgesFirstDelaySeconds);
    playRandomAnimationForJudges(kJudgesSecondDelaySeconds);
    updateChefActorAnimation(BattleSequenceType::COOKING);
    callAfter(kAnnouncerDelaySeconds, [this] {
        if (auto announcer = _announcerSprite.lock()) {
            announcer->loopPointingAnimation(LookDirection::LEFT);
        }
    });
    callAfter(kSectionSeconds, [this] { playNextSequence(); });
}

void BattleSequence::playPlatingSection() {
    // In this section the first delay, 3 seconds, is longer than the second, 1.5, so the judges
    // change at 1.5 and then at 3 seconds, by which time the countdown step is already under way.
    playRandomAnimationForJudges(kPlatingJudgesFirstDelaySeconds);
    playRandomAnimationForJudges(kJudgesSecondDelaySeconds);
    announcerLoop(&AnnouncerActor::loopAnnouncingAnimation);
    updateChefActorAnimation(BattleSequenceType::PLATING);
    // With a delay of 0 the countdown step follows straight away and runs while the chefs are
    // still plating. The plating pose lasts until that step changes it to done after
    // kDoneAfterSeconds.
    callAfter(0, [this] { playNextSequence(); });
}

void BattleSequence::startEndingCountdown() {
    // The countdown outlives the show by a moment, so it lives on the arena scene, which holds the show.
    engine::Entity* own = entityPointer();
    engine::Entity* host = own != nullptr ? own->parentPointer() : nullptr;
    if (_isBattleSequenceSkipped || host == nullptr) {
        return;
    }
    if (auto announcer = _announcerSprite.lock()) {
        announcer->playCountdownAnimation();
    }
    auto countdown = std::make_shared<CountdownUI>(false);
    auto holder = engine::Entity::create("cooking countdown");
    host->addChild(holder);
    holder->addComponent(countdown);
    _countdownUI = countdown;
    // The countdown hangs on the parent entity and may still be running when the show has gone.
    // Its callback therefore holds the show weakly, since a bare this could dangle and a shared
    // pointer would keep the show alive.
    std::weak_ptr<BattleSequence> weak = std::static_pointer_cast<BattleSequence>(shared_from_this());
    countdown->startCountdown([weak] {
        if (auto show = weak.lock()) {
            show->playNextSequence();
        }
    });
    _skipButton.fadeOut();
    // This fires 3 seconds into the countdown, about 9 seconds after the show began, when the
    // bubbles' span is over too. After a skip both calls have already been made by the click, so
    // they are not repeated.
    callAfter(kDoneAfterSeconds, [this] {
        if (!_isBattleSequenceSkipped) {
            updateChefActorAnimation(BattleSequenceType::DONE);
            stopBubbles();
        }
    });
}

void BattleSequence::updateChefActorAnimation(BattleSequenceType type) {
    auto battle = battleManager();
    const int rounds = battle ? battle->get_maxNumOfRounds() : 1;
    auto perfect = [rounds](const std::shared_ptr<DishJudgingResults>& results) {
        return results && results->reachesPerfectScore(rounds);
    };
    if (auto player = _playerActor.lock()) {
        // The temporary shared pointers made by lock() live until the end of this call, so the raw
        // marker pointers are valid inside placeChefForPose but must not be kept for later.
        placeChefForPose(*player, _playerPrepArea.lock().get(), _playerCookingArea.lock().get(), type,
                         battle && perfect(battle->get_playerDishJudgingResults()));
    }
    if (auto opponent = _opponentActor.lock()) {
        placeChefForPose(*opponent, _opponentPrepArea.lock().get(), _opponentCookingArea.lock().get(), type,
                         battle && perfect(battle->get_opponentDishJudgingResults()));
    }
}

// Starts the pose and moves the chef to the station that goes with it. Preparing, plating and done
// stand at the prep marker; cooking takes its height from the cooking marker at once and its x
// after a short delay. The perfect flag matters for cooking alone, where it swaps the usual loop
// for the passion animation.
void BattleSequence::placeChefForPose(ChefActor& actor, const engine::Sprite* prepArea,
                                      const engine::Sprite* cookingArea, BattleSequenceType type, bool perfect) {
    engine::Entity* entity = actor.entityPointer();
    engine::Sprite* sprite = entity != nullptr ? entity->sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    if (prepArea != nullptr) {
        sprite->y = prepArea->y.get();
    }
    switch (type) {
    case BattleSequenceType::PREPARATION:
        actor.loopPreparingAnimation();
        break;
    case BattleSequenceType::COOKING: {
        if (perfect) {
            actor.loopAnimation(kPassionAnimation);
        } else {
            actor.loopCookingAnimation();
        }
        if (cookingArea != nullptr) {
            sprite->y = cookingArea->y.get();
            // The x is copied out because the marker pointer is not valid any more when the
            // delayed action runs. The chef is captured weakly for the same reason.
            const double cookingX = cookingArea->x.get();
            std::weak_ptr<ChefActor> weak = std::static_pointer_cast<ChefActor>(actor.shared_from_this());
            callAfter(kCookingMoveDelaySeconds, [weak, cookingX] {
                auto chef = weak.lock();
                engine::Entity* chefEntity = chef ? chef->entityPointer() : nullptr;
                engine::Sprite* chefSprite = chefEntity != nullptr ? chefEntity->sprite() : nullptr;
                if (chefSprite == nullptr) {
                    return;
                }
                // The chef is shifted so that the dishes bone, not the sprite's origin, lines up
                // with the marker. With a marker at 400, a bone x of 40 and a scale of 0.5, the
                // offset is 20 and the sprite goes to 380; a mirrored scale of -0.5 gives -20 and
                // 420. Without a movie or that bone the offset is a flat 33, which is not scaled.
                double offset = kMissingDishesBoneOffset;
                if (const auto& movie = chef->get_spineMoviePlayer()) {
                    if (const auto* bone = movie->skeleton().findBone(kDishesBone)) {
                        offset = bone->x * chefSprite->scaleX.get();
                    }
                }
                chefSprite->x = cookingX - offset;
            });
        }
        // Returns instead of breaking, as the shared code after the switch would put the chef back
        // at the prep marker's x.
        return;
    }
    case BattleSequenceType::PLATING:
        actor.loopPlatingAnimation();
        break;
    case BattleSequenceType::DONE:
        actor.loopBattleDoneAnimation();
        break;
    case BattleSequenceType::IDLE:
        actor.loopIdleAnimation();
        // Idle leaves x as it is. endSequence follows this pose with resetChefPositions, which
        // sets both coordinates.
        return;
    }
    if (prepArea != nullptr) {
        sprite->x = prepArea->x.get();
    }
}

void BattleSequence::resetChefPositions() {
    auto place = [](const std::weak_ptr<ChefActor>& weakActor, const std::weak_ptr<engine::Sprite>& weakArea) {
        auto actor = weakActor.lock();
        auto area = weakArea.lock();
        engine::Entity* entity = actor ? actor->entityPointer() : nullptr;
        if (entity != nullptr && entity->sprite() != nullptr && area) {
            entity->sprite()->setXY(area->x.get(), area->y.get());
        }
    };
    place(_playerActor, _playerPrepArea);
    place(_opponentActor, _opponentPrepArea);
}

// Reached from the last step, from a skip and from the option that leaves cooking out, so it
// brings host and chefs back to rest whatever pose they were in. The base class is called last, so
// the arena is already in order when the sequence is reported as ended.
void BattleSequence::endSequence() {
    announcerLoop(&AnnouncerActor::loopIdleAnimation);
    updateChefActorAnimation(BattleSequenceType::IDLE);
    resetChefPositions();
    pallimo::SequenceHandler::endSequence();
}

void BattleSequence::onDispose() {
    // After the base class the button is disconnected, so that no click reaches a disposed show.
    // Then the list of judges and the shared references to the helpers are let go; the countdown
    // is held weakly and needs no release.
    pallimo::SequenceHandler::onDispose();
    _skipButton.disconnect();
    _judgeActorArray.clear();
    _playerBubbleSpawner = nullptr;
    _opponentBubbleSpawner = nullptr;
    _battleAchievementManager = nullptr;
    _audienceCheerSprite = nullptr;
}

} // namespace brazemire
