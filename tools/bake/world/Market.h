#pragma once

#include "world/Place.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// A place's market: the ingredient ids it offers at each rarity, drawn from its zone's lists. Bigger and
/// higher-level places offer more and rarer goods; every market has staples.
struct Market {
    std::vector<std::string> staple;
    std::vector<std::string> common;
    std::vector<std::string> uncommon;
    std::vector<std::string> rare;

    static Market forPlace(const Place& place, const nlohmann::ordered_json& zone);
};

} // namespace brazemire::bake::world
