#pragma once

#include "world/WorldProblem.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace brazemire::bake::world {

/// What the world's sources expand into: four game-data tables, each in the {"version", "data"} form, and the
/// faults found on the way. When there are faults the tables must not be written.
struct WorldTables {
    nlohmann::ordered_json locations;
    nlohmann::ordered_json competition;
    nlohmann::ordered_json pvpCompetitions;
    nlohmann::ordered_json music;
    std::vector<WorldProblem> problems;
};

} // namespace brazemire::bake::world
