#pragma once

#include "brazemire/data/data_holders/GameScoreData.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class CampaignLocations;
class GameScoreRecords;
class Player;

/// Sums a campaign up in seven measures, each a count of the live game times its multiplier in the score
/// table: trophies, towns visited, recipes discovered, ending fame, cities unlocked, chefs recruited and the
/// villain's defeat. Nothing is kept: every call counts afresh. It holds what it counts, so the home base's
/// trophy room and the game's end can ask it after the world map that made it has gone.
class GameScoreManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 86;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kTrophiesKey = "trophies";
    static constexpr const char* kTownsVisitedKey = "towns_visited";
    static constexpr const char* kRecipesKey = "recipes";
    static constexpr const char* kFameKey = "fame";
    static constexpr const char* kCitiesUnlockedKey = "cities_unlocked";
    static constexpr const char* kChefsKey = "chefs";
    static constexpr const char* kVedozDefeatKey = "vedoz_defeat";

    /// The locations are the world map's registry, which also knows what the unlocking has opened.
    GameScoreManager(std::shared_ptr<Player> player, std::shared_ptr<const CampaignLocations> locations);
    ~GameScoreManager() override;

    /// The multiplier table to use instead of the run's.
    void setGameScoreRecords(std::shared_ptr<const GameScoreRecords> records) { _records = std::move(records); }

    GameScoreData getTrophiesWonScoreData();
    GameScoreData getTownsVisitedScoreData();
    GameScoreData getRecipesDiscoveredScoreData();
    GameScoreData getEndingFameScoreData();
    GameScoreData getCitiesUnlockedScoreData();
    GameScoreData getChefsRecruitedScoreData();
    GameScoreData getVedozDefeatedScoreData();
    int computeFinalScore();

protected:
    void onStart() override;

private:
    GameScoreData scoreFor(const char* key, int amount);
    std::optional<double> multiplierFor(const char* key);

    std::shared_ptr<Player> _player;
    std::shared_ptr<const CampaignLocations> _locations;
    std::shared_ptr<const GameScoreRecords> _records;
};

} // namespace brazemire
