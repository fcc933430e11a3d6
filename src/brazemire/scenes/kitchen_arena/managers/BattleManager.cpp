/*
 * Carries a battle round from the start of its component to the moment the arena is told to play
 * another round or return to the world. Starting builds the rules context first and the
 * `BattleRound` from it, then prepares the scene and schedules the intro. From there each stage
 * method applies its share of the rules to `_round` and hands the arena a sequence whose end calls
 * the next stage method. Scoring happens once per round, tracked by `_hasScored`, whether the
 * cooking stage is played or skipped. Later rounds run in a new controller, so what they need
 * travels in a `CarryOverBattleState`.
 */
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleRound.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/JsonConditionalParser.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MiscUtils.h"
#include "platform/Input.h"

#include <fmt/core.h>

namespace brazemire {

namespace {

constexpr const char* kSkipBattleSequence = "skipBattleSequence";
// Debug switch without which the cheat key below does nothing.
constexpr const char* kDeveloperKeysSwitch = "enableDebugOverlay";
constexpr const char* kCheatKey = "w";

} // namespace

BattleManager::BattleManager(std::weak_ptr<BattleArena> arena, BattleEntry entry,
                             std::shared_ptr<CarryOverBattleState> carryOver)
    : _arena(std::move(arena)), _entry(std::move(entry)), _carryOverBattleState(std::move(carryOver)) {
    // Without a carried state the round number stays 1. The state itself is kept until the end of
    // `onStart`, because the round's setup and the choice of track still read it.
    if (_carryOverBattleState) {
        _currentRoundNumber = _carryOverBattleState->currentRoundNumber;
    }
}

BattleManager::~BattleManager() = default;

void BattleManager::makeRulesContext() {
    // A maker handed in from outside replaces all the lookups below, so no runtime services are
    // needed on the entity's root in that case.
    if (_rulesContextMaker) {
        _rulesContext.emplace(_rulesContextMaker());
        return;
    }
    engine::Entity& entity = *entityPointer();
    auto services = engine::getRootComponent<engine::RuntimeServices>(entity);
    // The random source comes from these services, so without them `_rulesContext` stays empty and
    // `onStart` gives up. The tables, records and configs may be null instead, which is why later
    // code tests them before use.
    if (!services) {
        gantrel::Debug::logError("A battle cannot be fought outside the game's run");
        return;
    }
    auto records = engine::getRootComponent<RecordsManager>(entity);
    auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(entity);
    // The two log callbacks live as long as the context that stores them. Holding the overlay
    // weakly keeps them from extending its life, and they turn into no-ops once it is gone.
    std::weak_ptr<gantrel::DebugOverlay> weakOverlay = overlay;
    _rulesContext.emplace(RulesContext{
        engine::getRootComponent<GameTables>(entity),
        records ? records->getJudgeRecords() : nullptr,
        engine::getRootComponent<GlobalConfig>(entity),
        engine::getRootComponent<DebugConfig>(entity),
        services->random(),
        [weakOverlay](const std::string& line) {
            if (auto shown = weakOverlay.lock()) {
                shown->log(line);
            }
        },
        [weakOverlay] {
            if (auto shown = weakOverlay.lock()) {
                shown->clearLog();
            }
        },
    });
}

// The order matters: the context comes before the round, and the round before the steps that read
// the opponent and the judges from it. The carried state is dropped last.
void BattleManager::onStart() {
    if (entityPointer() == nullptr) {
        return;
    }
    if (auto context = engine::getRootComponent<JsonConditionalParser>(*entityPointer())) {
        context->setupBattleManager(std::static_pointer_cast<BattleManager>(shared_from_this()));
    }
    makeRulesContext();
    // Stopping here leaves `_round` null, so the getters answer with empty values and no intro is
    // scheduled.
    if (!_rulesContext) {
        return;
    }
    BattleRound::Setup setup;
    setup.competitionsData = _entry.competitionsData;
    setup.opponentArray = _entry.opponentArray;
    setup.school = _entry.player ? _entry.player->getSchool() : nullptr;
    setup.carryOver = _carryOverBattleState;
    const auto first = getFirstCompetition();
    // Only a first round of type PVP fills `arenaRound`, and the cast leaves it null if the object
    // is not a `PvpCompetition`.
    if (first && first->get_competitionType() == CompetitionType::PVP) {
        setup.arenaRound = std::dynamic_pointer_cast<const PvpCompetition>(first);
    }
    // `showOpponentChef` and `seatJudgeActors` dereference `_round` without a test, so it must be
    // set before they run.
    _round = std::make_shared<BattleRound>(std::move(setup), *_rulesContext);
    dressKitchen();
    grantTutorialRecipes();
    showOpponentChef();
    seatJudgeActors();
    listenForCheatKey();
    playBattleBGM();
    scheduleIntroduction();
    showEntryCostToasts();
    // By now the track name has been copied to `_cookingBattleThemeString`, so later calls to
    // `playBattleBGM` no longer need the carried state.
    _carryOverBattleState.reset();
}

// The background asks for round 1 whatever round is played, so it stays the same through a battle,
// while the tables follow `roundNumber`. In round 3, for example, the background uses the art of
// round 1 and the tables that of round 3. The default picture is taken when the round is missing,
// when it names no art, or when the loader has no texture of that name.
std::string BattleManager::kitchenPicture(const engine::AssetLoader& assets, const KitchenDressing& dressing,
                                          const BattleEntry& entry, int roundNumber) {
    const auto round = BattleRound::roundAt(entry.competitionsData, dressing.byFirstRound ? 1 : roundNumber);
    const auto art = round ? round->getKitchenArt() : std::nullopt;
    const std::string own = art ? dressing.prefix + *art : std::string();
    return art && assets.hasTexture(own) ? own : std::string(dressing.prefix) + kDefaultKitchenArt;
}

void BattleManager::readKitchenAhead(engine::AssetLoader& assets, const BattleEntry& entry, int roundNumber,
                                     std::function<void()> proceed) {
    // The counter starts at the full number of dressings before the first read is requested, so a
    // read that finishes at once cannot bring it to zero early. With four dressings, the first
    // three completions only count down and the fourth calls `proceed`. Counter and callback are
    // shared because the completions can run after this function has returned.
    auto reading = std::make_shared<std::size_t>(std::size(kKitchenDressings));
    auto then = std::make_shared<std::function<void()>>(std::move(proceed));
    for (const KitchenDressing& dressing : kKitchenDressings) {
        // Whatever became of a picture, the arena is built: one it lacks is read when it is drawn, as ever.
        assets.readAhead(kArenaPack, kitchenPicture(assets, dressing, entry, roundNumber))
            .then(assets, [reading, then](const auto&) {
                if (--*reading == 0) {
                    (*then)();
                }
            });
    }
}

void BattleManager::dressKitchen() {
    auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!layout || !assets) {
        return;
    }
    for (const KitchenDressing& dressing : kKitchenDressings) {
        // A dressing whose object is not in the layout, or whose texture cannot be had, is skipped
        // and keeps what the layout gave it; the others are still dressed.
        auto image = layout->find<engine::ImageSprite>(dressing.object);
        auto texture =
            image ? assets->getTexture(kitchenPicture(*assets, dressing, _entry, _currentRoundNumber), false) : nullptr;
        if (!texture) {
            continue;
        }
        // The layout places the pictures by their corner; the anchor decides how kitchen art of another
        // size lines up, from the same point of the placed picture.
        const double pointX = image->x + (image->naturalWidth() * dressing.anchorX - image->anchorX) * image->scaleX;
        // Both points must be taken before `setTexture`, while the sizes are still those of the
        // placed picture. Take a picture at x 0 with anchor 0, scale 1 and width 1000, dressed at
        // 0.5: the point is 500. New art 1200 wide then gets anchor 600 at x 500, so its left edge
        // lies at -100 and its centre has not moved.
        const double pointY = image->y + (image->naturalHeight() * dressing.anchorY - image->anchorY) * image->scaleY;
        image->setTexture(texture);
        // The sizes read here are those of the new texture, so this call has to follow
        // `setTexture`.
        image->setAnchor(image->naturalWidth() * dressing.anchorX, image->naturalHeight() * dressing.anchorY);
        image->setXY(pointX, pointY);
    }
    // The layout names no background, so only the venue shown is ever read; the default tables it places go
    // where the venue has its own: only what is drawn stays in memory.
    assets->letGoOfFirstUse(kArenaPack, AssetPacksManager::copyOf(AssetPacksManager::kitchenVenuePictures));
}

void BattleManager::grantTutorialRecipes() {
    engine::Entity& entity = *entityPointer();
    auto tutorial = engine::getRootComponent<TutorialManager>(entity);
    // The recipes are granted only between two tutorials: the upgrade results one must be cleared
    // and the second battle's recipe selection not yet. Outside that window nothing is learned or
    // saved.
    if (!tutorial || !tutorial->hasClearedTutorial(kUpgradeResultsTutorial) ||
        tutorial->hasClearedTutorial(kSecondBattleTutorial) || !_entry.player) {
        return;
    }
    auto school = _entry.player->getSchool();
    auto chef = school ? school->fetchMember(ChefID(kTutorialChef)) : nullptr;
    if (chef && _rulesContext->tables) {
        for (const char* recipeID : kTutorialRecipes) {
            // The window can stay open over several battles, so recipes learned earlier are passed
            // over.
            if (!chef->hasAlreadyLearnedRecipeByID(RecipeID(recipeID))) {
                chef->learnRecipeByID(RecipeID(recipeID), *_rulesContext->tables);
            }
        }
    }
    // The save is made even if no recipe was new or the tutorial chef is not in the school.
    if (auto saves = engine::getRootComponent<SaveManager>(entity)) {
        saves->savePlayerData(_entry.player->generateSaveData());
    }
}

void BattleManager::showOpponentChef() {
    auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    auto actor = layout ? layout->find<ChefActor>("opponent_chef") : nullptr;
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    const auto opponent = _round->getCurrentOpponent();
    if (!actor || !assets || !opponent) {
        return;
    }
    std::optional<std::string> skin;
    const auto first = getFirstCompetition();
    // In a PVP battle the skin comes from the arena round's own data, not from the `SkinManager`,
    // which is asked by chef ID for the other types.
    if (first && first->get_competitionType() == CompetitionType::PVP) {
        if (auto arenaRound = std::dynamic_pointer_cast<const PvpCompetition>(first)) {
            skin = arenaRound->getOpponentSkinId();
        }
    } else if (auto skins = engine::getRootComponent<SkinManager>(*entityPointer())) {
        skin = skins->getSkinNameForCharacter(opponent->get_chefID().chefIDString, true, true);
    }
    actor->setup(opponent->get_chefID(), *assets, skin);
    actor->show();
}

// Called from outside the start sequence, so unlike the private helpers it allows for a missing
// entity. Without the actor, the assets or a chef the scene is left as it is.
void BattleManager::setupChefPlayerActor(const std::shared_ptr<Chef>& chef) {
    engine::Entity* entity = entityPointer();
    auto layout = entity ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto actor = layout ? layout->find<ChefActor>("player_chef") : nullptr;
    auto assets = entity ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    if (!actor || !assets || !chef) {
        return;
    }
    auto skins = engine::getRootComponent<SkinManager>(*entity);
    actor->setup(chef->get_chefID(), *assets,
                 skins ? skins->getSkinNameForCharacter(chef->get_chefID().chefIDString, true, true) : std::nullopt);
    actor->show();
}

void BattleManager::seatJudgeActors() {
    auto arena = _arena.lock();
    if (!arena) {
        return;
    }
    // Seats follow the order of the list: the first ID gets seat 1, the second seat 2.
    int seat = 1;
    for (const JudgeID& id : _round->getSeatedJudgeIDs()) {
        arena->setupJudgeActor(seat++, id);
    }
}

void BattleManager::listenForCheatKey() {
    auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
    if (!input) {
        return;
    }
    // The handler captures a plain `this`, so the connection is kept in `_keySC` for `onDispose`
    // to cut.
    _keySC = input->onKeyUp(*this, [this](const platform::InputEvent& event) {
        // As with the profile's own keys, a stray key must not decide a real game.
        if (event.keyName == kCheatKey && DebugConfig::isOn(kDeveloperKeysSwitch, entityPointer())) {
            enableCheatAutoWin();
        }
    });
}

void BattleManager::enableCheatAutoWin() {
    // Once the round is scored the cheat would come too late, so it is ignored. A non-null
    // `_round` also implies a filled `_rulesContext`, since the round is only created from one.
    if (_hasScored || !_round) {
        return;
    }
    _round->enableCheatAutoWin();
    _rulesContext->write("Cheat: Enabling auto win... CHEATER!");
}

// Called on each `playBattleBGM`, but a name is chosen at most once: a carried one wins, then one
// already set, and only then the competition's type decides. This keeps the random pick from
// changing in the middle of a battle.
void BattleManager::chooseBattleTrack() {
    if (_carryOverBattleState && !_carryOverBattleState->chosenBattleBGM.empty()) {
        _cookingBattleThemeString = _carryOverBattleState->chosenBattleBGM;
    }
    if (!_cookingBattleThemeString.empty()) {
        return;
    }
    const auto current = getCurrentCompetition();
    // With no current competition the type is empty and matches none of the cases below, which
    // leads to an ordinary battle track.
    const auto type = current ? current->get_competitionType() : std::nullopt;
    if (type == CompetitionType::VEDOZFIGHT) {
        _cookingBattleThemeString = kVedozTrack;
    } else if (type == CompetitionType::BOSS || type == CompetitionType::RECRUIT) {
        _cookingBattleThemeString = kBossTrack;
    } else {
        // The bound 2 is the length of `kBattleTracks`, giving index 0 or 1; the two must change
        // together.
        _cookingBattleThemeString = kBattleTracks[_rulesContext->random.below(2)];
    }
}

void BattleManager::playBattleBGM() {
    if (!_rulesContext) {
        return;
    }
    chooseBattleTrack();
    auto music = engine::getRootComponent<BGMPlayer>(*entityPointer());
    if (!music) {
        return;
    }
    // A missing config yields an empty value, which is not a number, so the default of 0.3 applies
    // just as it does for a setting of another type.
    const auto volume = _rulesContext->config ? _rulesContext->config->getConfigFor(kVolumeKey) : engine::Json();
    music->loopBGM(_cookingBattleThemeString, volume.isNumber() ? volume.number() : kDefaultVolume);
}

void BattleManager::scheduleIntroduction() {
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [this] {
            auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
            // Without a tutorial manager, or with the first battle's tutorial cleared, the intro
            // plays at once; otherwise it waits for the tutorial to finish.
            if (!tutorial || tutorial->hasClearedTutorial(kFirstBattleTutorial)) {
                playIntroSequence();
                return;
            }
            // The player decides how long the tutorial lasts, so its callback holds the controller
            // weakly and does nothing if it is gone by then.
            std::weak_ptr<BattleManager> weak = std::static_pointer_cast<BattleManager>(shared_from_this());
            tutorial->startTutorial(kFirstBattleTutorial, [weak] {
                if (auto self = weak.lock()) {
                    self->playIntroSequence();
                }
            });
        },
        kIntroDelaySeconds);
}

void BattleManager::showEntryCostToasts() {
    const auto first = getFirstCompetition();
    // The cost is shown in round 1 only, so a battle of several rounds shows it once.
    if (_currentRoundNumber != 1 || !first) {
        return;
    }
    auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer());
    if (!panel) {
        return;
    }
    const CompetitionCost& cost = first->get_competitionCost();
    // Amounts are negated to appear as spending: a cost of 250 is pushed as -250. Nothing is
    // deducted here, and a zero cost pushes no toast.
    if (cost.get_cashCost() > 0) {
        panel->pushCashNotification(-cost.get_cashCost());
    }
    if (cost.get_gemCost() > 0) {
        panel->pushGemNotification(-cost.get_gemCost());
    }
}

// The link between stages: `next` is the method to run when the sequence ends. If the arena is
// already gone nothing starts, and the chain ends there.
void BattleManager::startStage(BattleStage stage, void (BattleManager::*next)()) {
    auto arena = _arena.lock();
    if (!arena) {
        return;
    }
    std::weak_ptr<BattleManager> weak = std::static_pointer_cast<BattleManager>(shared_from_this());
    arena->startSequence(stage, *this, [weak, next] {
        // Both tests are needed, because someone may still hold the controller after it has lost
        // its entity, and the stage methods dereference `entityPointer()`.
        if (auto self = weak.lock(); self && self->entityPointer() != nullptr) {
            ((*self).*next)();
        }
    });
}

void BattleManager::playIntroSequence() {
    // The round is started before its first sequence, which is given this controller and may read
    // from it.
    _round->startRound();
    // The debug switch skips only the cooking stage. `_hasScored` is then still false when the
    // judges' stage begins, which makes that stage do the scoring.
    const bool skip = _rulesContext->isDebugOn(kSkipBattleSequence);
    startStage(BattleStage::INTRO,
               skip ? &BattleManager::playJudgesReactionSequence : &BattleManager::playBattleSequence);
}

void BattleManager::onPlayerSelectedRecipe(std::shared_ptr<Recipe> recipe) {
    if (_round) {
        _round->onPlayerSelectedRecipe(std::move(recipe));
    }
}

void BattleManager::disposePacks(const char* const* names, std::size_t count) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    // The test for a loader sits in the loop condition, so without one no pack is touched.
    for (std::size_t i = 0; assets && i < count; ++i) {
        assets->releasePack(names[i]);
    }
}

void BattleManager::playBattleSequence() {
    disposePacks(kCookingDisposedPacks, std::size(kCookingDisposedPacks));
    _round->playCookingStage();
    // Set so that the judges' stage does not score the round a second time; it also shuts out the
    // cheat from here on.
    _hasScored = true;
    startStage(BattleStage::COOKING, &BattleManager::playJudgesReactionSequence);
}

void BattleManager::playJudgesReactionSequence() {
    if (!_hasScored) {
        // Without the cooking show the round is scored here, and neither tags nor power are gained.
        _round->computeBattleResults();
        _hasScored = true;
    }
    playBattleBGM();
    // The reactions take seconds, time enough to read the results and rewards off the game's thread.
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
        // Nobody waits for these reads: the reaction sequence starts below whether or not they are
        // done.
        for (const char* pack : AssetPacksManager::battleEndPacks) {
            assets->readAhead(pack, "");
        }
    }
    startStage(BattleStage::JUDGES_REACTION, &BattleManager::playPostBattleSequence);
}

void BattleManager::playPostBattleSequence() {
    disposePacks(kResultsDisposedPacks, std::size(kResultsDisposedPacks));
    // Rewards are settled before the results sequence starts, so it can read them through
    // `get_gereratedRewards`.
    _round->handlePostBattleRewards();
    startStage(BattleStage::RESULTS, &BattleManager::onBattleEnded);
}

void BattleManager::reportWonBattles() {
    auto arena = _arena.lock();
    auto stats = arena ? arena->getDuzozoStatsManager() : nullptr;
    // Without a statistics manager the round is not even asked for its report.
    if (!stats) {
        return;
    }
    const BattleStatsReport report = _round->handleDuzozoStatsTracking();
    // The battle and the competition are reported independently. A won battle needs both chefs and
    // the recipe, as they are passed on by dereferencing.
    if (report.wonBattle && report.wonBattle->playerChef && report.wonBattle->opponentChef &&
        report.wonBattle->recipe) {
        stats->onWonBattle(*report.wonBattle->playerChef, *report.wonBattle->opponentChef, *report.wonBattle->recipe);
    }
    if (report.wonCompetition) {
        stats->onWonCompetition(report.wonCompetition->chefs, report.wonCompetition->fame);
    }
}

void BattleManager::onBattleEnded() {
    reportWonBattles();
    // In a battle of three rounds, ending round 2 makes this 3, which is within the limit, so
    // round 3 follows; ending round 3 makes it 4 and the battle ends. During the delay below
    // `get_currentRoundNumber` therefore already gives the raised number, while `_round` is still
    // the finished round.
    ++_currentRoundNumber;
    const bool moreRounds = _currentRoundNumber <= get_maxNumOfRounds();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [this, moreRounds] {
            if (moreRounds) {
                goToNextRound();
            } else {
                endBattle();
            }
        },
        kRoundEndDelaySeconds);
}

void BattleManager::goToNextRound() {
    auto arena = _arena.lock();
    // Handing over the track's name is what lets the next arena's controller keep the same music.
    auto state = _round->makeCarryOverState(_cookingBattleThemeString);
    if (!arena || !state) {
        return;
    }
    arena->switchToNextRound(std::move(state));
}

void BattleManager::endBattle() {
    // Ensures that the arena is asked to return to the world at most once.
    if (_hasEndedBattle) {
        return;
    }
    _hasEndedBattle = true;
    auto result = std::make_shared<BattleResultState>();
    result->hasPlayerWon = _round->getHasPlayerWon();
    const auto& rounds = _entry.competitionsData;
    // The last entry stands for the whole battle, whichever round its data came from.
    result->competitionLastBattledWith = rounds.empty() ? nullptr : rounds.back();
    result->rewardsWon = _round->get_gereratedRewards();
    result->recruitedChefID = _newlyRecruitedID;
    const auto& group = _round->get_playerBattlerGroup();
    // Only the battler and dish of the round held here are listed; either list stays empty if the
    // round has none.
    if (group && group->get_currentBattler() && group->get_currentBattler()->get_chef()) {
        result->chefsUsed.push_back(group->get_currentBattler()->get_chef()->get_chefID());
    }
    if (_round->get_playerDish()) {
        result->dishesUsed.push_back(_round->get_playerDish());
    }
    if (auto arena = _arena.lock()) {
        arena->returnToWorld(std::move(result));
    }
}

void BattleManager::recruitNewChef(const std::shared_ptr<Chef>& chef) {
    auto school = get_playerSchool();
    if (!chef || !school || !_rulesContext || !_rulesContext->tables) {
        return;
    }
    auto skins = engine::getRootComponent<SkinManager>(*entityPointer());
    // A chef who is already a member is not added twice, but the ID is still recorded below and so
    // reaches the battle's result.
    if (!school->isMember(chef->get_chefID())) {
        school->addMember(chef, *_rulesContext->tables, skins.get());
    }
    _newlyRecruitedID = chef->get_chefID().chefIDString;
}

int BattleManager::get_maxNumOfRounds() const {
    return static_cast<int>(_entry.competitionsData.size());
}

std::shared_ptr<CompetitionRound> BattleManager::getFirstCompetition() const {
    // `roundAt` counts rounds from 1, not from 0 like the vector.
    return BattleRound::roundAt(_entry.competitionsData, 1);
}

std::shared_ptr<CompetitionRound> BattleManager::getCurrentCompetition() const {
    return BattleRound::roundAt(_entry.competitionsData, _currentRoundNumber);
}

const ThemeList& BattleManager::get_competitionThemesArray() const {
    // The getter returns a reference, so the empty answer has to be a static object that outlives
    // the call; the other getters returning references do the same.
    static const ThemeList none;
    return _round ? _round->get_competitionThemesArray() : none;
}

const std::vector<std::shared_ptr<Judge>>& BattleManager::get_judgesArray() const {
    static const std::vector<std::shared_ptr<Judge>> none;
    return _round ? _round->get_judgesArray() : none;
}

std::shared_ptr<School> BattleManager::get_playerSchool() const {
    return _entry.player ? _entry.player->getSchool() : nullptr;
}

std::shared_ptr<BattlerGroup> BattleManager::get_playerBattlerGroup() const {
    return _round ? _round->get_playerBattlerGroup() : nullptr;
}

std::shared_ptr<BattlerGroup> BattleManager::get_opponentBattlerGroup() const {
    return _round ? _round->get_opponentBattlerGroup() : nullptr;
}

std::shared_ptr<Dish> BattleManager::get_playerDish() const {
    return _round ? _round->get_playerDish() : nullptr;
}

std::shared_ptr<Dish> BattleManager::get_opponentDish() const {
    return _round ? _round->get_opponentDish() : nullptr;
}

std::shared_ptr<DishJudgingResults> BattleManager::get_playerDishJudgingResults() const {
    return _round ? _round->get_playerDishJudgingResults() : nullptr;
}

std::shared_ptr<DishJudgingResults> BattleManager::get_opponentDishJudgingResults() const {
    return _round ? _round->get_opponentDishJudgingResults() : nullptr;
}

int BattleManager::get_playerCompetitionTagHitCount() const {
    return _round ? _round->get_playerCompetitionTagHitCount() : 0;
}

const std::vector<std::shared_ptr<ThemeTag>>& BattleManager::get_recentlyUnlockedTags() const {
    static const std::vector<std::shared_ptr<ThemeTag>> none;
    return _round ? _round->get_recentlyUnlockedTags() : none;
}

std::optional<RecipeUpgradePoints> BattleManager::getRecipeUpgradePoints() const {
    return _round ? _round->getRecipeUpgradePoints() : std::nullopt;
}

std::shared_ptr<Battler> BattleManager::get_battleWinner() const {
    return _round ? _round->get_battleWinner() : nullptr;
}

bool BattleManager::get_hasPlayerWon() const {
    return _round && _round->getHasPlayerWon();
}

std::shared_ptr<CompetitionRewards> BattleManager::get_gereratedRewards() const {
    return _round ? _round->get_gereratedRewards() : nullptr;
}

void BattleManager::onDispose() {
    // Cut first, so that no key event reaches the handler while the members it uses are being
    // released.
    _keySC.disconnect();
    // From here the getters that forward to the round give their empty answers again, as before
    // the start.
    _round.reset();
    _carryOverBattleState.reset();
    // Releases the player, competitions and opponents; `get_maxNumOfRounds` is 0 afterwards.
    _entry = {};
    _rulesContextMaker = nullptr;
    engine::Component::onDispose();
}

} // namespace brazemire
