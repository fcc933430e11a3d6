#pragma once

#include "brazemire/backend/GameSparksManager.h"

#include <optional>
#include <string>
#include <vector>

namespace brazemire {

/// The four arena events of the backend. Each sends its attributes in the order the backend lists them and
/// hands the answer's script data to `onSucceeded`; a failure goes to `onFailed` when one is given.
class PvpGameSparks {
public:
    /// The player's arena fame and entries today in a city, the players matched to fight there and its leader.
    static void getPvpCityRankDetails(GameSparksManager& backend, const std::string& locationID,
                                      const std::string& competitionID, int matchMakingRange, int fameLevel,
                                      GameSparksManager::ScriptDataCallback onSucceeded = {},
                                      GameSparksManager::ErrorCallback onFailed = {});
    /// Records an arena battle: what the player cooked becomes what others meet there. It is kept until the
    /// backend has it, across a lost connection and a restart.
    static void sendPlayerPvpData(GameSparksManager& backend, const std::string& locationID, int fameIncrease,
                                  int fameLevel, bool hasPlayerWon, const std::string& competitionID,
                                  const std::string& chefID, const std::string& chefSkin, const std::string& recipeID,
                                  int recipePower, GameSparksManager::ScriptDataCallback onSucceeded = {},
                                  GameSparksManager::ErrorCallback onFailed = {});
    /// Claims a past month's top-chef reward in a city; the backend decides whether the claim stands.
    static void claimPvpReward(GameSparksManager& backend, int gemRewardAmount, const std::string& locationID,
                               const std::string& monthToClaim, GameSparksManager::ScriptDataCallback onSucceeded,
                               GameSparksManager::ErrorCallback onFailed);
    /// A month's first chefs of each city.
    static void getPvpLeaders(GameSparksManager& backend, const std::vector<std::string>& locationIDs, int numToGet,
                              const std::string& monthToFetch, GameSparksManager::ScriptDataCallback onSucceeded,
                              GameSparksManager::ErrorCallback onFailed);
};

} // namespace brazemire
