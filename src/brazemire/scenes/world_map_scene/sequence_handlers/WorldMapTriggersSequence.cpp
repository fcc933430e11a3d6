/*
 * Runs the world map's follow-up steps one at a time, fed by a battle result, a show result or
 * neither. A step that has nothing to do calls playNextSequence at once; the others do so after a
 * pause or from the callback of a notice, article or grant. Early steps pay rewards and set the
 * boss, award and fame-level flags, which the later fame notice and rating prompt read, so the
 * order of the list matters. The host is held weakly and looked up anew in each step that needs
 * it. A missing piece while battle rewards are paid ends the run through stopWithError.
 */
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersSequence.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/backend/PvpGameSparks.h"
#include "brazemire/computations/Pvp.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/data_holders/FameLevel.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/enums/GSAuthenticationType.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/RatingsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/save_state/DuzozoResultState.h"
#include "brazemire/scenes/login_rewards_scene/LoginRewardsScene.h"
#include "brazemire/scenes/notification_scene/GemGrant.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersHost.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Utf8.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>

namespace brazemire {

namespace {

// The player sees these numbers in the error notice, and each belongs to one check in
// handleAfterBattle. Give a new check a new number, or a reported code no longer tells which piece
// was missing.
constexpr int kErrorNoProfile = 100;
constexpr int kErrorNoLastRound = 101;
constexpr int kErrorNoCompetition = 102;
constexpr int kErrorNoFirstRound = 103;
constexpr int kErrorNoRoundType = 104;
constexpr int kErrorNoRewards = 106;
constexpr int kErrorNoNotificationPanel = 108;
constexpr int kErrorNoAssetLoader = 109;
constexpr int kErrorNoCash = 112;
constexpr int kErrorNoFame = 113;
constexpr int kErrorNoIngredientTable = 114;
constexpr int kErrorUnknownIngredient = 115;
constexpr int kErrorNoInventory = 116;

/// Multipliers outside 1 and 2 are ignored, as the rewards themselves never hold one.
int multiplied(int amount, int multiplier) {
    // 300 with multiplier 2 gives 600; with 0 or 3 it stays 300, so an odd multiplier can neither
    // wipe out nor inflate a reward.
    return multiplier == 1 || multiplier == 2 ? amount * multiplier : amount;
}

// The entity serves only to reach the root's SaveManager. Without one, nothing is saved and the
// caller is not told.
void savePlayer(engine::Entity& anyEntity, Player& player) {
    if (auto saves = engine::getRootComponent<SaveManager>(anyEntity)) {
        saves->savePlayerData(player.generateSaveData());
    }
}

} // namespace

// The base class is built before the fields below it, so these lambdas may only be stored at this
// point and read the fields when they run. Steps that set a flag must stay ahead of those that
// read it: both reward steps before handleFameLevelIncreased, winAwardSequence before
// handleRatingsPrompt. endSequence stays last because it reopens the map.
WorldMapTriggersSequence::WorldMapTriggersSequence(std::weak_ptr<WorldMapTriggersHost> worldMapScene,
                                                   std::shared_ptr<BattleResultState> battleResultsState,
                                                   std::shared_ptr<DuzozoResultState> duzozoResultState,
                                                   bool hasWonVedozFight, bool hasInitiallySetup)
    : pallimo::SequenceHandler({
          [this] { handleLoginRewarding(); },
          [this] { handleAfterBattle(); },
          [this] { handleGemAwarding(); },
          [this] { locationUnlockSequence(); },
          [this] { newsAnnouncementSequence(); },
          [this] { duzozoAwardSequence(); },
          [this] { winAwardSequence(); },
          [this] { chefRecruitedSequence(); },
          [this] { randomNewsModuleSequence(); },
          [this] { zazevuvedivReducedSequence(); },
          [this] { handleFameLevelIncreased(); },
          [this] { startVedozSearchSequence(); },
          [this] { endVedozSearchSequence(); },
          [this] { handleDayIncrease(); },
          [this] { handleRatingsPrompt(); },
          [this] { endSequence(); },
      }),
      _worldMapScene(std::move(worldMapScene)), _battleResultsState(std::move(battleResultsState)),
      _duzozoResultState(std::move(duzozoResultState)), _hasWonVedozFight(hasWonVedozFight),
      _hasInitiallySetup(hasInitiallySetup) {}

// The cap bounds the reward, not the payout: 3000 with multiplier 2 becomes 2500 and then 5000,
// while 1500 with multiplier 2 gives 3000.
int WorldMapTriggersSequence::cashToPay(int cashReward, int cashMultiplier) {
    return multiplied(std::min(cashReward, kMaxCashReward), cashMultiplier);
}

// 150 with multiplier 2 is cut to 100 and pays 200. There is no lower bound, so negative fame
// passes the cap as it is: -20 with multiplier 1 stays -20.
int WorldMapTriggersSequence::fameToPay(int fameReward, int fameMultiplier) {
    return multiplied(std::min(fameReward, kMaxFameReward), fameMultiplier);
}

std::string WorldMapTriggersSequence::errorNoticeText() {
    return "Help us fix this error by sending the code to us at " + std::string(ProductInfo::kSupportEmail) +
           " or in our official Facebook community.";
}

// Needs the sequence to be owned by a shared pointer already, so it cannot be used in the
// constructor. Callbacks capture this weak pointer so that a pending timer or open notice does not
// keep the sequence alive.
std::weak_ptr<WorldMapTriggersSequence> WorldMapTriggersSequence::weakSelf() {
    return std::static_pointer_cast<WorldMapTriggersSequence>(shared_from_this());
}

// Does nothing when the sequence has no entity or the root has no overlay, so steps may log
// without checking first.
void WorldMapTriggersSequence::log(const std::string& line) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(line);
        }
    }
}

// The usual way for a step to finish: the next one starts from a delayed call, not from inside the
// current step. Call it once per step, since each call advances the sequence by one.
void WorldMapTriggersSequence::moveOnAfter(double seconds) {
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            // Both tests are needed: the object may be gone, or still held by someone after it was
            // disposed, and in neither case may another step start.
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->playNextSequence();
            }
        },
        seconds);
}

bool WorldMapTriggersSequence::hasWonBattle() const {
    return _battleResultsState && _battleResultsState->hasPlayerWon;
}

// Looks only at the round fought last. It is false without a battle or a round, and also when the
// round has no type, since an empty optional never equals a value.
bool WorldMapTriggersSequence::lastRoundIs(CompetitionType type) const {
    const auto& round = _battleResultsState ? _battleResultsState->competitionLastBattledWith : nullptr;
    return round && round->get_competitionType() == type;
}

// Asks about the whole competition, reached through the last round's parent, so it can be true
// where lastRoundIs is false for the same type.
bool WorldMapTriggersSequence::competitionHolds(CompetitionType type) const {
    const auto& round = _battleResultsState ? _battleResultsState->competitionLastBattledWith : nullptr;
    auto competition = round ? round->getCompetitionParent() : nullptr;
    return competition && competition->hasCompetitionWithType(type);
}

// Does not call playNextSequence or endSequence, so the remaining steps are not started. The gate
// depends on the host alone and is opened before the notice, so the map is freed even when there
// is no entity to show a notice on.
void WorldMapTriggersSequence::stopWithError(int code) {
    _stoppedWithError = code;
    log("Trigger sequence stopped: error " + std::to_string(code));
    if (auto host = _worldMapScene.lock()) {
        host->setHasFinishedTriggerSequence(true);
        // The map is usable again, so its interface comes back with it.
        host->showElementsOnOccluded();
    }
    if (engine::Entity* own = entityPointer()) {
        NotificationScene::showNotificationScene(*own, "Error Code: " + std::to_string(code), errorNoticeText(), "OK");
    }
}

// Reached as the last entry of the step list. The host is restored first and the base class ends
// the sequence afterwards; if the host has already gone, the base call still takes place.
void WorldMapTriggersSequence::endSequence() {
    if (auto host = _worldMapScene.lock()) {
        host->showElementsOnOccluded();
        host->setHasFinishedTriggerSequence(true);
    }
    pallimo::SequenceHandler::endSequence();
}

void WorldMapTriggersSequence::handleLoginRewarding() {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    auto host = _worldMapScene.lock();
    // Coming back from a battle skips the login reward. A found tutorial manager also proves that
    // the entity exists, which is why it is dereferenced below without another check.
    if (_battleResultsState || !host || !tutorials || !tutorials->hasClearedTutorial(kQuestLogTutorial)) {
        playNextSequence();
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    LoginRewardsScene::handleLoginRewarding(*own, host->get_player(), [self] {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->playNextSequence();
        }
    });
}

// Pays the battle's rewards, won or lost; only the cleared competition and the boss flag depend on
// a win. Each piece is checked just before it is needed, and a missing one stops the whole
// sequence with its own code instead of skipping the step.
void WorldMapTriggersSequence::handleAfterBattle() {
    // Cleared before the early exits, so the rating prompt sees a boss win only if this run
    // recorded one.
    _hasWonBossFight = false;
    engine::Entity* own = entityPointer();
    if (!_battleResultsState || own == nullptr) {
        playNextSequence();
        return;
    }
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    if (!player) {
        return stopWithError(kErrorNoProfile);
    }
    const auto& round = _battleResultsState->competitionLastBattledWith;
    if (!round) {
        return stopWithError(kErrorNoLastRound);
    }
    auto competition = round->getCompetitionParent();
    if (!competition) {
        return stopWithError(kErrorNoCompetition);
    }
    // The win is recorded under the competition's first round, whichever round was fought last, so
    // that round must exist even after a loss.
    auto firstRound = competition->getCompetitionRound(1);
    if (!firstRound) {
        return stopWithError(kErrorNoFirstRound);
    }
    if (!round->get_competitionType()) {
        return stopWithError(kErrorNoRoundType);
    }
    if (_battleResultsState->hasPlayerWon) {
        player->addAClearedCompetition(*firstRound);
        _hasWonBossFight = round->get_competitionType() == CompetitionType::BOSS;
    }
    const auto& rewards = _battleResultsState->rewardsWon;
    if (!rewards) {
        return stopWithError(kErrorNoRewards);
    }
    const int cash = cashToPay(rewards->get_cashReward(), rewards->getCashRewardMultiplier());
    auto panel = engine::getRootComponent<NotificationPanel>(*own);
    if (!panel) {
        return stopWithError(kErrorNoNotificationPanel);
    }
    // Only the presence of a loader is tested, first among the parents and then at the root; the
    // loader itself is not used here.
    if (!own->getComponentFromParents<engine::AssetLoader>() && !engine::getRootComponent<engine::AssetLoader>(*own)) {
        return stopWithError(kErrorNoAssetLoader);
    }
    // The arena hears of the battle with the fame level the player fought at, before its rewards count.
    if (const auto arenaRound = std::dynamic_pointer_cast<PvpCompetition>(round)) {
        reportArenaBattle(*arenaRound, *player, *panel);
    }
    const int fame = fameToPay(rewards->get_fameReward(), rewards->getFameRewardMultiplier());
    Resource* cashResource = player->getResourceOfType(ResourceType::CASH);
    if (cashResource == nullptr) {
        return stopWithError(kErrorNoCash);
    }
    cashResource->increaseAmount(cash);
    // The resource is only a presence test before the fame manager is used; the fame itself is
    // added through the manager.
    if (player->getResourceOfType(ResourceType::FAME) == nullptr) {
        return stopWithError(kErrorNoFame);
    }
    FameManager& fameManager = player->getFameManager();
    const int levelBefore = fameManager.getFameLevelAmount();
    fameManager.increaseFameCount(fame);
    const int levelAfter = fameManager.getFameLevelAmount();
    // Going from level 3 to 4 sets the flag, and so does 3 to 5, once. Going from 5 to 6 does not,
    // because 6 is the top level, which duzozoAwardSequence flags when it grants it.
    if (levelAfter > levelBefore && levelAfter < kTopFameLevel) {
        _hasIncreasedFameLevel = true;
    }
    panel->pushCashNotification(cash);
    panel->pushFameCountNotification(fame);
    // The ingredient is optional, and a battle without one goes straight to the pause. When there
    // is one, exactly one unit is added, and an ID the tables do not know stops the sequence.
    if (const auto& ingredientID = rewards->get_ingredientReward()) {
        auto tables = engine::getRootComponent<GameTables>(*own);
        if (!tables) {
            return stopWithError(kErrorNoIngredientTable);
        }
        auto ingredient = tables->fetchIngredient(*ingredientID, false);
        if (!ingredient) {
            return stopWithError(kErrorUnknownIngredient);
        }
        // The inventory is built when the player starts.
        if (!player->isStarted()) {
            return stopWithError(kErrorNoInventory);
        }
        player->getInventory().addIngredient(ingredient, 1);
    }
    moveOnAfter(kShortPauseSeconds);
}

// Dereferences the entity and the battle result unchecked, so call it only after handleAfterBattle
// has tested both. It must also run before the fame is increased, because it sends the player's
// current fame level.
void WorldMapTriggersSequence::reportArenaBattle(const PvpCompetition& round, Player& player,
                                                 NotificationPanel& panel) {
    engine::Entity& own = *entityPointer();
    auto config = engine::getRootComponent<GlobalConfig>(own);
    // Without a config the default-constructed numbers are used, so a change is still computed and
    // shown.
    const PvpFameNumbers numbers = config ? Pvp::getPvpFameNumbersFromConfig(*config) : PvpFameNumbers{};
    const bool won = _battleResultsState->hasPlayerWon;
    // The change is the arena's own: the profile's fame moves only by the rewards.
    const int change = Pvp::computeFameReward(numbers, won, round.getPlayerFame(), round.getOpponentFame().value_or(0));
    // Pushed before the backend is looked up, so the player sees the change even when there is
    // nobody to report it to.
    panel.pushPvpFameCountNotification(change);
    auto backend = engine::getRootComponent<GameSparksManager>(own);
    if (!backend) {
        return;
    }
    // The first chef and the first dish stand for the whole battle in the report. If either list
    // is empty, an empty ID is sent, and a missing dish has power 0.
    const std::string chefID =
        _battleResultsState->chefsUsed.empty() ? "" : _battleResultsState->chefsUsed.front().chefIDString;
    const auto& dishes = _battleResultsState->dishesUsed;
    const std::shared_ptr<Dish> dish = dishes.empty() ? nullptr : dishes.front();
    auto skins = engine::getRootComponent<SkinManager>(own);
    const std::string skin =
        (skins && !chefID.empty() ? skins->getSkinNameForCharacterV2(chefID, false, true) : std::nullopt)
            .value_or(kDefaultArenaSkin);
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    // Builds the two reply callbacks, which only write to the log: the sequence does not wait for
    // the backend and moves on by handleAfterBattle's own pause. Keeping the bare pointer is sound
    // because string literals last as long as the program.
    const auto logged = [self](const char* line) {
        return [self, line](const engine::Json&) {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->log(line);
            }
        };
    };
    PvpGameSparks::sendPlayerPvpData(
        *backend, round.getLocationID().value_or(""), change, player.getFameManager().getFameLevelAmount(), won,
        round.getCompetitionID(), chefID, skin, dish ? dish->get_recipeID().get_recipeIDString() : "",
        dish ? dish->get_power() : 0, logged("Sending success!"), logged("Sending failed!"));
}

// Only announces the gems; the grant starts in attemptGemGrant once the notice calls back. Until
// then no further step runs.
void WorldMapTriggersSequence::handleGemAwarding() {
    engine::Entity* own = entityPointer();
    const auto& rewards = _battleResultsState ? _battleResultsState->rewardsWon : nullptr;
    const int gems = rewards ? rewards->get_gemReward() : 0;
    if (gems <= 0 || own == nullptr) {
        playNextSequence();
        return;
    }
    auto tutorials = engine::getRootComponent<TutorialManager>(*own);
    // A missing tutorial manager counts as a tutorial not yet cleared, so the arrow is shown in
    // that case too.
    if (auto host = _worldMapScene.lock(); host && (!tutorials || !tutorials->hasClearedTutorial(kStoreTutorial))) {
        host->showGemButtonArrow();
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    NotificationScene::showNotificationScene(
        *own, "IMPORTANT!",
        "The recent battle has gem rewards. Make sure you are connected to the internet to receive it.", "CONTINUE",
        [self, gems] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->attemptGemGrant(gems);
            }
        });
}

// Hands the grant over to GemGrant and leaves the sequence waiting for its callbacks. If the host
// has gone, a null player is passed on.
void WorldMapTriggersSequence::attemptGemGrant(int gems) {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    if (own == nullptr) {
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    GemGrant::Steps steps;
    steps.checksReachability = true;
    // Shows the gems but does not advance. onFinished does that, and moving on in both places
    // would skip a step.
    steps.onGranted = [self, gems] {
        auto alive = self.lock();
        engine::Entity* at = alive && !alive->isDisposed() ? alive->entityPointer() : nullptr;
        if (auto panel = at != nullptr ? engine::getRootComponent<NotificationPanel>(*at) : nullptr) {
            panel->pushGemNotification(gems);
        }
    };
    // The flag is ignored, so the sequence goes on whichever outcome is reported.
    steps.onFinished = [self](bool) {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->moveOnAfter(kPauseSeconds);
        }
    };
    GemGrant::start(*own, host ? host->get_player() : nullptr, gems, std::move(steps));
}

void WorldMapTriggersSequence::locationUnlockSequence() {
    auto host = _worldMapScene.lock();
    if (host) {
        const auto& round = _battleResultsState ? _battleResultsState->competitionLastBattledWith : nullptr;
        // The round can be dereferenced here because lastRoundIs is false without one and is
        // tested first. A boss round without a location falls to the else branch and gets the
        // general check instead.
        if (hasWonBattle() && lastRoundIs(CompetitionType::BOSS) && round->getLocationID()) {
            host->prepareNextLocations(*round->getLocationID());
        } else {
            host->validateAllLocations();
        }
    }
    // Runs even without a host, so a lost map scene does not stall the sequence here.
    moveOnAfter(kPauseSeconds);
}

void WorldMapTriggersSequence::newsAnnouncementSequence() {
    log("Showing announcement sequence");
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr;
    // A sequence created with the initial-setup flag set shows no announcement, whatever the
    // tutorial state.
    if (_hasInitiallySetup || !tutorials || !tutorials->hasClearedTutorial(kAnnouncementTutorial) || !news) {
        log("Cannot play announcement.");
        playNextSequence();
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    news->showNewsAnnouncement([self] {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->moveOnAfter(kPauseSeconds);
        }
    });
}

// Pays out the show. Unlike a battle's rewards, its cash and fame are used as they stand, with no
// cap or multiplier, and missing pieces skip the step instead of raising an error.
void WorldMapTriggersSequence::duzozoAwardSequence() {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    if (!_duzozoResultState || _hasWonVedozFight || !player || own == nullptr) {
        playNextSequence();
        return;
    }
    if (const auto& stats = host->getDuzozoStatsManager()) {
        stats->resetResettableStats();
    }
    const int cash = _duzozoResultState->duzozoRewardCash;
    const int fame = _duzozoResultState->duzozoRewardFame;
    if (auto panel = engine::getRootComponent<NotificationPanel>(*own)) {
        panel->pushCashNotification(cash);
        panel->pushFameCountNotification(fame);
    }
    player->getCashResource().increaseAmount(cash);
    FameManager& fameManager = player->getFameManager();
    const int levelBefore = fameManager.getFameLevelAmount();
    fameManager.increaseFameCount(fame);
    const int levelAfter = fameManager.getFameLevelAmount();
    // Same rule as after a battle: 4 to 5 counts, 5 to 6 does not. A flag already set by the
    // battle step is left alone, so one notice covers both gains.
    if (!_hasIncreasedFameLevel && levelAfter > levelBefore && levelAfter < kTopFameLevel) {
        _hasIncreasedFameLevel = true;
    }
    // Saved with or without awards, so that the show's cash and fame are kept either way.
    if (!_duzozoResultState->awardsWon.empty()) {
        const auto& school = player->getSchool();
        for (const auto& award : _duzozoResultState->awardsWon) {
            if (!award) {
                continue;
            }
            // The top award lifts a player of level 4, say, straight to 6 and flags it for the
            // notice. At level 6 already, neither happens. This is independent of the school check
            // below, so the level rises even when there is no school to record the award.
            if (award->getAwardID() == kTopAwardID && fameManager.getFameLevelAmount() < kTopFameLevel) {
                fameManager.setFameCountLevel(kTopFameLevel);
                _hasIncreasedFameLevel = true;
            }
            if (school) {
                school->getAwardsManager().gainAward(award);
            }
        }
    }
    savePlayer(*own, *player);
    // The emptiness of the list decides only how the step ends: without awards the next step
    // starts at once, as winAwardSequence will have no article to show either.
    if (_duzozoResultState->awardsWon.empty()) {
        playNextSequence();
        return;
    }
    moveOnAfter(kPauseSeconds);
}

void WorldMapTriggersSequence::winAwardSequence() {
    _hasWonAward = false;
    engine::Entity* own = entityPointer();
    auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr;
    if (!_duzozoResultState || _hasWonVedozFight || _duzozoResultState->awardsWon.empty()) {
        playNextSequence();
        return;
    }
    // Set before the news check, so the award counts for the rating prompt even when no article
    // can be shown.
    _hasWonAward = true;
    if (!news) {
        playNextSequence();
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    news->showNewsArticle(kWinAwardNews, [self] {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->moveOnAfter(kPauseSeconds);
        }
    });
}

// Reports a recruitment but does not perform it: the opponent must already be a member of the
// school. A won recruit battle whose chef did not join shows nothing.
void WorldMapTriggersSequence::chefRecruitedSequence() {
    engine::Entity* own = entityPointer();
    auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr;
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    const auto& round = _battleResultsState ? _battleResultsState->competitionLastBattledWith : nullptr;
    const auto& opponent = round ? round->getCompetitionOpponent() : nullptr;
    const auto opponentID = opponent ? opponent->get_opponentID() : std::nullopt;
    const auto& school = player ? player->getSchool() : nullptr;
    if (!news || !hasWonBattle() || !lastRoundIs(CompetitionType::RECRUIT) || !opponentID || !school ||
        !school->isMember(ChefID(*opponentID))) {
        playNextSequence();
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    // The article receives the opponent's ID in lower case, while the membership test above uses
    // it unchanged.
    news->showNewsArticle(
        kRecruitNews,
        [self] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->moveOnAfter(kPauseSeconds);
            }
        },
        engine::utf8::lower(*opponentID));
}

void WorldMapTriggersSequence::randomNewsModuleSequence() {
    engine::Entity* own = entityPointer();
    auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr;
    // Filler news for plain visits to the map: either a battle result or a show result rules it
    // out.
    if (_battleResultsState || _duzozoResultState || !news || !news->canShowDefaultNewsArticle()) {
        playNextSequence();
        return;
    }
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    news->showRandomDefaultNewsArticle([self] {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->moveOnAfter(kPauseSeconds);
        }
    });
}

void WorldMapTriggersSequence::zazevuvedivReducedSequence() {
    const auto& rewards = _battleResultsState ? _battleResultsState->rewardsWon : nullptr;
    // Points into the rewards' own list instead of copying it, and is null when there are no
    // rewards or no such list.
    const std::vector<std::string>* others =
        rewards && rewards->getOtherRewards() ? &*rewards->getOtherRewards() : nullptr;
    auto host = _worldMapScene.lock();
    const auto meter = host ? host->getZazevuvedivManager() : nullptr;
    // However many such rewards a battle holds, the meter goes back by one tick.
    if (!others || !meter || std::find(others->begin(), others->end(), kVillainReduceReward) == others->end()) {
        playNextSequence();
        return;
    }
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    // The host is known to exist here, because the meter was obtained through it. A pop-up that
    // cannot be made is skipped, and the meter still goes back.
    if (auto popUp = scenes ? host->makeZazevuvedivReducedPopUp() : nullptr) {
        scenes->pushSceneWhenFree(std::move(popUp),
                                  std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
    }
    meter->decreaseTickBy(1, true);
    // Goes on after the pause without waiting for the pop-up to be closed.
    moveOnAfter(kPauseSeconds);
}

// Placed after both reward steps so that a single notice reports the level finally reached. If a
// battle raised it from 3 to 4 and the top award then set it to 6, only 6 is announced.
void WorldMapTriggersSequence::handleFameLevelIncreased() {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    auto tables = own != nullptr ? engine::getRootComponent<GameTables>(*own) : nullptr;
    if (!_hasIncreasedFameLevel || !player || !tables) {
        playNextSequence();
        return;
    }
    const int level = player->getFameManager().getFameLevelAmount();
    auto record = tables->getFameLevelByID(level);
    // Winning a competition that holds the villain's fight suppresses the notice, as does a level
    // without a record in the tables.
    if (!record || (hasWonBattle() && competitionHolds(CompetitionType::VEDOZFIGHT))) {
        playNextSequence();
        return;
    }
    // Saved before the notice opens, so the level it announces is already in the player's save
    // data while the player reads.
    savePlayer(*own, *player);
    std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
    NotificationScene::showNotificationScene(
        *own, "Fame Level Up!",
        "Congratulations! You've reached Fame Level " + std::to_string(level) +
            "! Your school is becoming more famous and your chefs are now " + record->getFameColor() +
            " level! This means new opportunities have opened up for you!",
        "OK", [self] {
            // Runs when the notice calls back, so the entity and news manager are looked up again
            // instead of being captured. Without a news manager the sequence moves on at once;
            // with one, the article's callback does it. If the sequence has gone, nothing happens.
            auto alive = self.lock();
            engine::Entity* at = alive && !alive->isDisposed() ? alive->entityPointer() : nullptr;
            auto news = at != nullptr ? engine::getRootComponent<NewsManager>(*at) : nullptr;
            if (!news) {
                if (at != nullptr) {
                    alive->playNextSequence();
                }
                return;
            }
            news->showNewsArticle(kFameLevelNews, [self] {
                if (auto again = self.lock(); again && !again->isDisposed()) {
                    again->playNextSequence();
                }
            });
        });
}

void WorldMapTriggersSequence::startVedozSearchSequence() {
    auto host = _worldMapScene.lock();
    auto search = host ? host->getVedozSearchManager() : nullptr;
    // Tests the whole competition, not just the last round, and requires a win.
    if (!search || !hasWonBattle() || !competitionHolds(CompetitionType::VEDOZLOC)) {
        playNextSequence();
        return;
    }
    search->startVedozSearch();
    moveOnAfter(kPauseSeconds);
}

void WorldMapTriggersSequence::endVedozSearchSequence() {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    if (!_battleResultsState || !_hasWonVedozFight || !host || !player || own == nullptr) {
        playNextSequence();
        return;
    }
    const auto calendar = host->getCalendarManager();
    // The defeat is recorded before the ending is requested. Without a calendar the year falls
    // back to 1.
    player->onVedozDefeated(calendar ? calendar->getCurrentYear() : 1);
    auto ending = host->makeWonEnding();
    if (ending) {
        // The ending runs beneath this sequence, which waits for it; leaving for the title takes both.
        auto holder = engine::Entity::create("GameEndSequence");
        // The holder is attached to this sequence's entity and given the ending before the ending
        // is started.
        own->addChild(holder);
        holder->addComponent(ending);
        std::weak_ptr<WorldMapTriggersSequence> self = weakSelf();
        // With an ending, this callback is the only thing that moves the sequence on; the branch
        // further down handles the case without one. Advancing in both would skip a step.
        ending->startSequence([self] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->moveOnAfter(kPauseSeconds);
            }
        });
    }
    // The search is closed with or without an ending, and without waiting for a started ending to
    // finish.
    if (auto search = host->getVedozSearchManager()) {
        search->endVedozSearch();
    }
    if (!ending) {
        // No ending to play: the defeat stands, saved, and play goes on.
        savePlayer(*own, *player);
        moveOnAfter(kPauseSeconds);
    }
}

void WorldMapTriggersSequence::handleDayIncrease() {
    auto host = _worldMapScene.lock();
    auto calendar = host ? host->getCalendarManager() : nullptr;
    // A lost battle takes time as well, since only the presence of a result is tested. The
    // villain's defeat does not advance the calendar.
    if (!_battleResultsState || _hasWonVedozFight || !calendar) {
        playNextSequence();
        return;
    }
    calendar->increaseAfterBattle();
    // Must follow the increase, or the old day would be the one saved.
    calendar->saveCalendarDay();
    moveOnAfter(kShortPauseSeconds);
}

void WorldMapTriggersSequence::handleRatingsPrompt() {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    auto ratings = own != nullptr ? engine::getRootComponent<RatingsManager>(*own) : nullptr;
    // Relies on flags set by handleAfterBattle and winAwardSequence earlier in the run. The fame
    // resource is tested before the fame manager is asked for its level.
    if ((!_hasWonBossFight && !_hasWonAward) || !player || !ratings ||
        player->getResourceOfType(ResourceType::FAME) == nullptr) {
        playNextSequence();
        return;
    }
    if (!ratings->canShowRatingsPage(player->getFameManager().getFameLevelAmount())) {
        playNextSequence();
        return;
    }
    ratings->showRatingsPage();
    // Does not wait for the rating page; endSequence follows after the short pause.
    moveOnAfter(kShortPauseSeconds);
}

} // namespace brazemire
