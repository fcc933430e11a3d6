/*
 * Leads a round from the host's greeting to the start of cooking, through dialogue, a tutorial,
 * the theme showcase, the player's choice of recipe, a versus splash and a countdown. Each of
 * these is a step of the base sequence, and a step that has nothing to show calls playNextSequence
 * at once. Otherwise the window, scene or pop-up it opens moves the sequence on when it finishes,
 * usually through the callback from goOnLater. The recipe choice comes back through
 * onFinishedSelectingRecipe, which hands the recipe to the battle before the splash and countdown
 * follow. onStart must have gathered the host, judges, chefs and music player for the steps to
 * animate them.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/IntroSequence.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionDialogue.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/IntroLines.h"
#include "brazemire/scenes/kitchen_arena/ui/CountdownUI.h"
#include "brazemire/scenes/kitchen_arena/ui/RoundLabel.h"
#include "brazemire/scenes/kitchen_arena/ui/ThemeShowcaser.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/versus_intro_scene/VersusIntroScene.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

constexpr const char* kVolumeKey = "overallBGMVolume";
constexpr const char* kChefIntroAnimation = "intro";

} // namespace

// The steps run in this order, and each has to lead to one playNextSequence, directly or by a
// callback. A path that forgets it would stop the intro there, and one that calls it twice would
// pass over a step.
IntroSequence::IntroSequence(std::weak_ptr<BattleManager> battleManager)
    : pallimo::SequenceHandler({
          [this] { playIntroductionDialogue(); },
          [this] { playEnemyIntroDialogue(); },
          [this] { playThemeRevealTutorial(); },
          [this] { playThemeShowcaseSection(); },
          [this] { switchToRecipeSelectionScene(); },
          [this] { playVersusSection(); },
          [this] { playIntroCountdown(); },
          [this] { endSequence(); },
      }),
      _battleManager(std::move(battleManager)) {}

void IntroSequence::startIntroSequence(std::function<void()> onEnded) {
    startSequence(std::move(onEnded));
}

std::shared_ptr<BattleManager> IntroSequence::battleManager() const {
    return _battleManager.lock();
}

// Looks the arena up through the parents at each call instead of storing it, so callers have to
// test the result: it is null without an entity or outside an arena.
std::shared_ptr<KitchenArenaScene> IntroSequence::arenaScene() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? own->getComponentFromParents<KitchenArenaScene>() : nullptr;
}

std::function<void()> IntroSequence::goOnLater() {
    // Windows, tutorials and pop-ups outlive the sequence; a call after it has gone does nothing.
    std::weak_ptr<IntroSequence> weak = std::static_pointer_cast<IntroSequence>(shared_from_this());
    // A successful lock is not enough, because something else may still hold a sequence that has
    // been disposed. The second test keeps such a sequence from being moved on. Since
    // shared_from_this is used above, the sequence must already be owned by a shared pointer.
    return [weak] {
        if (auto intro = weak.lock(); intro && !intro->isDisposed()) {
            intro->playNextSequence();
        }
    };
}

void IntroSequence::callAfter(double seconds, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

double IntroSequence::overallBGMVolume() const {
    // The setting is read again at each use, so a change to it counts from the next piece of music
    // that is started.
    return GlobalConfig::getConfigFor(kVolumeKey, entityPointer()).number(BGMPlayer::kFullVolume);
}

void IntroSequence::onStart() {
    pallimo::SequenceHandler::onStart();
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    _bgmPlayer = engine::getRootComponent<BGMPlayer>(*own);
    if (auto layout = own->getComponentFromParents<engine::SceneLayout>()) {
        auto announcers = layout->findAll<AnnouncerActor>();
        if (!announcers.empty()) {
            // Only the first announcer found is used; further ones in the layout are not animated
            // by this sequence.
            _announcerSprite = announcers.front();
        }
        for (const auto& judge : layout->findAll<JudgeActor>()) {
            _judgeActorArray.push_back(judge);
        }
    }
    setupChefActorsArray();
    // The showcaser reports its end through this callback, which is what finishes the theme step.
    // It can capture this directly, unlike the windows served by goOnLater, because the showcaser
    // sits on a child of this entity and is released in onDispose.
    _themeShowcaser = std::make_shared<ThemeShowcaser>(_battleManager, [this] { playNextSequence(); });
    auto holder = engine::Entity::create("theme showcase");
    own->addChild(holder);
    holder->addComponent(_themeShowcaser);
}

void IntroSequence::setupChefActorsArray() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    for (const auto& chef : layout->findAll<ChefActor>()) {
        // The entities are kept rather than the actors, since playIntroAnimationForChefs looks at
        // the sprite's visibility before it fetches the actor.
        _chefActorsEntityArray.push_back(chef->entity());
    }
}

void IntroSequence::announcerLoopAnnouncing() {
    if (auto announcer = _announcerSprite.lock()) {
        announcer->loopAnnouncingAnimation();
    }
}

void IntroSequence::announcerLoopIdle() {
    if (auto announcer = _announcerSprite.lock()) {
        announcer->loopIdleAnimation();
    }
}

void IntroSequence::playIntroductionDialogue() {
    auto battle = battleManager();
    auto arena = arenaScene();
    engine::Entity* own = entityPointer();
    // Without a battle, an arena or its dialogue window there is nobody to speak, so the step
    // gives way to the next one and the chefs' intro animation is left out as well.
    if (!battle || !arena || !arena->getDialogueWindow() || own == nullptr) {
        playNextSequence();
        return;
    }
    announcerLoopAnnouncing();
    engine::Entity& root = own->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto records = root.getComponent<RecordsManager>();
    auto services = root.getComponent<engine::RuntimeServices>();
    auto skins = root.getComponent<SkinManager>();

    auto lines = std::make_shared<DialogueSet>();
    // The host's face is the default. It is replaced only when the competition names its own
    // opening speaker, and only then is there a still picture of the speaker.
    TexturePackPath portrait{kPortraitSheet, kAnnouncerPortrait};
    std::optional<std::vector<std::string>> stills;
    const auto competition = battle->getCurrentCompetition();
    const auto dialogue = competition ? competition->get_competitionDialogue() : nullptr;
    const int round = battle->get_currentRoundNumber();
    // A competition's own line is used in round 1 alone, and only if it names a speaker. In round
    // 1 without one, a general first-round line is picked from the dialogue records; from round 2
    // on it is the new-round line, even if the competition has its own opening.
    if (round == 1 && dialogue && dialogue->get_introCharacterID()) {
        const std::string& speaker = *dialogue->get_introCharacterID();
        lines->pushString(dialogue->get_introDialogue());
        const auto skin = skins ? skins->getSkinNameForCharacter(speaker, true, true) : std::nullopt;
        stills = std::vector<std::string>{characters.getCharacterPosePath(speaker, std::nullopt, skin).getFullPath()};
        portrait = {kPortraitSheet, IntroLines::speakerPortraitItem(characters.getCharacterType(speaker), speaker)};
    } else if (records && records->getDialogueRecords() && services) {
        lines->pushDialogueID(*records->getDialogueRecords(), round == 1 ? kFirstRoundLine : kNewRoundLine,
                              services->random());
    }
    arena->getDialogueWindow()->show(lines, portrait, stills, true, goOnLater());
    // The chefs play their intro while the window is open, as show() is given goOnLater for its
    // closing and the next step waits for that.
    playIntroAnimationForChefs();
}

void IntroSequence::playIntroAnimationForChefs() {
    for (const auto& weak : _chefActorsEntityArray) {
        auto entity = weak.lock();
        // Chefs that are gone, have no sprite or are hidden are passed over, so only those on view
        // play their intro.
        if (!entity || entity->sprite() == nullptr || !entity->sprite()->isVisible()) {
            continue;
        }
        if (auto chef = entity->getComponent<ChefActor>()) {
            // The idle loop is set before the intro animation; the other way round, the loop would
            // be the later request and could take the intro's place.
            chef->loopIdleAnimation();
            chef->playAnimation(kChefIntroAnimation);
        }
    }
}

void IntroSequence::playEnemyIntroDialogue() {
    auto battle = battleManager();
    auto arena = arenaScene();
    engine::Entity* own = entityPointer();
    const auto competition = battle ? battle->getCurrentCompetition() : nullptr;
    const auto dialogue = competition ? competition->get_competitionDialogue() : nullptr;
    const auto opponents = battle ? battle->get_opponentBattlerGroup() : nullptr;
    const auto opponent = opponents ? opponents->get_currentBattler() : nullptr;
    // The tests run from left to right and each guards the ones after it: the battle before its
    // round, the dialogue before its line, the line before its text. The opponent speaks in round
    // 1 only, and a missing or empty line moves straight on.
    if (!battle || battle->get_currentRoundNumber() != 1 || !dialogue || !dialogue->get_opponontIntroDialogue() ||
        dialogue->get_opponontIntroDialogue()->empty() || !arena || !arena->getDialogueWindow() || own == nullptr) {
        playNextSequence();
        return;
    }
    engine::Entity& root = own->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    // The speaker is the opponent's current chef. An id for which no character type is found is
    // replaced by kFallbackCharacter, so that the skin, pose and portrait below are all looked up
    // for the same character.
    std::string speaker = opponent && opponent->get_chef() ? opponent->get_chef()->get_chefID().chefIDString : "";
    if (!characters.getCharacterType(speaker)) {
        speaker = kFallbackCharacter;
    }
    const auto skin = skins ? skins->getSkinNameForCharacter(speaker, true, true) : std::nullopt;
    const std::string still =
        characters.getCharacterPosePath(speaker, characters.getPoseFileName(speaker, "taunt"), skin).getFullPath();
    auto lines = std::make_shared<DialogueSet>();
    lines->pushString(dialogue->get_opponontIntroDialogue());
    arena->getDialogueWindow()->show(lines, characters.getCharacterPortraitPath(speaker),
                                     std::vector<std::string>{still}, false, goOnLater());
}

void IntroSequence::playThemeRevealTutorial() {
    engine::Entity* own = entityPointer();
    auto tutorial = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // The tutorial is shown until it counts as cleared. After that, or without a tutorial manager,
    // the theme follows directly.
    if (!tutorial || tutorial->hasClearedTutorial(kThemeRevealTutorial)) {
        playNextSequence();
        return;
    }
    tutorial->startTutorial(kThemeRevealTutorial, goOnLater());
}

void IntroSequence::playThemeShowcaseSection() {
    // Battle, arena and debug switch are tested when the delay is over, not when it is set,
    // because the scene may have changed in between.
    callAfter(kThemeRevealDelaySeconds, [this] {
        auto battle = battleManager();
        auto arena = arenaScene();
        if (DebugConfig::isOn("skipThemeIntroSequence", entityPointer()) || !battle || !arena || !_themeShowcaser) {
            playNextSequence();
            return;
        }
        if (const auto& label = arena->get_roundLabel()) {
            label->show(battle->get_currentRoundNumber());
        }
        // Nothing here calls playNextSequence after the animation; the callback given to the
        // showcaser in onStart does. Another call here would start the recipe selection over the
        // running showcase.
        _themeShowcaser->playShowcaseAnimation();
    });
}

void IntroSequence::switchToRecipeSelectionScene() {
    playIdleAnimationForJudges();
    announcerLoopIdle();
    if (auto music = _bgmPlayer.lock()) {
        music->crossFadeTo(kRecipesMusic, overallBGMVolume(), kRecipesCrossFadeSeconds);
    }
    if (auto arena = arenaScene()) {
        // Everything but the background is hidden while the player chooses.
        // onFinishedSelectingRecipe undoes this with showSceneExceptBG, so the two calls have to
        // stay a pair.
        arena->hideSceneExceptBG();
    }
    callAfter(kPushRecipeSelectionDelaySeconds, [this] {
        auto battle = battleManager();
        engine::Entity* own = entityPointer();
        auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
        const auto group = battle ? battle->get_playerBattlerGroup() : nullptr;
        if (!scenes || !group) {
            return;
        }
        // The selection scene is handed to the scene manager and can outlast this sequence, so its
        // callback holds the sequence weakly. It does not use goOnLater because it has a recipe to
        // deliver, and the step after it must wait until that has been handled.
        std::weak_ptr<IntroSequence> weak = std::static_pointer_cast<IntroSequence>(shared_from_this());
        auto selection = std::make_shared<RecipeSelectionScene>(_battleManager, group->get_currentBattler(),
                                                                [weak](const std::shared_ptr<Recipe>& recipe) {
                                                                    if (auto intro = weak.lock()) {
                                                                        intro->onFinishedSelectingRecipe(recipe);
                                                                    }
                                                                });
        scenes->pushSceneWhenFree(selection,
                                  std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
    });
}

void IntroSequence::onFinishedSelectingRecipe(const std::shared_ptr<Recipe>& recipe) {
    if (auto arena = arenaScene()) {
        arena->showSceneExceptBG();
    }
    announcerLoopAnnouncing();
    if (auto music = _bgmPlayer.lock()) {
        music->fadeOutBGM(kMusicFadeOutSeconds, true);
    }
    if (auto battle = battleManager()) {
        // The battle gets the recipe before the pause below starts, so the versus splash and the
        // countdown begin with the player's choice already passed on.
        battle->onPlayerSelectedRecipe(recipe);
    }
    // The versus splash comes next, when it comes at all: its pictures are read in the pause before it.
    engine::Entity* own = entityPointer();
    if (auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
        assets && showsVersusSplash()) {
        assets->readAhead(AssetPacksManager::versusPack, "");
    }
    callAfter(kAfterRecipeSeconds, [this] { playNextSequence(); });
}

// Asked twice, once to decide whether to read the pictures ahead and once by playVersusSection, so
// both follow the same rule. A boss fight gives true unless the debug switch is on; without an
// entity or a competition the answer is false.
bool IntroSequence::showsVersusSplash() const {
    auto battle = battleManager();
    const auto competition = battle ? battle->getCurrentCompetition() : nullptr;
    engine::Entity* own = entityPointer();
    return own != nullptr && competition && !DebugConfig::isOn("skipVersusSplashScreen", own) &&
           IntroLines::showsVersusSplash(competition->get_competitionType());
}

void IntroSequence::playVersusSection() {
    playIdleAnimationForJudges();
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes || !showsVersusSplash()) {
        playNextSequence();
        return;
    }
    if (auto music = _bgmPlayer.lock()) {
        // The music fades over kVersusFadeSeconds, the same time as the transition to the splash
        // below, so sound and picture change together.
        music->fadeOutBGM(kVersusFadeSeconds);
    }
    auto splash = std::make_shared<VersusIntroScene>(_battleManager, goOnLater());
    // The splash gets goOnLater as its end callback, so the countdown waits until the splash has
    // finished.
    scenes->pushSceneWhenFree(splash, std::make_shared<engine::FadeTransition>(kVersusFadeSeconds));
}

void IntroSequence::playIntroCountdown() {
    engine::Entity* own = entityPointer();
    auto arena = arenaScene();
    if (DebugConfig::isOn("skipBattleIntroCountdown", own) || !arena || !arena->entityPointer()) {
        playNextSequence();
        return;
    }
    if (auto announcer = _announcerSprite.lock()) {
        announcer->playCountdownAnimation();
    }
    auto countdown = std::make_shared<CountdownUI>(true);
    auto holder = engine::Entity::create("start countdown");
    // The countdown is placed on the arena's entity, not on this one, so it does not depend on the
    // sequence staying in the tree. The weak callback from goOnLater fits that.
    arena->entityPointer()->addChild(holder);
    holder->addComponent(countdown);
    countdown->startCountdown(goOnLater());
    // The cooking music has its own delay and does not wait for the countdown's callback. The
    // player is locked when the delay ends, so a music player that has gone by then is simply left
    // out.
    callAfter(kCookingMusicDelaySeconds, [this] {
        if (auto music = _bgmPlayer.lock()) {
            music->loopBGM(kCookingMusic, overallBGMVolume());
        }
    });
}

void IntroSequence::playIdleAnimationForJudges() {
    playAnimationForAllJudges(JudgeActorAnimationType::IDLE);
}

// Judges are held weakly, so one that has left the arena is passed over. After onDispose the list
// is empty and the call does nothing.
void IntroSequence::playAnimationForAllJudges(JudgeActorAnimationType type) {
    for (const auto& weak : _judgeActorArray) {
        if (auto judge = weak.lock()) {
            judge->loop(type);
        }
    }
}

void IntroSequence::onDispose() {
    pallimo::SequenceHandler::onDispose();
    // Lets go of the showcaser, whose callback captures this directly, and empties the lists so
    // that a late call finds no judges or chefs to animate.
    _themeShowcaser = nullptr;
    _judgeActorArray.clear();
    _chefActorsEntityArray.clear();
}

} // namespace brazemire
