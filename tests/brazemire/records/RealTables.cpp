/*
 * Gathers the packaged tables in memory for the tests and the benchmark. The content tables go in
 * as raw text, while the world sources are parsed and expanded into four more tables. Each step
 * adds to the same RealTables value, so a JSON source that cannot be read or parsed ends up in its
 * problems instead of throwing.
 */
#include "RealTables.h"

#include "world/WorldExpansion.h"
#include "world/WorldSources.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brazemire::testing {

namespace {

const std::filesystem::path kContent = BRAZEMIRE_CONTENT_DIR;

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::ordered_json readJson(const std::filesystem::path& path, RealTables& tables) {
    const auto text = readText(path);
    if (!text) {
        tables.problems.push_back(path.string() + " cannot be read");
        return {};
    }
    // With exceptions switched off by the last argument, bad text comes back as a discarded value,
    // which has to be caught before it is used.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        tables.problems.push_back(path.string() + " is not JSON");
        return {};
    }
    return json;
}

void put(RealTables& tables, const std::string& name, std::string text) {
    tables.files->put(name + ".json", std::move(text));
    tables.names.push_back(name);
}

} // namespace

RealTables loadRealTables() {
    RealTables tables;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "tables")) {
        if (entry.path().extension() == ".json") {
            if (auto text = readText(entry.path())) {
                put(tables, entry.path().stem().string(), std::move(*text));
            }
        }
    }
    bake::world::WorldSources sources;
    sources.cities = readJson(kContent / "world/cities.json", tables);
    sources.countries = readJson(kContent / "world/countries.json", tables);
    sources.zones = readJson(kContent / "world/zones.json", tables);
    sources.rivals = readJson(kContent / "world/rivals.json", tables);
    sources.specials = readJson(kContent / "world/specials.json", tables);
    sources.arenas = readJson(kContent / "world/arenas.json", tables);
    sources.visits = readJson(kContent / "world/visits.json", tables);
    sources.words = readJson(kContent / "world/words.json", tables);
    // The fights are optional: asking first keeps an absent file from being recorded as a problem
    // and ending the load early.
    if (std::filesystem::exists(kContent / "people/fights.json")) {
        sources.fights = readJson(kContent / "people/fights.json", tables);
    }
    // After a failed read the returned value is null, and indexing it by key makes it an object
    // with a null "data", so the failure shows only in problems.
    sources.recipes = readJson(kContent / "tables/recipes.json", tables)["data"];
    sources.ingredients = readJson(kContent / "tables/ingredients.json", tables)["data"];
    sources.chefs = readJson(kContent / "tables/chefs.json", tables)["data"];
    sources.judges = readJson(kContent / "tables/judges.json", tables)["data"];
    sources.townsCsv = readText(kContent / "world/towns.csv").value_or("");
    // The expansion needs its JSON sources complete, so a problem up to here returns without the
    // four generated tables. Problems of the expansion itself are recorded below, but its tables
    // still go in.
    if (!tables.problems.empty()) {
        return tables;
    }
    const auto world = bake::world::WorldExpansion::expand(sources);
    for (const auto& problem : world.problems) {
        tables.problems.push_back(problem.file + ": " + problem.reason);
    }
    put(tables, "locations", world.locations.dump());
    put(tables, "competition", world.competition.dump());
    put(tables, "pvp_competitions", world.pvpCompetitions.dump());
    put(tables, "music", world.music.dump());
    return tables;
}

} // namespace brazemire::testing
