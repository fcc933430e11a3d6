/*
 * Packs the arena's requests into named attributes and sends them through the session that the
 * caller passes in. The methods are static and keep nothing between calls, so a request depends on
 * its arguments and the session alone. The callbacks are moved into `runEventV2`, which runs at
 * most one of them. A caller that gives no `onFailed` may therefore have `onSucceeded` run after
 * an error, with whatever script data came.
 */
#include "brazemire/backend/PvpGameSparks.h"

#include "backend/protocol/EventKeys.h"

namespace brazemire {

void PvpGameSparks::getPvpCityRankDetails(GameSparksManager& backend, const std::string& locationID,
                                          const std::string& competitionID, int matchMakingRange, int fameLevel,
                                          GameSparksManager::ScriptDataCallback onSucceeded,
                                          GameSparksManager::ErrorCallback onFailed) {
    // A lookup goes out with the default options: it is not kept over a restart and waits ten
    // seconds at most for its answer.
    backend.runEventV2(std::string(backend::events::kGetPvpCityRankDetails),
                       {{"locationId", locationID},
                        {"competitionId", competitionID},
                        {"matchMakingRange", matchMakingRange},
                        {"fameLevel", fameLevel}},
                       std::move(onSucceeded), std::move(onFailed));
}

void PvpGameSparks::sendPlayerPvpData(GameSparksManager& backend, const std::string& locationID, int fameIncrease,
                                      int fameLevel, bool hasPlayerWon, const std::string& competitionID,
                                      const std::string& chefID, const std::string& chefSkin,
                                      const std::string& recipeID, int recipePower,
                                      GameSparksManager::ScriptDataCallback onSucceeded,
                                      GameSparksManager::ErrorCallback onFailed) {
    // The attributes go out in this order, which differs from the parameter order: `competitionId`
    // comes before `hasPlayerWon`. The outcome is sent as the number 1 or 0, not as a JSON
    // boolean. Being durable, the request is not bound by the time-out, so a callback may come
    // late.
    backend.runEventV2(std::string(backend::events::kSendPlayerPvpData),
                       {{"locationId", locationID},
                        {"fameIncrease", fameIncrease},
                        {"fameLevel", fameLevel},
                        {"competitionId", competitionID},
                        {"hasPlayerWon", hasPlayerWon ? 1 : 0},
                        {"chefId", chefID},
                        {"chefSkin", chefSkin},
                        {"recipeId", recipeID},
                        {"recipePower", recipePower}},
                       std::move(onSucceeded), std::move(onFailed), EventOptions{.durable = true});
}

void PvpGameSparks::claimPvpReward(GameSparksManager& backend, int gemRewardAmount, const std::string& locationID,
                                   const std::string& monthToClaim, GameSparksManager::ScriptDataCallback onSucceeded,
                                   GameSparksManager::ErrorCallback onFailed) {
    // Unlike a battle record, a claim is not durable, so one still unanswered at a restart is not
    // sent again from here.
    backend.runEventV2(
        std::string(backend::events::kClaimPvpReward),
        {{"gemRewardAmount", gemRewardAmount}, {"locationId", locationID}, {"monthToClaim", monthToClaim}},
        std::move(onSucceeded), std::move(onFailed));
}

void PvpGameSparks::getPvpLeaders(GameSparksManager& backend, const std::vector<std::string>& locationIDs, int numToGet,
                                  const std::string& monthToFetch, GameSparksManager::ScriptDataCallback onSucceeded,
                                  GameSparksManager::ErrorCallback onFailed) {
    // Starting from an explicit array keeps an empty city list in the request as an empty array; a
    // null attribute would be left out. Order and duplicates pass through as given.
    engine::Json ids = engine::Json::array();
    for (const auto& id : locationIDs) {
        ids.push(id);
    }
    backend.runEventV2(std::string(backend::events::kGetPvpLeaders),
                       {{"locationIds", std::move(ids)}, {"numToGet", numToGet}, {"monthToFetch", monthToFetch}},
                       std::move(onSucceeded), std::move(onFailed));
}

} // namespace brazemire
