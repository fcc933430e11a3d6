/*
 * Decides whether a world event fires when a location is reached, and plays it.
 * handleEventAtLocation() gathers the services, has pickEvent() filter the location's events with
 * isEligible() and roll for them, builds the screen, then records the event as cleared, saves and
 * queues the screen. That screen reports back through onZazevuvedivReceived(), which moves the
 * meter. The world-map scene is held weakly and locked at each use, so a call that comes after it
 * has gone has no effect.
 */
#include "brazemire/scenes/world_map_scene/WorldEventsManager.h"

#include "brazemire/data/records/WorldEventData.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/WorldEventsHost.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

/// A bound missing from the row counts as 0, so a row without fame bounds never fires.
bool within(int value, std::optional<int> low, std::optional<int> high) {
    // Both ends are inclusive: bounds of 3 and 5 accept 3, 4 and 5. With both bounds missing only
    // the value 0 passes.
    return value >= low.value_or(0) && value <= high.value_or(0);
}

} // namespace

WorldEventsManager::WorldEventsManager(std::weak_ptr<WorldEventsHost> worldMapScene)
    : _worldMapScene(std::move(worldMapScene)) {}

bool WorldEventsManager::isEligible(const WorldEventData& event, Player& player,
                                    const std::function<void(const std::string&)>& log) {
    // The cleared list is asked first, so an event already played is turned down without a debug
    // line, whatever the chef and fame conditions say.
    if (player.isAClearedEvent(event.getWorldEventID())) {
        return false;
    }
    // An event bound to one chef needs that chef in the school and within the level bounds; a
    // missing school counts as a missing chef. With kAnyChef this whole block, level bounds
    // included, is skipped.
    const std::string& chefID = event.getTriggerChef();
    if (chefID != kAnyChef) {
        const auto& school = player.getSchool();
        auto chef = school ? school->fetchMember(ChefID(chefID)) : nullptr;
        if (!chef) {
            return false;
        }
        if (!within(chef->getCurrentLevel(), event.getChefLevelMin(), event.getChefLevelMax())) {
            if (log) {
                log("Event " + event.getWorldEventID() + " skipped: " + chefID + " is at level " +
                    std::to_string(chef->getCurrentLevel()));
            }
            return false;
        }
    }
    // The fame bounds hold for events open to any chef as well, so this test stays outside the
    // chef block.
    const int fameLevel = player.getFameManager().getFameLevelAmount();
    if (!within(fameLevel, event.getFameLevelMin(), event.getFameLevelMax())) {
        if (log) {
            log("Event " + event.getWorldEventID() + " skipped: fame level " + std::to_string(fameLevel));
        }
        return false;
    }
    return true;
}

std::shared_ptr<WorldEventData>
WorldEventsManager::pickEvent(const std::vector<std::shared_ptr<WorldEventData>>& events, Player& player,
                              double traitBonus, engine::Random& random,
                              const std::function<void(const std::string&)>& log) {
    for (const auto& event : events) {
        if (!event || !isEligible(*event, player, log)) {
            continue;
        }
        // A base chance of 0.2 with a bonus of 0.1 fires on a roll of 0.25. The list order
        // matters: a later event is rolled for only when the earlier ones missed or did not
        // qualify, and one that does not qualify uses up no random number.
        const double chance = event->getChance() + traitBonus;
        const double roll = random.next();
        if (roll < chance) {
            if (log) {
                log("Event " + event->getWorldEventID() + " fires: " + engine::formatReal(roll) + " < " +
                    engine::formatReal(chance));
            }
            return event;
        }
        if (log) {
            log("Event " + event->getWorldEventID() + " missed: " + engine::formatReal(roll) +
                " >= " + engine::formatReal(chance));
        }
    }
    return nullptr;
}

bool WorldEventsManager::handleEventAtLocation(const MapLocationInfo& location) {
    engine::Entity* own = entityPointer();
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    auto table = records ? records->getWorldEventRerords() : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    // An event that cannot be shown must not be spent.
    if (!player || !table || !services || !scenes || !_makeEventScene) {
        return false;
    }
    const auto events = table->getEventsAtLocation(location.get_locationID());
    if (!events || events->empty()) {
        return false;
    }
    // The callbacks hold this manager weakly, because the event's screen keeps one of them and may
    // report after the map has gone.
    std::weak_ptr<WorldEventsManager> self = std::static_pointer_cast<WorldEventsManager>(shared_from_this());
    auto event = pickEvent(*events, *player, getChefTraitEffect(), services->random(), [self](const std::string& line) {
        if (auto alive = self.lock()) {
            alive->log(line);
        }
    });
    if (!event) {
        return false;
    }
    // The screen is made before anything is recorded. When the maker returns null, the event stays
    // uncleared and can still fire on a later arrival.
    auto scene = _makeEventScene(event, [self](int quantity) {
        if (auto alive = self.lock()) {
            alive->onZazevuvedivReceived(quantity);
        }
    });
    if (!scene) {
        return false;
    }
    // Recording comes before the save, so that the written data already holds the event as cleared
    // and isEligible() turns it down after a reload.
    player->addClearedEvent(event->getWorldEventID());
    if (auto saves = engine::getRootComponent<SaveManager>(*own)) {
        saves->savePlayerData(player->generateSaveData());
    }
    // An arrival's other pushes may still be on their way; the event waits for them rather than being lost.
    scenes->pushSceneWhenFree(scene,
                              std::make_shared<pallimo::PopEnterTransition>(kEnterSeconds, engine::ease::expoOut),
                              nullptr, {}, kEventSceneLayout);
    return true;
}

double WorldEventsManager::getChefTraitEffect() const {
    auto host = _worldMapScene.lock();
    auto player = host ? host->get_player() : nullptr;
    // Without a host, a player or an unlocked trait the bonus is 0, which leaves each event at its
    // own chance.
    auto trait = player ? TraitsManager::getUnlockedChefTrait(kAttentionSeekerTrait, *player) : nullptr;
    if (!trait) {
        return 0;
    }
    log("Attention seeker adds " + engine::formatReal(trait->getChanceIncrease()) + " to the event chance");
    return trait->getChanceIncrease();
}

void WorldEventsManager::onZazevuvedivReceived(int quantity) {
    auto host = _worldMapScene.lock();
    auto meter = host ? host->getZazevuvedivManager() : nullptr;
    if (!meter || quantity == 0) {
        return;
    }
    if (quantity > 0) {
        meter->increaseTickBy(1);
    } else {
        meter->decreaseTickBy(1);
    }
}

void WorldEventsManager::log(const std::string& line) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(line);
        }
    }
}

} // namespace brazemire
