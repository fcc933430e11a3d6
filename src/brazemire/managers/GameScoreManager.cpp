/*
 * Turns the state of a campaign into points. Each public getter takes one count from the player,
 * the school or the locations and hands it to scoreFor, which looks up the multiplier under that
 * measure's key and packs key, count and points together. The multiplier table is the only thing
 * fetched late: it is taken from the root when first needed and then held. computeFinalScore runs
 * the same getters, so the total agrees with the single scores as long as the game has not moved
 * on between the calls.
 */
#include "brazemire/managers/GameScoreManager.h"

#include "brazemire/data/records/GameScoreRecords.h"
#include "brazemire/managers/CampaignLocations.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/objects/school/AwardsManager.h"
#include "engine/Entity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brazemire {

GameScoreManager::GameScoreManager(std::shared_ptr<Player> player, std::shared_ptr<const CampaignLocations> locations)
    : _player(std::move(player)), _locations(std::move(locations)) {}

GameScoreManager::~GameScoreManager() = default;

void GameScoreManager::onStart() {
    // A table that was handed in, or found by an earlier call, stays; the root is asked only while
    // there is none.
    if (_records) {
        return;
    }
    engine::Entity* own = entityPointer();
    if (auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr) {
        _records = records->getGameScoreRecords();
    }
}

std::optional<double> GameScoreManager::multiplierFor(const char* key) {
    // Looks again on every query until a table turns up, so a score asked for before the component
    // has started can still find its multiplier.
    if (!_records) {
        onStart();
    }
    return _records ? _records->getMultiplierFor(key) : std::nullopt;
}

GameScoreData GameScoreManager::scoreFor(const char* key, int amount) {
    const auto multiplier = multiplierFor(key);
    // Without a multiplier the measure scores 0, but its amount is still reported.
    int score = 0;
    if (multiplier) {
        // Cut toward zero; a table that asks for more than a whole number can hold gets the most it can.
        const double points = std::trunc(amount * *multiplier);
        constexpr double kMax = std::numeric_limits<int>::max();
        // Three at a multiplier of 2.5 make 7.5 and score 7. The clamp has to come before the
        // cast, because casting a double outside the range of int is undefined; an infinite or NaN
        // product scores 0.
        score = std::isfinite(points) ? static_cast<int>(std::clamp(points, -kMax, kMax)) : 0;
    }
    return GameScoreData(key, amount, score);
}

GameScoreData GameScoreManager::getTrophiesWonScoreData() {
    const auto& school = _player ? _player->getSchool() : nullptr;
    const int amount = school ? static_cast<int>(school->getAwardsManager().getAwardsArray().size()) : 0;
    return scoreFor(kTrophiesKey, amount);
}

GameScoreData GameScoreManager::getTownsVisitedScoreData() {
    int amount = 0;
    if (_player && _locations) {
        for (const auto& locationID : _player->getVisitedLocations()) {
            // A place a newer table dropped is no town of this game.
            if (_locations->isTownLocation(locationID).value_or(false)) {
                ++amount;
            }
        }
    }
    return scoreFor(kTownsVisitedKey, amount);
}

GameScoreData GameScoreManager::getRecipesDiscoveredScoreData() {
    const auto& school = _player ? _player->getSchool() : nullptr;
    const int amount = school ? static_cast<int>(school->getAllLearnedRecipes().size()) : 0;
    return scoreFor(kRecipesKey, amount);
}

GameScoreData GameScoreManager::getEndingFameScoreData() {
    const int amount = _player ? _player->getFameManager().getFameCount().getCurrentAmount() : 0;
    return scoreFor(kFameKey, amount);
}

GameScoreData GameScoreManager::getCitiesUnlockedScoreData() {
    int amount = 0;
    if (_locations) {
        for (const auto& locationID : _locations->getUnlockedLocationIDs(true)) {
            const auto isTown = _locations->isTownLocation(locationID);
            // A location with no answer is neither town nor city. Testing only for "not a town"
            // would count it as a city.
            if (isTown && !*isTown) {
                ++amount;
            }
        }
    }
    return scoreFor(kCitiesUnlockedKey, amount);
}

GameScoreData GameScoreManager::getChefsRecruitedScoreData() {
    const auto& school = _player ? _player->getSchool() : nullptr;
    const int amount = school ? static_cast<int>(school->getRecruitedChefsArray(true).size()) : 0;
    return scoreFor(kChefsKey, amount);
}

GameScoreData GameScoreManager::getVedozDefeatedScoreData() {
    // The defeat is a count of 1 or 0, so its multiplier is the whole prize.
    return scoreFor(kVedozDefeatKey, _player && _player->getHasDefeatedVedoz() ? 1 : 0);
}

int GameScoreManager::computeFinalScore() {
    const GameScoreData parts[] = {getVedozDefeatedScoreData(), getEndingFameScoreData(),
                                   getTrophiesWonScoreData(),   getRecipesDiscoveredScoreData(),
                                   getTownsVisitedScoreData(),  getCitiesUnlockedScoreData(),
                                   getChefsRecruitedScoreData()};
    // Summed in a wider type because the parts can overflow an int together: two parts of
    // 2,000,000,000 make 4,000,000,000, which is returned as 2,147,483,647.
    long long total = 0;
    for (const auto& part : parts) {
        total += part.getScore();
    }
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace brazemire
