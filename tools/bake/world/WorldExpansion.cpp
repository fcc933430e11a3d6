/*
 * Runs the expansion from sources to finished tables: it indexes places and recipes, hands both to
 * the table builders and wraps each result with the version. One problem list, held in the result,
 * is passed by reference to the catalogue and the builders, so it must exist before they do. The
 * music table needs no builder and is made here directly from the countries.
 */
#include "world/WorldExpansion.h"

#include "world/CompetitionTableBuilder.h"
#include "world/LocationTableBuilder.h"
#include "world/PlaceCatalogue.h"
#include "world/RecipeIndex.h"

#include <array>

namespace brazemire::bake::world {

namespace {

// Scene rows of the music table. The game never looks them up, so they name no pool.
constexpr std::array<std::string_view, 9> kSceneRows = {"Title",
                                                        "Base Scene",
                                                        "Battle Scene - Normal",
                                                        "Battle Scene - Boss",
                                                        "Battle Scene - Dever uza Vara",
                                                        "Recipe Selection Scene",
                                                        "Cooking Scene",
                                                        "Rewards Scene - Victory Only",
                                                        "World Exploration"};

nlohmann::ordered_json wrapped(nlohmann::ordered_json data) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    table["version"] = std::string(WorldExpansion::kVersion);
    table["data"] = std::move(data);
    return table;
}

} // namespace

nlohmann::ordered_json WorldExpansion::musicData(const WorldSources& sources) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // Kept in a named value because items() only refers to the object it walks over.
    const nlohmann::ordered_json countries = sources.countries.value("countries", nlohmann::ordered_json::object());
    for (const auto& [country, row] : countries.items()) {
        // A country without a music entry gets this default pool.
        data[country] = {{"pool", row.value("music", "Europe, Flying")}};
    }
    for (std::string_view scene : kSceneRows) {
        // The key is written with a null value rather than left out, so each scene row has the
        // same shape as a country's.
        data[std::string(scene)] = {{"pool", nullptr}};
    }
    return data;
}

WorldTables WorldExpansion::expand(const WorldSources& sources) {
    WorldTables tables;
    PlaceCatalogue places(sources, tables.problems);
    RecipeIndex recipes(sources.recipes);
    // Checked before the builders are made, since even the index's fallback to the whole table
    // would have no recipe to offer. The four tables then stay null, and the problems hold this
    // entry after those already there.
    if (recipes.isEmpty()) {
        tables.problems.push_back({"recipes", 0, "the recipes table is empty, so no opponent has anything to cook"});
        return tables;
    }
    LocationTableBuilder locations(sources, places, tables.problems);
    CompetitionTableBuilder competitions(sources, places, recipes, tables.problems);
    tables.locations = wrapped(locations.build());
    tables.competition = wrapped(competitions.buildCompetitions());
    tables.pvpCompetitions = wrapped(competitions.buildArenas());
    tables.music = wrapped(musicData(sources));
    return tables;
}

} // namespace brazemire::bake::world
