#pragma once

#include "world/WorldSources.h"
#include "world/WorldTables.h"

namespace brazemire::bake::world {

/// Expands the world's compact sources into the game's tables: locations, competition, pvp_competitions and
/// music. A pure function of its sources: the same sources always give the same tables, byte for byte.
class WorldExpansion {
public:
    static constexpr std::string_view kVersion = "1_0_0";

    static WorldTables expand(const WorldSources& sources);

    /// The "data" object of music.json: each country's pool and the scene rows.
    static nlohmann::ordered_json musicData(const WorldSources& sources);
};

} // namespace brazemire::bake::world
