/*
 * Decides when the player may be asked for a store rating and runs the dialogs that ask. init()
 * fetches the saved state, canShowRatingsPage() weighs it with the network, the clock and the fame
 * level, and showRatingsPage() opens a chain of dialogs whose buttons end in a save or in
 * redirectToStores(). showRatingsPage() tests nothing itself, so callers ask canShowRatingsPage()
 * first. The rated flag and the time of the last prompt are the whole saved state, and a save
 * offers them to both SaveManager and CriticalDataManager.
 */
#include "brazemire/managers/RatingsManager.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "platform/Clock.h"
#include "platform/Links.h"

namespace brazemire {

// A clock handed to the constructor comes before the run's. With neither the time is 0, which lies
// before the end of the interval after a recorded prompt, so no new prompt is allowed then.
std::int64_t RatingsManager::now() const {
    if (_clock != nullptr) {
        return _clock->wallMilliseconds();
    }
    engine::Entity* owner = entityPointer();
    auto run = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    return run ? run->clock().wallMilliseconds() : 0;
}

bool RatingsManager::isNetworkReachable() const {
    // The store page is on the web: a player who cannot reach it is not asked to go there.
    return LoginManager::canReach(entityPointer(), _reachability, platform::Reachability::Where::Elsewhere);
}

void RatingsManager::log(const std::string& message) const {
    if (engine::Entity* owner = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*owner)) {
            overlay->log(message);
        }
    }
}

void RatingsManager::init() {
    // Either value being set means a load or a prompt has already happened in this run, and
    // reading the device again could put older state over it.
    if (_hasAlreadyRated || _lastDatePrompted) {
        log("RatingsManager already initialized.");
        return;
    }
    engine::Entity* owner = entityPointer();
    auto saves = owner != nullptr ? engine::getRootComponent<SaveManager>(*owner) : nullptr;
    if (!saves) {
        return;
    }
    std::weak_ptr<RatingsManager> self = std::static_pointer_cast<RatingsManager>(shared_from_this());
    saves->loadRatingsManagerSaveData(*this, [self](const engine::Json& record) {
        const auto alive = self.lock();
        // A prompt shown meanwhile is newer than what the device kept.
        if (!alive || !record.isObject() || alive->_hasAlreadyRated || alive->_lastDatePrompted) {
            return;
        }
        // The save writes null here when no prompt was ever shown; the optional then stays empty
        // and the interval test is skipped.
        if (const auto last = record["lastDatePrompted"].asNumber()) {
            alive->_lastDatePrompted = static_cast<std::int64_t>(*last);
        }
        alive->_hasAlreadyRated = record["hasRated"].boolean();
    });
}

// The first failing test ends the check, so the order decides which reason is logged.
bool RatingsManager::canShowRatingsPage(int fameLevel) const {
    if (_hasAlreadyRated) {
        log("Cannot show ratings page. Has already rated.");
        return false;
    }
    if (!isNetworkReachable()) {
        log("Cannot show ratings page. Network is not reachable.");
        return false;
    }
    // The comparison is strict: after a prompt at 1,000,000 ms the next is allowed from 87,400,000
    // ms on, that moment included.
    if (_lastDatePrompted && now() < *_lastDatePrompted + kPromptIntervalMilliseconds) {
        log("Cannot show ratings page. _lastDatePrompted (" + std::to_string(*_lastDatePrompted) +
            ") has not passed 1 day yet.");
        return false;
    }
    if (fameLevel < kFameLevelRequirement) {
        log("Cannot show ratings page. Did not reach fame level requirement.");
        return false;
    }
    return true;
}

void RatingsManager::showRatingsPage() {
    // Taken when the question opens, not when it is answered, so canShowRatingsPage() refuses for
    // the whole interval from here.
    _lastDatePrompted = now();
    if (!_dialogs) {
        return;
    }
    std::weak_ptr<RatingsManager> self = std::static_pointer_cast<RatingsManager>(shared_from_this());
    // Dialog buttons can outlive the manager, hence the weak pointer; a press after its end saves
    // nothing.
    auto save = [self] {
        if (const auto alive = self.lock()) {
            alive->saveRatingsManagerSaveData();
        }
    };
    // The first dialog's buttons open a second one, so they hold the dialogs themselves rather
    // than reach for them through the manager.
    auto dialogs = _dialogs;
    // YES leads to a second question, where SURE goes to redirectToStores(), which does its own
    // save. CANCEL there, and CONTINUE after NO, save only the time, so the question can return
    // after the interval.
    _dialogs->showChoice(
        "Congrats!", "Congratulations! Are you enjoying the game so far?", "YES!", "NO",
        [dialogs, self, save] {
            dialogs->showChoice(
                "Great!", "Please consider leaving us a rating on the store!", "SURE!", "CANCEL",
                [self] {
                    if (const auto alive = self.lock()) {
                        alive->redirectToStores();
                    }
                },
                save);
        },
        [dialogs, save] {
            dialogs->showNotification("Aww!",
                                      "Let us know how we can improve by sending us an email at " +
                                          std::string(ProductInfo::kSupportEmail) + ".",
                                      "CONTINUE", save);
        });
}

void RatingsManager::redirectToStores() {
    engine::Entity* owner = entityPointer();
    if (auto run = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr) {
        if (const auto opened = run->links().open(std::string(ProductInfo::kStorePageAddress)); !opened) {
            log("Could not open the store page: " + opened.error());
        }
    }
    // Nothing here learns whether a rating was left; having sent the player to the store counts as
    // rated and ends the prompts for good.
    _hasAlreadyRated = true;
    saveRatingsManagerSaveData();
}

// The two receivers get the missing time differently: null in the device record, so that init()
// reads it as none, and 0 in the critical data.
void RatingsManager::saveRatingsManagerSaveData() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    engine::Json record = engine::Json::object();
    record.set("hasRated", _hasAlreadyRated);
    record.set("lastDatePrompted", _lastDatePrompted ? engine::Json(*_lastDatePrompted) : engine::Json(nullptr));
    if (auto saves = engine::getRootComponent<SaveManager>(*owner)) {
        saves->saveRatingsManagerSaveData(record);
    }
    if (auto critical = engine::getRootComponent<CriticalDataManager>(*owner)) {
        critical->onRatingsUpdate(_hasAlreadyRated ? "true" : "false", _lastDatePrompted.value_or(0));
    }
}

} // namespace brazemire
