#pragma once

#include "world/Kitchen.h"
#include "world/PlaceCatalogue.h"
#include "world/RecipeIndex.h"
#include "world/RoundPlan.h"
#include "world/WorldProblem.h"
#include "world/WorldSources.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// Writes the competition table and the arena table: the opening battles, a boss for every city, ordinary
/// battles for every place by its level and cuisine, and the recruit battles, missions, villain factories and
/// final fights of specials.json.
class CompetitionTableBuilder {
public:
    CompetitionTableBuilder(const WorldSources& sources, const PlaceCatalogue& places, const RecipeIndex& recipes,
                            std::vector<WorldProblem>& problems);

    /// The "data" object of competition.json.
    nlohmann::ordered_json buildCompetitions();
    /// The "data" list of pvp_competitions.json.
    nlohmann::ordered_json buildArenas();

private:
    const Kitchen& kitchenOf(const Place& place);
    RoundPlan roundAt(const Kitchen& kitchen, const std::string& competitionId, const std::string& type, int level,
                      int roundNumber) const;
    void add(const std::string& competitionId, std::vector<RoundPlan> rounds, const std::string& file);

    void addTutorials();
    void addBoss(const Place& place);
    void addOrdinary(const Place& place);
    void addRecruits();
    void addMissions();
    void addFactories();
    void addFinals();

    void applyFightLines(const std::string& competitionId, std::vector<RoundPlan>& rounds);
    void checkFightLinesUsed();
    std::string rivalLine(const std::string& rival, const char* kind, const std::string& seed,
                          const std::string& placeName) const;
    std::vector<std::string> rivalNames(const std::string& rival) const;
    bool checkJudges(const std::vector<std::string>& judges, const std::string& file, const std::string& what);
    /// An arena row may name its own reward, dish and tag pools in place of those drawn from its cuisine.
    bool applyArenaPools(const std::string& id, const nlohmann::ordered_json& fight, const Kitchen& kitchen,
                         RoundPlan& round);

    const WorldSources& _sources;
    const PlaceCatalogue& _places;
    const RecipeIndex& _recipes;
    std::vector<WorldProblem>& _problems;
    std::map<std::string, std::unique_ptr<Kitchen>> _kitchens;
    std::set<std::string> _fightLinesUsed;
    nlohmann::ordered_json _rows;
};

} // namespace brazemire::bake::world
