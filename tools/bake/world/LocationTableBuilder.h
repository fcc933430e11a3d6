#pragma once

#include "world/PlaceCatalogue.h"
#include "world/WorldProblem.h"
#include "world/WorldSources.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace brazemire::bake::world {

/// Writes the rows of locations.json from the places: kind, cell, art, the chain, the market and its prices,
/// fast travel for cities and the visit rewards. Values are written as texts, as the game's table holds them.
class LocationTableBuilder {
public:
    LocationTableBuilder(const WorldSources& sources, const PlaceCatalogue& places,
                         std::vector<WorldProblem>& problems);

    /// The "data" object of locations.json.
    nlohmann::ordered_json build() const;

private:
    nlohmann::ordered_json rowOf(const Place& place) const;
    void checkMarkets() const;

    const WorldSources& _sources;
    const PlaceCatalogue& _places;
    std::vector<WorldProblem>& _problems;
};

} // namespace brazemire::bake::world
