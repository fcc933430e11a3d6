/*
 * Keeps a count from 0 to 10 that rises as calendar periods pass and starts the lost ending when
 * full. onDayChanged turns elapsed days into whole ticks; raising, lowering and loading meet in
 * setCurrentTickAmount, which limits, announces and saves the count before it checks for the
 * ending. Count and date of the last tick are saved as one record, so the date has to be set
 * first. Toasts come at once, news and the pop-up after short delays.
 */
#include "brazemire/managers/ZazevuvedivManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/ZazevuvedivHost.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <cmath>

namespace brazemire {

ZazevuvedivManager::ZazevuvedivManager(std::weak_ptr<ZazevuvedivHost> worldMapScene)
    : _worldMapScene(std::move(worldMapScene)) {}

ZazevuvedivManager::~ZazevuvedivManager() = default;

// shared_from_this needs a shared_ptr that already owns the manager, so this and its callers, such
// as listenToCalendarManager, cannot run in the constructor.
std::weak_ptr<ZazevuvedivManager> ZazevuvedivManager::weakSelf() {
    return std::static_pointer_cast<ZazevuvedivManager>(shared_from_this());
}

void ZazevuvedivManager::listenToCalendarManager(CalendarManager& calendar) {
    std::weak_ptr<ZazevuvedivManager> self = weakSelf();
    calendar.signalOnDayChanged.connect(*this, [self](const DayChange& change) {
        if (auto alive = self.lock()) {
            alive->onDayChanged(change);
        }
    });
}

void ZazevuvedivManager::onStart() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        std::weak_ptr<ZazevuvedivManager> self = weakSelf();
        saves->loadZazevuvedivStatus(*this, [self](const engine::Json& record) {
            if (auto alive = self.lock()) {
                alive->loadSaveData(record);
            }
        });
    }
    const int daysToTick = GlobalConfig::getInt("zazevuvedivDaysToTick", own);
    const int yearLength = GlobalConfig::getInt("calendarYear", own);
    // A period of no days would tick without end.
    _daysToTick = daysToTick > 0 ? daysToTick : kDefaultDaysToTick;
    // A year of no days would drop the year difference from the sum in onDayChanged: going from
    // day 90 to day 10 of the next year would count as -80 days and bring no tick.
    _calendarYear = yearLength > 0 ? yearLength : kDefaultYearLength;
}

// Counts the days since the last tick across years. With 180-day years and a 90-day period, going
// from year 1, day 90 to year 2, day 5 gives 180 + 5 - 90 = 95 days: one tick, dated back to year
// 2, day 0. A jump from year 1, day 0 to year 2, day 10 gives 190 days and two ticks at once.
void ZazevuvedivManager::onDayChanged(const DayChange& change) {
    const auto days = static_cast<int>(std::floor(
        (change.year - _lastDayTicked.year) * static_cast<double>(_calendarYear) + change.day - _lastDayTicked.day));
    if (days < _daysToTick) {
        return;
    }
    // Ticks stay on the period's marks however far an advance jumped past one.
    const int periodStart = static_cast<int>(std::floor(change.day / _daysToTick)) * _daysToTick;
    // Moved before the ticks are added, because adding them saves the record. The other way round,
    // the new count would be saved with the old date and a reload could tick the same period
    // again.
    _lastDayTicked = CalendarDate(change.year, periodStart);
    log("Last day ticked at year " + std::to_string(change.year) + ", day " + std::to_string(periodStart));
    log("daysIncreased is " + std::to_string(days));
    increaseTickBy(days / _daysToTick, true);
}

// The toast gets the amount asked for, not what the limit let through: 9 raised by 3 becomes 10,
// and the toast still gets 3. A full count starts the lost ending before the toast is pushed.
void ZazevuvedivManager::increaseTickBy(int amount, bool triggerNews) {
    log("Increasing tick count by " + std::to_string(amount) + " from " + std::to_string(_currentTickCount));
    setCurrentTickAmount(_currentTickCount + amount);
    pushToast(amount);
    if (triggerNews) {
        // handleNewsTriggering reads the count when the delay ends, so another change within it
        // decides which case is met.
        std::weak_ptr<ZazevuvedivManager> self = weakSelf();
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [self] {
                if (auto alive = self.lock()) {
                    alive->handleNewsTriggering(true);
                }
            },
            kNewsDelaySeconds);
    }
}

// The toast gets the negative amount, again before limits: 2 lowered by 5 stops at 0 and passes
// -5.
void ZazevuvedivManager::decreaseTickBy(int amount, bool triggerNews) {
    log("Decreasing tick count by " + std::to_string(amount) + " from " + std::to_string(_currentTickCount));
    setCurrentTickAmount(_currentTickCount - amount);
    pushToast(-amount);
    if (triggerNews) {
        std::weak_ptr<ZazevuvedivManager> self = weakSelf();
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [self] {
                if (auto alive = self.lock()) {
                    alive->handleNewsTriggering(false);
                }
            },
            kNewsDelaySeconds);
    }
}

// The count is saved before the ending starts, so a game left during the ending loads as full and
// comes back here. A call that leaves the count unchanged still signals and saves, and at 10 it
// asks for the ending again.
void ZazevuvedivManager::setCurrentTickAmount(int count) {
    _currentTickCount = gantrel::MathUtils::clampInt(count, 0, kMaxTickCount);
    log("Current tick changed and is now " + std::to_string(_currentTickCount));
    signalOnTickChanged.emit(_currentTickCount);
    saveZazevuvedivStatus();
    if (_currentTickCount >= kMaxTickCount) {
        startLostEnding();
    }
}

// The pointer is weak, so an ending counts as over when it was disposed and also when its last
// owner let it go.
bool ZazevuvedivManager::isLostEndingRunning() const {
    const auto ending = _lostEnding.lock();
    return ending && !ending->isDisposed();
}

void ZazevuvedivManager::startLostEnding() {
    // The ending that is already playing is the one the player is answering; a second would stack its
    // pop-ups over the first and take the second chance twice.
    if (isLostEndingRunning()) {
        log("The lost ending is already playing.");
        return;
    }
    auto scene = _worldMapScene.lock();
    auto sceneEntity = scene ? scene->sceneEntity() : nullptr;
    auto ending = scene ? scene->makeLostEnding() : nullptr;
    // Nothing is remembered on this way out, so the next change that leaves the count full tries
    // again.
    if (!sceneEntity || !ending) {
        return;
    }
    auto holder = engine::Entity::create("GameEndSequence");
    sceneEntity->addChild(holder);
    holder->addComponent(ending);
    // Remembered before it starts, so that a count change during startSequence finds it running
    // and starts no second one.
    _lostEnding = ending;
    ending->startSequence();
}

// The cases match exact counts, so a raise from 0 straight to 2 passes over the first-tick pop-up.
// Apart from that pop-up they just log; the news article is asked for whatever the count.
void ZazevuvedivManager::handleNewsTriggering(bool increased) {
    if (increased) {
        switch (_currentTickCount) {
        case 1:
            log("News module at 10% trigerred!");
            showFirstTickPopUp();
            break;
        case 5:
            log("News module at 50% trigerred!");
            break;
        case 8:
            log("News module at 80% trigerred!");
            break;
        case kMaxTickCount:
            log("Reached 100 percent. Game over module should start here");
            break;
        default:
            break;
        }
        showNews(kIncreaseNews);
        return;
    }
    if (_currentTickCount == 5) {
        log("News module at 50% trigerred!");
    } else if (_currentTickCount == 0) {
        log("News module at 0% trigerred!");
    }
    showNews(kReduceNews);
}

// Can come again until the tutorial counts as cleared, which is not recorded here. After a raise
// its wait follows the news delay, so it comes about 0.25 + 0.3 = 0.55 seconds after the tick.
void ZazevuvedivManager::showFirstTickPopUp() {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    if (!tutorials || tutorials->hasClearedTutorial(kFirstTickTutorial)) {
        return;
    }
    std::weak_ptr<ZazevuvedivManager> self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        own,
        [self] {
            auto alive = self.lock();
            engine::Entity* at = alive ? alive->entityPointer() : nullptr;
            auto scenes = at != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*at) : nullptr;
            auto scene = alive ? alive->_worldMapScene.lock() : nullptr;
            auto popUp = scene ? scene->makeZazevuvedivPopUp(true) : nullptr;
            if (scenes && popUp) {
                scenes->pushSceneWhenFree(
                    popUp, std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
            }
        },
        kPopUpDelaySeconds);
}

void ZazevuvedivManager::showNews(const char* trigger) {
    engine::Entity* own = entityPointer();
    if (auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr) {
        news->showNewsArticle(trigger);
    }
}

void ZazevuvedivManager::pushToast(int amount) {
    engine::Entity* own = entityPointer();
    if (auto panel = own != nullptr ? engine::getRootComponent<NotificationPanel>(*own) : nullptr) {
        panel->pushZazevuvedivNotification(amount);
    }
}

engine::Json ZazevuvedivManager::generateSaveData() const {
    engine::Json record = engine::Json::object();
    record.set("currentTickCount", _currentTickCount);
    record.set("lastDayIncreasedYear", _lastDayTicked.year);
    record.set("lastDayIncreasedDay", _lastDayTicked.day);
    return record;
}

// A field missing from the record keeps its current value. The date is restored before the count
// because setCurrentTickAmount saves at once and would otherwise write the old date back. Loading
// thus announces and saves the count, but shows no toast or news.
void ZazevuvedivManager::loadSaveData(const engine::Json& record) {
    if (!record.isObject()) {
        return;
    }
    _lastDayTicked = CalendarDate(
        static_cast<int>(record["lastDayIncreasedYear"].integer(_lastDayTicked.year)),
        static_cast<int>(record["lastDayIncreasedDay"].integer(static_cast<std::int64_t>(_lastDayTicked.day))));
    // A game left during its lost ending resumes it here.
    setCurrentTickAmount(static_cast<int>(record["currentTickCount"].integer(_currentTickCount)));
}

void ZazevuvedivManager::saveZazevuvedivStatus() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveZazevuvedivStatus(generateSaveData());
    }
}

// Messages are dropped when there is no entity or debug overlay.
void ZazevuvedivManager::log(const std::string& message) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(message);
        }
    }
}

} // namespace brazemire
