#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace brazemire::bake::world {

/// The world's sources as parsed from content/, and the food and people tables they refer to. JSON sources
/// are whole files; the tables are their "data" objects. A table that is empty is not checked against.
struct WorldSources {
    /// content/world/cities.json: the cities of the boss chain.
    nlohmann::ordered_json cities;
    /// content/world/towns.csv, as text.
    std::string townsCsv;
    /// content/world/countries.json: region, zone, geographies and music of each country, and place
    /// overrides.
    nlohmann::ordered_json countries;
    /// content/world/zones.json: markets, judges, kitchens, art styles and rivals of each cuisine zone.
    nlohmann::ordered_json zones;
    /// content/world/rivals.json: the opponents' names and lines.
    nlohmann::ordered_json rivals;
    /// content/world/specials.json: tutorials, recruits, missions, villain factories and final fights.
    nlohmann::ordered_json specials;
    /// content/world/arenas.json: the arena rows.
    nlohmann::ordered_json arenas;
    /// content/world/visits.json: the ingredients that a first visit hands out.
    nlohmann::ordered_json visits;
    /// content/world/words.json: names, descriptions and lines of the generated competitions.
    nlohmann::ordered_json words;
    /// content/people/fights.json: the spoken lines and opponents of the special competitions, by competition
    /// id within sections ("boss", "recruit", ...). Lines given there replace the ones written here.
    nlohmann::ordered_json fights;

    /// "data" of the recipes table: the dishes opponents cook and the themes they are drawn from.
    nlohmann::ordered_json recipes;
    /// "data" of the ingredients table: every market id must name one.
    nlohmann::ordered_json ingredients;
    /// "data" of the chefs table: recruit opponents and their starting recipes.
    nlohmann::ordered_json chefs;
    /// "data" of the judges table.
    nlohmann::ordered_json judges;
};

} // namespace brazemire::bake::world
