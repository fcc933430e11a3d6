/*
 * Runs the campaign's ending as a chain of steps, handed to the base sequence in the constructor
 * and advanced by playNextSequence. A step that shows a screen waits a short pause in a delayed
 * callback, then queues the screen through pushWhenFree, which ties both its closing and a failed
 * push to the next step. The callbacks hold the sequence weakly and check that it is not disposed,
 * since the map may go while they wait. _hasWon picks the branch inside the steps, and the answers
 * to the last choice share _hasChosen, so the first one alone decides how the ending goes on.
 */
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndSequence.h"

#include "brazemire/Brazemire.h"
#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/managers/GameScoreManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/SaveCollectionUploader.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/final_results_scene/FinalResultsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndCreditsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndEventsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndFinalChoiceScene.h"
#include "brazemire/scenes/game_end_scene/VedozAwardEndEventsScene.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndHost.h"
#include "engine/Connection.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

std::shared_ptr<engine::SceneTransition> popEnter() {
    return std::make_shared<pallimo::PopEnterTransition>(GameEndSequence::kPopUpSeconds, engine::ease::expoOut);
}

} // namespace

// Both outcomes use this one list, and the steps meant for a win pass straight on after a loss. A
// lost ending therefore shows the news, the end event, the results and the last choice, going
// through the award and credits steps without a pause.
GameEndSequence::GameEndSequence(bool hasWon, std::weak_ptr<GameEndHost> worldMapScene)
    : pallimo::SequenceHandler({
          [this] { showNewsModule(); },
          [this] { showEndEvent(); },
          [this] { showVedozAwardEvent(); },
          [this] { showFinalResultsScene(); },
          [this] { showCreditsScene(); },
          [this] { showLastChoice(); },
          [this] { endSequence(); },
      }),
      _hasWon(hasWon), _worldMapScene(std::move(worldMapScene)) {
    // The profile and managers are shared, not borrowed, so they stay valid if the map goes first.
    // If the map is already gone they remain null, which is why later steps test them before
    // calling them.
    if (auto scene = _worldMapScene.lock()) {
        _player = scene->get_player();
        _gameScoreManager = scene->getGameScoreManager();
        _zazevuvedivManager = scene->getZazevuvedivManager();
        _vedozSearchManager = scene->getVedozSearchManager();
    }
}

// shared_from_this gives the base type, hence the cast. It needs a shared_ptr that already owns
// the object, so this cannot be called from the constructor.
std::weak_ptr<GameEndSequence> GameEndSequence::weakSelf() {
    return std::static_pointer_cast<GameEndSequence>(shared_from_this());
}

void GameEndSequence::onStart() {
    // A setting that is not a number leaves the default of 2 ticks in place.
    const auto reduce = GlobalConfig::getConfigFor("gameOverSecondWindTickReduce", entityPointer());
    if (reduce.isNumber()) {
        _secondWindTickReduce = static_cast<int>(reduce.integer());
    }
}

// Read again for each fade; a setting that is not a number gives 0.3.
double GameEndSequence::bgmVolume() const {
    const auto volume = GlobalConfig::getConfigFor("overallBGMVolume", entityPointer());
    return volume.isNumber() ? volume.number() : kDefaultBGMVolume;
}

void GameEndSequence::moveOnAfter(double seconds) {
    std::weak_ptr<GameEndSequence> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->playNextSequence();
            }
        },
        seconds);
}

void GameEndSequence::coverTheMap() {
    if (auto scene = _worldMapScene.lock()) {
        // Until its trigger sequence has ended, which a won ending runs inside, the map counts its interface
        // as hidden though it shows: showing it first makes the hide take.
        scene->showElementsOnOccluded();
        // The argument is keepTopLayer, so the top layer is hidden too. endSequence undoes this.
        scene->hideElementsOnOccluded(false);
    }
}

// The chain must move exactly once per screen, either on its closing or on its failed push. With
// movesOnWhenClosed false, closing only drops the failure connection and the screen's own
// callbacks must move the chain, but a failed push still does so here.
void GameEndSequence::pushWhenFree(const std::shared_ptr<gantrel::SceneComponent>& screen,
                                   std::shared_ptr<engine::SceneTransition> transition, const std::string& sceneName,
                                   bool movesOnWhenClosed) {
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes) {
        return;
    }
    coverTheMap();
    std::weak_ptr<GameEndSequence> self = weakSelf();
    // Shared because the closing handler is made before the connection exists: both handlers hold
    // the same slot, which is filled below, before the screen is queued.
    auto failure = std::make_shared<engine::Connection>();
    screen->signalOnSceneClosed.connectOnce(*this, [self, failure, movesOnWhenClosed] {
        failure->disconnect();
        if (auto alive = self.lock(); movesOnWhenClosed && alive && !alive->isDisposed()) {
            alive->playNextSequence();
        }
    });
    // A screen that cannot be shown would otherwise hold the ending, and the map's hidden interface, for good.
    *failure = scenes->signalPushFailed.connect(
        *this, [self, failure, target = screen.get()](gantrel::SceneComponent& failed, const std::string&) {
            // The manager reports failures of any screen, so others are passed over. The target
            // pointer is only compared, never dereferenced, so it need not keep the screen alive.
            if (&failed != target) {
                return;
            }
            // Dropped before moving on, so a further report cannot advance the chain a second
            // time.
            failure->disconnect();
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->playNextSequence();
            }
        });
    // A screen still arriving (the paper, a notice of the map) must not cost the ending one of its own.
    scenes->pushSceneWhenFree(screen, std::move(transition), nullptr, {}, sceneName);
}

// Each call builds a new closure, but all share the _secondWindGranted flag. With the default of
// 2, a gem payment takes 2 ticks and sets the flag; the closure that onSelectedFinalChoice then
// runs finds it set and takes nothing more. The tick count is copied when the closure is made, so
// onStart must have read the setting by then.
std::function<void()> GameEndSequence::secondWindGrant() {
    engine::Entity* own = entityPointer();
    std::weak_ptr<SaveManager> saves;
    if (own != nullptr) {
        // Looked up now, while the entity can be reached, and held weakly so that a pending
        // payment does not keep the save manager alive.
        saves = engine::getRootComponent<SaveManager>(*own);
    }
    // Needs nothing of the map or of this sequence: a paid second wind is granted even if they are gone.
    return [meter = _zazevuvedivManager, granted = _secondWindGranted, ticks = _secondWindTickReduce, saves] {
        if (*granted || !meter) {
            return;
        }
        *granted = true;
        meter->decreaseTickBy(ticks, false);
        if (auto store = saves.lock()) {
            // Written at once, so that leaving the game right after paying does not bring the old
            // meter back.
            store->saveZazevuvedivStatus(meter->generateSaveData());
        }
    };
}

void GameEndSequence::showNewsModule() {
    engine::Entity* own = entityPointer();
    coverTheMap();
    // The villain's defeat is recorded just before a won ending, and his search already saved as over: a game
    // left before the results would otherwise have lost both the villain and the victory.
    if (_hasWon && _player && own != nullptr) {
        if (auto saves = engine::getRootComponent<SaveManager>(*own)) {
            saves->savePlayerData(_player->generateSaveData());
        }
    }
    if (!_hasWon && own != nullptr) {
        if (auto music = engine::getRootComponent<BGMPlayer>(*own)) {
            // Must be read before the cross-fade, or the villain's theme would be remembered as
            // the track to return to.
            _previouslyPlayingBGMPath = music->getCurrentlyPlayingBGMPath();
            music->crossFadeTo(kVillainTheme, bgmVolume(), kMusicFadeSeconds);
        }
    }
    if (auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr) {
        news->showNewsArticle(_hasWon ? kWonNews : kLostNews);
    }
    // Does not wait for the article to close: the end event follows after its own pause and queues
    // behind the paper if that is still arriving.
    playNextSequence();
}

void GameEndSequence::pushAfterStep(std::function<std::shared_ptr<gantrel::SceneComponent>()> makeScreen,
                                    std::shared_ptr<engine::SceneTransition> transition, const std::string& sceneName) {
    std::weak_ptr<GameEndSequence> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, makeScreen = std::move(makeScreen), transition = std::move(transition), sceneName] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                // The screen is built only now, so none is made for a sequence that went away
                // during the pause.
                alive->pushWhenFree(makeScreen(), transition, sceneName);
            }
        },
        kStepSeconds);
}

void GameEndSequence::showEndEvent() {
    // The outcome is copied into the factory, which then needs nothing of this object.
    pushAfterStep([hasWon = _hasWon] { return std::make_shared<GameEndEventsScene>(hasWon); }, popEnter(),
                  EventsScene::kLayoutName);
}

void GameEndSequence::showVedozAwardEvent() {
    if (!_hasWon) {
        playNextSequence();
        return;
    }
    pushAfterStep([] { return std::make_shared<VedozAwardEndEventsScene>(); }, popEnter(), EventsScene::kLayoutName);
}

// Does not use pushAfterStep because the score is logged, saved and sent in the same callback that
// queues the screen.
void GameEndSequence::showFinalResultsScene() {
    std::weak_ptr<GameEndSequence> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto alive = self.lock();
            engine::Entity* own = alive && !alive->isDisposed() ? alive->entityPointer() : nullptr;
            if (own == nullptr) {
                return;
            }
            alive->pushWhenFree(std::make_shared<FinalResultsScene>(alive->_hasWon, alive->_gameScoreManager),
                                popEnter());
            if (alive->_player) {
                if (alive->_gameScoreManager) {
                    // Logged before generateSaveData, so that the profile saved below already
                    // holds this score. Without a score manager the profile is still saved and the
                    // leaderboard call still made.
                    alive->_player->logFinalScore(alive->_gameScoreManager->computeFinalScore());
                }
                if (auto saves = engine::getRootComponent<SaveManager>(*own)) {
                    saves->savePlayerData(alive->_player->generateSaveData());
                }
                SaveCollectionUploader::sendLeaderboardScores(*own);
            }
        },
        kStepSeconds);
}

void GameEndSequence::showCreditsScene() {
    if (!_hasWon) {
        playNextSequence();
        return;
    }
    pushAfterStep([] { return std::make_shared<GameEndCreditsScene>(); },
                  std::make_shared<engine::FadeTransition>(kPopUpSeconds, engine::ease::expoOut));
}

void GameEndSequence::showLastChoice() {
    std::weak_ptr<GameEndSequence> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto alive = self.lock();
            engine::Entity* own = alive && !alive->isDisposed() ? alive->entityPointer() : nullptr;
            if (own == nullptr) {
                return;
            }
            if (!alive->_hasWon) {
                // Serves as both of the screen's answers, since they end the same way.
                const auto choose = [self] {
                    if (auto again = self.lock(); again && !again->isDisposed()) {
                        again->onSelectedFinalChoice();
                    }
                };
                // The choice itself moves the ending on; closing it says nothing more.
                alive->pushWhenFree(
                    std::make_shared<GameEndFinalChoiceScene>(alive->_player, choose, choose, alive->secondWindGrant()),
                    popEnter(), {}, false);
                return;
            }
            // This notice does not go through pushWhenFree, so its two answers are what carry the
            // ending on.
            NotificationScene::showNotificationChoiceScene(
                *own, kLastChoiceHeader, kLastChoiceText, "YES!",
                [self] {
                    if (auto again = self.lock(); again && !again->isDisposed()) {
                        again->onChoseToPlayOn();
                    }
                },
                "NAH!",
                [self] {
                    if (auto again = self.lock(); again && !again->isDisposed()) {
                        again->onChoseToQuit();
                    }
                });
        },
        kLastChoiceSeconds);
}

void GameEndSequence::onSelectedFinalChoice() {
    if (_hasChosen) {
        return;
    }
    // Set before anything else happens, so a second tap cannot take another step in the chain.
    _hasChosen = true;
    engine::Entity* own = entityPointer();
    // Holds a path only if the lost ending's first step found the music player.
    if (_previouslyPlayingBGMPath && own != nullptr) {
        if (auto music = engine::getRootComponent<BGMPlayer>(*own)) {
            music->crossFadeTo(*_previouslyPlayingBGMPath, bgmVolume(), kMusicFadeSeconds);
        }
    }
    // Paid with gems, the meter fell as the payment was answered; giving up fame lowers it now.
    secondWindGrant()();
    playNextSequence();
}

void GameEndSequence::onChoseToPlayOn() {
    if (_hasChosen) {
        return;
    }
    // Also shuts out a "NAH!" that arrives after this answer.
    _hasChosen = true;
    if (_zazevuvedivManager) {
        _zazevuvedivManager->setCurrentTickAmount(0);
    }
    if (_vedozSearchManager) {
        _vedozSearchManager->endVedozSearch();
    }
    playNextSequence();
}

void GameEndSequence::onChoseToQuit() {
    engine::Entity* own = entityPointer();
    // The entity is checked before the flag is set, so an answer that cannot act does not use up
    // the choice.
    if (_hasChosen || own == nullptr) {
        return;
    }
    _hasChosen = true;
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*own);
    auto game = engine::getRootComponent<Brazemire>(*own);
    // Stays null when the game component is not found, which leads to the fallback below.
    auto title = game ? game->makeTitleScreen() : nullptr;
    if (!scenes || !title) {
        // No way to the title: play goes on on the map rather than under a hidden interface.
        playNextSequence();
        return;
    }
    // The title's own packs, as the scene table lists them; the world map and this sequence go with the switch.
    scenes->switchScene(std::move(title), std::make_shared<engine::FadeTransition>(kPopUpSeconds),
                        std::make_shared<LoadingScene>(kTitleLoadingAnimation));
}

void GameEndSequence::endSequence() {
    if (auto scene = _worldMapScene.lock()) {
        scene->showElementsOnOccluded();
    }
    // Runs even when the map is already gone. A successful switch to the title does not step to
    // this point.
    pallimo::SequenceHandler::endSequence();
}

} // namespace brazemire
