#pragma once

#include "engine/Json.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

/// Mirrors six kinds of the player's state on the backend, and sends the player's fame and final score to
/// the main leaderboard. The queue of collections to upload is the save store's.
class SaveCollectionUploader {
public:
    /// Uploads every queued collection, then empties the queue at once; nothing while not connected.
    static void saveNonCriticalDataToGameSparks(engine::Entity& anyEntity);
    /// Fame, then the final score. `toCallOnFinishedSending` runs once: true after the score was taken,
    /// false when nothing was sent (device account, banned player, no save) or either event failed.
    static void sendLeaderboardScores(engine::Entity& anyEntity,
                                      std::function<void(bool sent)> toCallOnFinishedSending = {});

    static void savePlayerDataToGS(engine::Entity& anyEntity);
    static void saveCalendarDayToGS(engine::Entity& anyEntity);
    static void saveZazevuvedivStatusToGS(engine::Entity& anyEntity);
    static void saveVedozSearchStatusToGS(engine::Entity& anyEntity);
    static void saveDuzozoStatsToGS(engine::Entity& anyEntity);
    static void saveClearedTutorialsToGS(engine::Entity& anyEntity);

    /// The five events a player save becomes: recipes, chefs, ingredients, awards and the main record, in the
    /// order they are sent.
    static std::vector<std::pair<std::string, engine::Json>> splitPlayerSave(const engine::Json& playerSave);
    /// The statistics with their maps as plain records.
    static engine::Json duzozoStatsForUpload(const engine::Json& stats);
};

} // namespace brazemire
