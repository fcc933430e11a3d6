/*
 * Announces newly opened special competitions by toast and keeps the ids it has announced in the
 * save. notifyOfNewEvents takes the open competitions, leaves out the ids already listed, shows
 * one toast for each kind found and saves the longer list. clearNotifiedEvent takes an id off the
 * list, so the same competition can be announced again. The saved list arrives through a callback
 * after the start and is used only if the list has not changed by then.
 */
#include "brazemire/managers/EventsLogManager.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/managers/CampaignLocations.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"

#include <algorithm>

namespace brazemire {

EventsLogManager::EventsLogManager(std::shared_ptr<Player> player, std::shared_ptr<const CampaignLocations> locations)
    : _player(std::move(player)), _locationManager(std::move(locations)) {}

EventsLogManager::~EventsLogManager() = default;

void EventsLogManager::onStart() {
    loadEventsLogManagerData();
}

void EventsLogManager::notifyOfNewEvents() {
    engine::Entity* own = entityPointer();
    auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    const auto records = competitions();
    // Leaves before anything is marked, so a later call with everything in place can still
    // announce what is open.
    if (!run || !records || !_player || !_locationManager) {
        return;
    }
    const auto open =
        records->getOpenSpecialCompetitions(*_player, _locationManager->getUnlockedLocationIDs(true), run->random());
    std::vector<std::string> newIDs;
    bool boss = false;
    bool mission = false;
    bool hideOut = false;
    for (const auto& competition : open) {
        const std::string& id = competition->getCompetitionID();
        // The second search catches an id that occurs twice in the same batch, which the announced
        // list does not hold yet.
        if (std::find(_alreadyNotifiedArray.begin(), _alreadyNotifiedArray.end(), id) != _alreadyNotifiedArray.end() ||
            std::find(newIDs.begin(), newIDs.end(), id) != newIDs.end()) {
            continue;
        }
        // Remembered whatever its kind, so a competition that matches none of the three below is
        // listed without a toast.
        newIDs.push_back(id);
        // The first match decides: a competition that has both a boss and a mission counts as a
        // boss. Flags rather than counters keep it to one toast a kind, so two new bosses and one
        // mission give two toasts and three new ids.
        if (competition->hasCompetitionWithType(CompetitionType::BOSS)) {
            boss = true;
        } else if (competition->hasCompetitionWithType(CompetitionType::MISSION)) {
            mission = true;
        } else if (competition->hasCompetitionWithType(CompetitionType::VEDOZLOC)) {
            hideOut = true;
        }
    }
    if (newIDs.empty()) {
        return;
    }
    if (boss) {
        pushToast("NEW BOSS BATTLE!");
    }
    if (mission) {
        pushToast("NEW MISSION!");
    }
    if (hideOut) {
        pushToast("NEW VEDOZLOC FIGHT!");
    }
    // Appended after the loop, which keeps the order of announcement that getAlreadyNotifiedArray
    // promises.
    _alreadyNotifiedArray.insert(_alreadyNotifiedArray.end(), newIDs.begin(), newIDs.end());
    _hasChangedSinceStart = true;
    saveEventsLogManagerData();
}

void EventsLogManager::pushToast(const char* text) {
    engine::Entity* own = entityPointer();
    if (auto panel = own != nullptr ? engine::getRootComponent<NotificationPanel>(*own) : nullptr) {
        panel->pushNotification(TexturePackPath(kIconSheet, kIconItem), text, kTextColor, kFontSize, kSound);
    }
}

void EventsLogManager::clearNotifiedEvent(const std::string& competitionID) {
    const auto found = std::find(_alreadyNotifiedArray.begin(), _alreadyNotifiedArray.end(), competitionID);
    if (found != _alreadyNotifiedArray.end()) {
        _alreadyNotifiedArray.erase(found);
    }
    // Runs for an unknown id as well: the list is then saved unchanged, and a stored list that
    // arrives later is ignored.
    _hasChangedSinceStart = true;
    saveEventsLogManagerData();
}

void EventsLogManager::saveEventsLogManagerData() {
    engine::Json list = engine::Json::array();
    for (const auto& id : _alreadyNotifiedArray) {
        list.push(id);
    }
    engine::Json record = engine::Json::object();
    // loadSaveData reads the list back under this same name, so the two must change together.
    record.set("alreadyNotifiedArray", list);
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveEventsLogManagerData(record);
    }
}

void EventsLogManager::loadEventsLogManagerData() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!saves) {
        return;
    }
    std::weak_ptr<EventsLogManager> self = std::static_pointer_cast<EventsLogManager>(shared_from_this());
    saves->loadEventsLogManagerData(*this, [self](const engine::Json& record) {
        // A late answer is dropped whole, not merged with the list in memory.
        if (auto alive = self.lock(); alive && !alive->_hasChangedSinceStart) {
            alive->loadSaveData(record);
        }
    });
}

void EventsLogManager::loadSaveData(const engine::Json& record) {
    if (!record.isObject()) {
        return;
    }
    _alreadyNotifiedArray.clear();
    for (const auto& id : record["alreadyNotifiedArray"].elements()) {
        // Entries that are not text are passed over.
        if (const auto text = id.asText()) {
            _alreadyNotifiedArray.push_back(*text);
        }
    }
}

// Records given through setCompetitionRecords take precedence. Otherwise the run's are looked up
// anew on each call and not kept, and the result is null outside the tree or without a
// RecordsManager, which the caller has to check.
std::shared_ptr<const CompetitionRecords> EventsLogManager::competitions() const {
    if (_competitions) {
        return _competitions;
    }
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    return records ? records->getCompetitionRecords() : nullptr;
}

} // namespace brazemire
