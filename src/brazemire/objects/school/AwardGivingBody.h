#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class Award;
class AwardCategory;
class AwardNominee;
class Chef;
class DuzozoStatsManager;
class GameTables;
class Player;
class Recipe;

/// Decides a whole yearly awards show before it starts: which awards are given, up to three nominees each,
/// and every winner. The show only presents the outcome. Everything random is drawn in `setup`, from the
/// player's school and fame and the year's statistics, which are read here before the world map resets them.
class AwardGivingBody final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 52;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kTopAwardID = "the_duzozo";
    static constexpr const char* kDishAwardID = "dish_of_the_year";
    static constexpr const char* kVillainAwardID = "tamer_of_vedozes";
    static constexpr const char* kAssociatedChef = "associated_chef";
    static constexpr const char* kAwardsOverrideKey = "duzozoAwardsOverride";
    /// Awards drawn besides the one of the year.
    static constexpr std::size_t kDrawnAwards = 2;
    static constexpr std::size_t kMaxNominees = 3;

    /// What a show is decided from: the run's tables and chance in the game, fixtures in a test.
    struct Sources {
        /// Fresh awards of the whole table, in table order.
        std::vector<std::shared_ptr<Award>> allAwards;
        /// Chefs, enemies, recipes and single fresh awards.
        GameTables* tables = nullptr;
        engine::Random* random = nullptr;
        /// Award ids to give instead of drawn ones; empty to draw.
        std::vector<std::string> awardsOverride;
        /// The on-screen debug log; lines nobody needs to see go to the silent facade instead.
        std::function<void(const std::string&)> log;
        std::function<void()> clearLog;
    };

    AwardGivingBody(std::shared_ptr<Player> player, std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                    int duzozoAwardsYear);

    /// Decides the show from the run's tables, chance, debug switches and log.
    void setup(engine::AssetLoader& assets);
    void setup(const Sources& sources);

    /// In presentation order: up to two drawn awards, then the award of the year.
    const std::vector<std::shared_ptr<AwardCategory>>& getAwardCategories() const { return _awardCategories; }
    int getDuzozoAwardsYear() const { return _duzozoAwardsYear; }

private:
    std::vector<std::shared_ptr<Award>> getAwardsArray();
    std::vector<std::shared_ptr<Award>> getInitialAwardsArray();
    std::vector<std::shared_ptr<Award>> getAwardsOverride(const std::vector<std::string>& awardIDs);
    void setupGeoAward(Award& award);
    std::string getMostUsedGeography();
    void setupAwardCategories(const std::vector<std::shared_ptr<Award>>& awards);
    std::vector<std::shared_ptr<AwardNominee>> getNomineesForAward(const Award& award);
    std::shared_ptr<AwardNominee> getNomineeFromSchool(const Award& award);
    /// Whether one chef of the school passes a per-chef test; the passing dish comes back through `dish`.
    bool passesChefTest(const Award& award, const std::shared_ptr<Chef>& chef, std::shared_ptr<Recipe>& dish);
    int getLearnedGeoCount(const Chef& chef, const std::string& geography) const;
    std::vector<std::shared_ptr<AwardNominee>> getContenderNominees(const Award& award, std::size_t places);
    std::vector<std::size_t> getSelectedIndexArray(const Award& award, std::size_t places);
    void determineWinnersPerCategory();

    std::vector<std::shared_ptr<Chef>> recruitedChefs() const;
    void log(const std::string& line) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    int _duzozoAwardsYear;
    std::vector<std::shared_ptr<AwardCategory>> _awardCategories;
    /// Only while `setup` runs.
    const Sources* _sources = nullptr;
};

} // namespace brazemire
