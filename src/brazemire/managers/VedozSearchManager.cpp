/*
 * Runs a search with a deadline in days: a hide-out is drawn, its airship is placed on the map and
 * a day count falls until the search is ended or the days run out. The started flag, the hide-out
 * and the count are the state the methods share and the saved record carries. Calendar steps drive
 * onDayChanged; a tap leads from onTileClicked to onFightAccepted. Delayed work and callbacks hold
 * the manager weakly and do nothing once it is gone.
 */
#include "brazemire/managers/VedozSearchManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/VedozSearchHost.h"
#include "brazemire/objects/competition/Competition.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/Sprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <cmath>
#include <cstdlib>

namespace brazemire {

VedozSearchManager::VedozSearchManager(std::weak_ptr<VedozSearchHost> worldMapScene,
                                       std::shared_ptr<const VedozLocationRecords> hideOuts, CalendarManager& calendar)
    : _worldMapScene(std::move(worldMapScene)), _vedozLocationRecords(std::move(hideOuts)) {
    // Bound to this manager's life: the calendar drops the listener once the manager is gone.
    calendar.signalOnDayChanged.connect(*this, [this](const DayChange& change) { onDayChanged(change); });
}

VedozSearchManager::~VedozSearchManager() = default;

// The saved search is asked for here, not in the constructor, because loadVedozSearchStatus calls
// shared_from_this, which needs a shared_ptr that already owns the manager. A configured count of
// zero or less falls back to 60; otherwise the first full day would end a new search.
void VedozSearchManager::onStart() {
    const int startCount = GlobalConfig::getInt("vedozSearchCountdownStartCount", entityPointer());
    _countdownStartCount = startCount > 0 ? startCount : kDefaultCountdownStartCount;
    log("CURRENT START DOWN COUNT" + std::to_string(_countdownStartCount));
    loadVedozSearchStatus();
}

// Also the way to resume: when the started flag is already set, the draw, the countdown and the
// save are skipped and just the airship and, if asked for, the notice come back. loadSaveData
// relies on this and passes false, so that loading a map does not show the notice.
void VedozSearchManager::startVedozSearch(bool showLastSeen) {
    if (!_hasVedozSearchStarted) {
        engine::Entity* own = entityPointer();
        auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
        // Drawn before any state changes, so a missing run, table or hide-out leaves the manager
        // as it was.
        auto hideOut =
            run && _vedozLocationRecords ? _vedozLocationRecords->fetchLocationAtRandom(run->random()) : nullptr;
        // Without a hide-out there is nowhere to look: no search starts.
        if (!hideOut) {
            log("No hide-out to start a search at.");
            return;
        }
        _vedozLocation = std::move(hideOut);
        startCountdown();
        saveVedozSearchStatus();
    }
    spawnVedozAirship();
    if (showLastSeen) {
        showLastSeenScene();
    }
}

// Setting _hasChangedSinceStart shuts out a saved record that arrives later. The fields are set
// before the signal, so listeners read the new search; saving is left to the caller.
void VedozSearchManager::startCountdown() {
    _hasVedozSearchStarted = true;
    _hasChangedSinceStart = true;
    _currentCountdownCount = _countdownStartCount;
    log("STARTING COUNTDOWN AT " + std::to_string(_currentCountdownCount));
    signalOnCountdownStarted.emit();
}

// Repeated calls keep the one airship, and a new one is placed once the old was removed or
// disposed. Without a map or hide-out, or when the host hands back null, the search goes on
// without an airship and a later call tries again.
void VedozSearchManager::spawnVedozAirship() {
    if (_vedozMapObject && !_vedozMapObject->isDisposed()) {
        log("Vedoz airship has already  been spawed");
        return;
    }
    auto scene = _worldMapScene.lock();
    if (!scene || !_vedozLocation) {
        return;
    }
    _vedozMapObject = scene->spawnVedozAirship(_vedozLocation->getMapX(), _vedozLocation->getMapY());
    if (_vedozMapObject) {
        log("Vedoz airship has been spawed at " + std::to_string(_vedozLocation->getMapX()) + "," +
            std::to_string(_vedozLocation->getMapY()));
    }
}

void VedozSearchManager::removeVedozAirship() {
    // The member is emptied before the fade, so a search begun within that quarter second can
    // place its own airship while the old one still fades.
    auto airship = std::exchange(_vedozMapObject, nullptr);
    if (!airship) {
        return;
    }
    if (engine::Sprite* sprite = airship->sprite()) {
        sprite->alpha.animateTo(0, kAirshipFadeSeconds);
    }
    std::weak_ptr<engine::Entity> fading = airship;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [fading] {
            if (auto gone = fading.lock()) {
                gone->dispose();
            }
        },
        kAirshipFadeSeconds);
}

// A plain function pointer cannot capture anything, so a step gets the manager as its argument and
// reads the state at the end of the wait, not at the time of the call.
void VedozSearchManager::later(double seconds, void (*step)(VedozSearchManager&)) {
    std::weak_ptr<VedozSearchManager> self = std::static_pointer_cast<VedozSearchManager>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, step] {
            if (auto alive = self.lock()) {
                step(*alive);
            }
        },
        seconds);
}

void VedozSearchManager::showLastSeenScene() {
    later(kNoticeDelaySeconds, [](VedozSearchManager& search) {
        engine::Entity* own = search.entityPointer();
        auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
        auto scene = search._worldMapScene.lock();
        if (!scenes || !scene || !search._vedozLocation) {
            return;
        }
        if (auto notice = scene->makeLastSeenNotice(search._vedozLocation->getLocationDescription())) {
            scenes->pushSceneWhenFree(std::move(notice), std::make_shared<pallimo::PopEnterTransition>(
                                                             kNoticeSeconds, engine::ease::expoOut));
        }
    });
}

// Answers from the hide-out alone, whether or not the search runs or the airship could be placed;
// false while no hide-out is set.
bool VedozSearchManager::isVedozShipOnTile(int column, int row) const {
    return _vedozLocation && _vedozLocation->getMapX() == column && _vedozLocation->getMapY() == row;
}

// Reach is measured per axis, so diagonals count in full: with the vehicle at (5, 5), a tap on (7,
// 3) is 2 away on both axes and gets the offer, while (8, 5) is 3 away and is ignored. The tapped
// cell is not compared with the hide-out here.
void VedozSearchManager::onTileClicked(int column, int row, int vehicleColumn, int vehicleRow) {
    if (std::abs(column - vehicleColumn) > kHailingDistance || std::abs(row - vehicleRow) > kHailingDistance) {
        return;
    }
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    auto scene = _worldMapScene.lock();
    if (!scenes || !scene) {
        return;
    }
    log("Has clicked vedoz ship!");
    std::weak_ptr<VedozSearchManager> self = std::static_pointer_cast<VedozSearchManager>(shared_from_this());
    auto offer = scene->makeFightOffer([self] {
        if (auto alive = self.lock()) {
            alive->onFightAccepted();
        }
    });
    // A second tap while the offer is on its way is refused; the offer that never arrives tells its opener
    // it is gone, so that the map does not stay covered.
    if (offer && !scenes->pushScene(
                     offer, std::make_shared<pallimo::PopEnterTransition>(kNoticeSeconds, engine::ease::expoOut))) {
        offer->signalOnSceneClosed.emit();
    }
}

// Accepting leaves the search running while the fight starts: flag, countdown and airship stay
// until endVedozSearch is called.
void VedozSearchManager::onFightAccepted() {
    const auto records = competitions();
    const auto fight =
        records && _vedozLocation ? records->getCompetitionByID(_vedozLocation->getVedozFightID()) : nullptr;
    // A hide-out whose fight the table no longer holds cannot be fought: the search ends rather than waiting
    // at an airship that can never be boarded.
    if (!fight) {
        log("No villain fight at this hide-out; the search ends.");
        endVedozSearch();
        return;
    }
    if (auto scene = _worldMapScene.lock()) {
        scene->startVedozFight(*fight);
    }
}

// Steps of less than a day are ignored and not added up; longer ones are rounded up to whole days.
// With 3 days left, a step of 2.5 takes 3 and ends the search, while a step of 0.5 leaves 3.
void VedozSearchManager::onDayChanged(const DayChange& change) {
    if (!_hasVedozSearchStarted || change.amountChanged < 1) {
        return;
    }
    _currentCountdownCount -= static_cast<int>(std::ceil(change.amountChanged));
    _hasChangedSinceStart = true;
    // Sent before the search ends, and the count can be below zero: 2 days left and a step of 5
    // announce -3.
    signalOnCountedDown.emit(_currentCountdownCount);
    if (_currentCountdownCount <= 0) {
        log("Count down reached 0!!!");
        // This call saves the ended search, so the branch returns without a save of its own.
        endVedozSearch();
        later(kNoticeDelaySeconds, [](VedozSearchManager& search) {
            engine::Entity* own = search.entityPointer();
            if (auto news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr) {
                news->showNewsArticle(kEscapeNews);
            }
        });
        return;
    }
    saveVedozSearchStatus();
    log("Current countdown count is now " + std::to_string(_currentCountdownCount));
}

// The flag is cleared before saving so that the next load does not revive the search, and
// listeners are told last, once the state is settled. The hide-out and the count stay set and
// still go into the record.
void VedozSearchManager::endVedozSearch() {
    _hasVedozSearchStarted = false;
    _hasChangedSinceStart = true;
    removeVedozAirship();
    saveVedozSearchStatus();
    signalOnCountdownEnded.emit();
}

// The hide-out is stored by its fight's ID, not its cell, so a loaded search takes the cell from
// the current table. loadSaveData reads the same three keys, so a renamed key has to change in
// both.
engine::Json VedozSearchManager::generateSaveData() const {
    engine::Json record = engine::Json::object();
    record.set("vedozFightID",
               _vedozLocation ? engine::Json(_vedozLocation->getVedozFightID()) : engine::Json(nullptr));
    record.set("currentCountdownCount", _currentCountdownCount);
    record.set("hasVedozSearchStarted", _hasVedozSearchStarted);
    return record;
}

void VedozSearchManager::loadSaveData(const engine::Json& record) {
    if (!record.isObject()) {
        return;
    }
    const auto fightID = record["vedozFightID"].asText();
    _vedozLocation = fightID && _vedozLocationRecords ? _vedozLocationRecords->fetchLocationByID(*fightID) : nullptr;
    _currentCountdownCount = static_cast<int>(record["currentCountdownCount"].integer());
    _hasVedozSearchStarted = record["hasVedozSearchStarted"].boolean();
    // A hide-out that a newer table dropped leaves nothing to find: that search is over.
    const bool lostHideOut = _hasVedozSearchStarted && !_vedozLocation;
    if (lostHideOut) {
        _hasVedozSearchStarted = false;
    }
    // Sent for a record without a running search too, so the signal alone does not mean that one
    // runs. For a lost hide-out the ended signal follows it.
    signalOnCountdownStarted.emit();
    if (lostHideOut) {
        log("The saved hide-out is unknown; the search ends.");
        saveVedozSearchStatus();
        signalOnCountdownEnded.emit();
        return;
    }
    if (_hasVedozSearchStarted) {
        startVedozSearch(false);
    }
}

void VedozSearchManager::saveVedozSearchStatus() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveVedozSearchStatus(generateSaveData());
    }
}

void VedozSearchManager::loadVedozSearchStatus() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!saves) {
        return;
    }
    // The answer may come after the search has changed. If a new search has started at 60 days by
    // then, an older record saying 12 would overwrite it, so such a record is dropped.
    std::weak_ptr<VedozSearchManager> self = std::static_pointer_cast<VedozSearchManager>(shared_from_this());
    saves->loadVedozSearchStatus(*this, [self](const engine::Json& record) {
        if (auto alive = self.lock(); alive && !alive->_hasChangedSinceStart) {
            alive->loadSaveData(record);
        }
    });
}

// A table set through setCompetitionRecords wins over the run's. The run's table is looked up at
// each call and not kept; null means that neither is there.
std::shared_ptr<const CompetitionRecords> VedozSearchManager::competitions() const {
    if (_competitions) {
        return _competitions;
    }
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    return records ? records->getCompetitionRecords() : nullptr;
}

void VedozSearchManager::log(const std::string& message) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(message);
        }
    }
}

} // namespace brazemire
