/*
 * Uploads the player's saved records to the backend: each upload loads a record through
 * SaveManager, shapes it as JSON and passes it to GameSparksManager as a save event. Both managers
 * are looked up from whichever entity the caller hands in, so the class holds no state of its own.
 * Loads answer through callbacks, which therefore hold the session weakly and check it again
 * before sending. The queue decides which collections go out, while leaderboard scores take a
 * separate path of two chained events that ends in one callback.
 */
#include "brazemire/managers/SaveCollectionUploader.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SaveQueueManager.h"
#include "engine/Entity.h"
#include "gantrel/utils/MiscUtils.h"

#include <memory>

namespace brazemire {

namespace {

// Fields copied one by one into the player_main record. A new field of the player save reaches
// that record only when it is listed here.
constexpr const char* kMainFields[] = {
    "fameLevel",         "fameResourceAmount",       "cashResourceAmount",          "playerLocation",
    "clearedEvents",     "clearedCompetitions",      "recentlyClearedCompetitions", "visitedLocations",
    "tipsLogArray",      "unlockedLocations",        "pendingUnlockedLocations",    "hasDefeatedVedoz",
    "finalScore",        "campersLastDateGenerated", "notifiedSpecialCompetition",  "lastDateAnnouncementShown",
    "campersUnconsumed", "clearedMilestones"};
// Must stay a subset of kMainFields, because splitPlayerSave writes these again as integers over
// the values first copied.
constexpr const char* kWholeNumberFields[] = {"fameLevel", "fameResourceAmount", "cashResourceAmount", "finalScore"};
// Maps that go out unchanged when they are objects; dishWonMap is not among them because it is
// rebuilt separately.
constexpr const char* kStatMaps[] = {"chefInventedMap", "rareIngredientMap", "gigglesDefeatedMap", "duzozoFameMap"};

// Either pointer may be null, so callers test what they need before using it.
struct Parts {
    std::shared_ptr<SaveManager> saves;
    std::shared_ptr<GameSparksManager> session;
};

Parts partsOf(engine::Entity& anyEntity) {
    return {engine::getRootComponent<SaveManager>(anyEntity), engine::getRootComponent<GameSparksManager>(anyEntity)};
}

/// Loads one key and sends it as one save event; a key that holds nothing sends nothing.
void uploadAsIs(engine::Entity& anyEntity,
                void (SaveManager::*load)(const engine::Disposable&, SaveManager::LoadCallback), const char* eventKey,
                const char* attribute, engine::Json (*shape)(const engine::Json&)) {
    auto [saves, session] = partsOf(anyEntity);
    if (!saves || !session) {
        return;
    }
    // The pending callback keeps only a weak reference, so waiting for the load does not prolong
    // the session's life.
    std::weak_ptr<GameSparksManager> weakSession = session;
    (saves.get()->*load)(*session, [weakSession, eventKey, attribute, shape](const engine::Json& value) {
        const auto alive = weakSession.lock();
        if (alive && !value.isMissing()) {
            alive->runSaveEvent(eventKey, attribute, shape(value));
        }
    });
}

engine::Json asLoaded(const engine::Json& value) {
    return value;
}

// The save holds a bare list, while the event carries an object: [3,7] becomes
// {"clearedTutorialIDs":[3,7]}. Anything that is not an array becomes an empty list.
engine::Json tutorialsRecord(const engine::Json& sectionIDs) {
    engine::Json record = engine::Json::object();
    record.set("clearedTutorialIDs", sectionIDs.isArray() ? sectionIDs : engine::Json::array());
    return record;
}

} // namespace

// The order of the returned pairs is a contract with kEventKeys in savePlayerDataToGS, which
// matches them by index.
std::vector<std::pair<std::string, engine::Json>> SaveCollectionUploader::splitPlayerSave(const engine::Json& save) {
    engine::Json recipes = engine::Json::array();
    engine::Json chefs = engine::Json::array();
    // The loop variable is a non-const value because two fields are erased from it below.
    for (engine::Json chef : save["recruitedChefs"].elements()) {
        // Recipes of all chefs end up in one flat list, in chef order and with repeats kept:
        // [r1,r2] and [r2] give [r1,r2,r2].
        for (const engine::Json& recipe : chef["completeLearnedRecipes"].elements()) {
            recipes.push(recipe);
        }
        // Erasing comes after the recipes are collected; done earlier, the recipe list would stay
        // empty.
        chef.erase("recipeSlotCount");
        chef.erase("completeLearnedRecipes");
        chefs.push(chef);
    }
    engine::Json main = engine::Json::object();
    for (const char* field : kMainFields) {
        // An absent field is written as an explicit null, so the main record carries every listed
        // key whatever the save holds.
        main.set(field, save[field].isAbsent() ? engine::Json(nullptr) : save[field]);
    }
    for (const char* field : kWholeNumberFields) {
        // Replaces the copy made by the loop above, so this loop has to come second.
        main.set(field, save[field].integer());
    }
    main.set("hasDefeatedVedoz", save["hasDefeatedVedoz"].boolean());
    return {{"player_recipes", recipes},
            {"player_chefs", chefs},
            {"player_ingredients", save["ingredients"]},
            {"player_awards", save["gainedAwards"]},
            {"player_main", main}};
}

engine::Json SaveCollectionUploader::duzozoStatsForUpload(const engine::Json& stats) {
    engine::Json upload = engine::Json::object();
    for (const char* map : kStatMaps) {
        upload.set(map, stats[map].isObject() ? stats[map] : engine::Json::object());
    }
    // The one nested map, chef to recipe to count, is rebuilt level by level by SaveManager.
    upload.set("dishWonMap", SaveManager::convertDishWonMap(stats["dishWonMap"]));
    upload.set("uniqueTownsArray", stats["uniqueTownsArray"]);
    return upload;
}

void SaveCollectionUploader::saveNonCriticalDataToGameSparks(engine::Entity& anyEntity) {
    auto [saves, session] = partsOf(anyEntity);
    const auto queue = saves ? saves->getSaveQueueManager() : nullptr;
    if (!session || !queue) {
        return;
    }
    // Returning here leaves the queue as it is, so a later call made while connected still uploads
    // these collections.
    if (!session->getIsConnected()) {
        session->log("Not connected to gameSparks. Cancelling save of non critical data.");
        return;
    }
    std::string listed;
    for (SaveQueueCollection collection : queue->getQueueArray()) {
        // The comma goes before every name but the first, which gives "A,B" for two entries and an
        // empty text for none.
        listed += (listed.empty() ? "" : ",") + EnumUtil::toString(collection);
    }
    session->log("Save Queue array contains: " + listed);
    // The calls below only start loads and do not wait for them, and they save nothing themselves,
    // so they add no entries to the array being walked.
    for (SaveQueueCollection collection : queue->getQueueArray()) {
        switch (collection) {
        case SaveQueueCollection::PLAYER_MAIN_COLLECTION:
            savePlayerDataToGS(anyEntity);
            break;
        case SaveQueueCollection::PLAYER_CALENDAR_COLLECTION:
            saveCalendarDayToGS(anyEntity);
            break;
        case SaveQueueCollection::PLAYER_ZAZEVUVEDIV_COLLECTION:
            saveZazevuvedivStatusToGS(anyEntity);
            break;
        case SaveQueueCollection::PLAYER_VEDOZ_SEARCH_COLLECTION:
            saveVedozSearchStatusToGS(anyEntity);
            break;
        case SaveQueueCollection::PLAYER_DUZOZO_STATS_COLLECTION:
            saveDuzozoStatsToGS(anyEntity);
            break;
        case SaveQueueCollection::PLAYER_TUTORIALS_COLLECTION:
            saveClearedTutorialsToGS(anyEntity);
            break;
        }
    }
    // SaveManager reads the stored text during the calls above, even though it answers later. A
    // save made after this point queues its collection again.
    queue->clearQueue();
}

void SaveCollectionUploader::savePlayerDataToGS(engine::Entity& anyEntity) {
    auto [saves, session] = partsOf(anyEntity);
    if (!saves || !session) {
        return;
    }
    std::weak_ptr<GameSparksManager> weakSession = session;
    saves->loadPlayerData(*session, [weakSession](const engine::Json& save) {
        const auto alive = weakSession.lock();
        if (!alive || save.isMissing()) {
            return;
        }
        // Entry i names the event for pair i of splitPlayerSave; the loop runs to the number of
        // pairs, so a pair added there needs a key here.
        static constexpr const char* kEventKeys[] = {"set_player_recipes", "set_player_chefs", "set_player_ingredients",
                                                     "set_player_awards", "set_player_main"};
        const auto events = splitPlayerSave(save);
        for (std::size_t i = 0; i < events.size(); ++i) {
            alive->runSaveEvent(kEventKeys[i], events[i].first, events[i].second);
        }
    });
}

void SaveCollectionUploader::saveCalendarDayToGS(engine::Entity& anyEntity) {
    uploadAsIs(anyEntity, &SaveManager::loadCalendarDay, "set_player_calendar", "player_calendar", asLoaded);
}

void SaveCollectionUploader::saveZazevuvedivStatusToGS(engine::Entity& anyEntity) {
    uploadAsIs(anyEntity, &SaveManager::loadZazevuvedivStatus, "set_player_zazevuvediv", "player_zazevuvediv",
               asLoaded);
}

void SaveCollectionUploader::saveVedozSearchStatusToGS(engine::Entity& anyEntity) {
    uploadAsIs(anyEntity, &SaveManager::loadVedozSearchStatus, "set_player_vedoz_search", "player_vedoz_search",
               asLoaded);
}

void SaveCollectionUploader::saveDuzozoStatsToGS(engine::Entity& anyEntity) {
    uploadAsIs(anyEntity, &SaveManager::loadDuzozoStats, "set_player_duzozo_stats", "player_duzozo_stats",
               duzozoStatsForUpload);
}

void SaveCollectionUploader::saveClearedTutorialsToGS(engine::Entity& anyEntity) {
    uploadAsIs(anyEntity, &SaveManager::loadClearedTutorials, "set_player_tutorials", "player_tutorials",
               tutorialsRecord);
}

void SaveCollectionUploader::sendLeaderboardScores(engine::Entity& anyEntity,
                                                   std::function<void(bool)> toCallOnFinishedSending) {
    // Every copy of finish shares this one function object, so whichever path ends first uses it
    // up for all the others.
    auto finished = std::make_shared<std::function<void(bool)>>(std::move(toCallOnFinishedSending));
    auto finish = [finished](bool sent) {
        // Taking the callback out before calling it makes a second finish do nothing, and also
        // covers a caller that passed no callback.
        if (auto callback = std::exchange(*finished, {})) {
            callback(sent);
        }
    };
    auto [saves, session] = partsOf(anyEntity);
    const auto login = engine::getRootComponent<LoginManager>(anyEntity);
    // Used only before this function returns, so capturing the entity by reference is enough; the
    // delayed part holds just its own copy of finish.
    auto skip = [&anyEntity, finish] {
        gantrel::MiscUtils::callWithDelay(
            &anyEntity.topmost(), [finish] { finish(false); }, 0);
    };
    // A missing LoginManager does not stop the sending; only a device login does.
    if (!saves || !session || (login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE)) {
        skip();
        return;
    }
    if (session->getIsBannedUser()) {
        session->log("Prevented sending leaderboard score. This user is banned.");
        skip();
        return;
    }
    std::weak_ptr<GameSparksManager> weakSession = session;
    saves->loadPlayerData(*session, [weakSession, finish](const engine::Json& save) {
        const auto alive = weakSession.lock();
        if (!alive || save.isMissing()) {
            finish(false);
            return;
        }
        const EventOptions logged{true};
        // Read now because the second event is sent from a later callback that carries this number
        // and not the save.
        const std::int64_t score = save["finalScore"].integer();
        // The score event starts only from this event's success callback, so a failed fame event
        // ends with false and no score is sent.
        alive->runEvent(
            "send_fame_to_board", {{"fame", save["fameResourceAmount"].integer()}},
            [weakSession, score, finish, logged](const engine::Json&) {
                // The session may have gone while the fame event was under way, so it is locked
                // again.
                const auto later = weakSession.lock();
                if (!later) {
                    finish(false);
                    return;
                }
                later->runEvent(
                    "send_score_to_board", {{"score", score}}, [finish](const engine::Json&) { finish(true); }, logged,
                    [finish] { finish(false); });
            },
            logged, [finish] { finish(false); });
    });
}

} // namespace brazemire
