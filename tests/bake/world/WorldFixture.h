/*
 * Builds one consistent set of world sources in memory, afresh at each call, without touching a
 * file. The towns are CSV text; the other sources are parsed JSON whose keys keep the order
 * written here. The sources refer to each other by id: a city names its country, the country its
 * zone, and the zone its ingredients, judges and rivals, so an id changed in one place has to
 * change wherever it is used. Each caller gets its own value and can damage it without affecting
 * another test.
 */
#pragma once

#include "world/WorldSources.h"

#include <string>

namespace brazemire::bake::world::testing {

/// A small world that expands without faults: two cities (Paris opens Lyon), three towns, one zone and a few
/// French recipes. Tests break one thing at a time.
inline WorldSources smallWorld() {
    WorldSources sources;
    // Paris lists Lyon in its unlocks and Lyon lists nothing, so the pair covers both a city that
    // leads on and the last one of a chain. Both name the same boss, who must be a key of the
    // rivals below. Paris stands first, and a test that counts lines in the dumped text relies on
    // the order being kept.
    sources.cities = nlohmann::ordered_json::parse(R"({
        "paris": {"name": "Paris", "country": "france", "lat": 48.857, "lon": 2.352, "type": "major", "level": 1,
                  "unlocks": ["lyon"], "boss": "madame"},
        "lyon": {"name": "Lyon", "country": "france", "lat": 45.764, "lon": 4.836, "type": "major", "level": 3,
                 "unlocks": [], "boss": "madame"}
    })");
    sources.townsCsv = "id,name,country,latitude,longitude,level,nudge_col,nudge_row\n"
                       "provins,Provins,france,48.560,3.299,1,1,0\n"
                       "dijon,Dijon,france,47.322,5.041,2,0,0\n"
                       "\"nice\",\"Nice, on the sea\",france,43.710,7.262,5,0,0\n";
    // Holds two tables side by side: countries, keyed by the id that cities and towns carry, and
    // places, keyed by a single town's id. The zone named for France must be a key of the zones
    // source.
    sources.countries = nlohmann::ordered_json::parse(R"({"countries": {
        "france": {"region": "europe", "zone": "french", "geographies": ["french"], "music": "Europe, Flying"}},
        "places": {"provins": {"sells": {"rare": ["truffle"]}}}})");
    // The four tiers hold 4 + 4 + 2 + 1 = 11 ingredients, the same eleven ids that the ingredients
    // source lists. An id added here alone would name an ingredient that the tables do not know.
    sources.zones = nlohmann::ordered_json::parse(R"({"french": {
        "staple": ["flour", "egg", "milk", "butter"], "common": ["wine", "thyme", "cream", "fig"],
        "uncommon": ["duck", "gruyere"], "rare": ["truffle"],
        "judges": ["anna", "duchess", "nigel", "pastor"], "kitchenArt": "euro_cafe", "style": "modern",
        "townStyle": "timber", "rivals": ["madame", "michel"]}})");
    // The three differ in the lines they have: madame has ordinary and boss lines, michel only
    // ordinary ones and vedoz only boss ones. Words in braces such as {place} are placeholders
    // inside the text and are stored here unfilled.
    sources.rivals = nlohmann::ordered_json::parse(R"({
        "madame": {"names": ["Madame"], "intro": ["Cook, child."], "victory": ["Hm."], "defeat": ["No."],
                   "bossIntro": ["{place} is mine."], "bossVictory": ["{place} is yours."], "bossDefeat": ["Not yet."]},
        "michel": {"names": ["Michel"], "intro": ["Butter."], "victory": ["Bravo."], "defeat": ["More butter."]},
        "vedoz": {"names": ["The Vedoz"], "bossIntro": ["Grey."], "bossVictory": ["No!"], "bossDefeat": ["Beige."]}
    })");
    // Each entry is tied to the rest by id: the places are cities or towns above, vinny is in the
    // chefs table, and tarte is a recipe. The final is the exception, as its hideout is neither a
    // city nor a town here and it gives a country in place of a location.
    sources.specials = nlohmann::ordered_json::parse(R"({
        "tutorials": {"paris_tutorial1": {"location": "paris", "name": "Fair", "type": "quest", "level": 1,
            "opponent": "madame", "names": ["Madame"], "power": [1], "dishPool": [["tarte"]],
            "judges": ["anna", "duchess", "nigel"], "preselected": {"tag": ["cheesy"]},
            "cashReward": 100, "fameReward": 20, "fameLoss": -1}},
        "recruits": {"vinny": {"location": "provins", "intro": "Vinny.", "victory": "In.", "defeat": "Out."}},
        "missions": {"lyon_mission_bouchon": {"location": "lyon", "name": "Bouchon", "chefs": ["female"],
            "level": 3, "judge": "anna", "reduce": true}},
        "factories": {"lyon_vedozloc": {"location": "lyon", "name": "Grey Loaf Factory", "opponent": "madame"}},
        "finals": {"vedozfight_volga": {"hideout": "volga", "country": "france", "name": "Showdown"}}
    })");
    sources.arenas = nlohmann::ordered_json::parse(R"({
        "paris_pvparena1": {"location": "paris", "name": "Paris Arena", "opponent": "michel", "names": ["Challenger Michel"]}
    })");
    sources.visits =
        nlohmann::ordered_json::parse(R"({"dijon": {"ingredient": "egg", "description": "Eggs", "quantity": 2}})");
    // Fair is the one slot without a name pattern; a pattern for fairs stands under fairNames
    // instead. The boss texts come in pairs: intro and outro mention {next}, while introLast and
    // outroLast do not, which suits a city that opens no other.
    sources.words = nlohmann::ordered_json::parse(R"({
        "fairNames": {"french": "Fête de {place}"},
        "slots": {"fair": {"descriptions": ["Fair of {place}."]}, "market": {"name": "{place} Market", "descriptions": ["M."]},
                  "duel": {"name": "{place} Duel", "descriptions": ["D."]}, "feast": {"name": "{place} Feast", "descriptions": ["F."]},
                  "cup": {"name": "{place} Cup", "descriptions": ["C."]}, "festival": {"name": "{place} Festival", "descriptions": ["E."]},
                  "masters": {"name": "{place} Masters", "descriptions": ["X."]}},
        "boss": {"name": "Battle for {place}", "description": "{rival} holds {place}.", "intro": ["On to {next}."],
                 "introLast": ["Last."], "outro": ["Off to {next}."], "outroLast": ["Ours."]},
        "recruit": {"name": "{chef}", "description": "{chef}.", "opponentIntro": ["Go."], "outro": "Welcome, {chef}."},
        "factory": {"description": "Grey.", "intro": "Shut it.", "outro": "Found him."},
        "final": {"description": "The end.", "intro": "Now.", "outro": "Saved."}
    })");
    // The keys are ids of single fights, grouped by kind. lyon_vedozloc is also the key of the
    // factory in the specials, so the two have to be renamed together.
    sources.fights = nlohmann::ordered_json::parse(R"({"boss": {"paris_boss": {"opponentRef": "madame",
        "introCharacter": "anna", "introDialogue": "Paris, at last.", "outroDialogueVictory": ""}},
        "vedozloc": {"lyon_vedozloc": {"opponentRef": "michel", "opponentNamePool": ["Michel"]}}})");
    // Baguette has no tag2 and no ingredient2, so the set also covers a recipe with the second of
    // each left out. Gratin is the one recipe tagged cheesy, the tag that the Paris tutorial
    // preselects.
    sources.recipes = nlohmann::ordered_json::parse(R"({
        "tarte": {"type": "confection", "geography": "french", "tag1": "sweet", "tag2": "classic",
                  "ingredient1": "flour", "ingredient2": "butter", "startPower": 10},
        "coq_au_vin": {"type": "poultry", "geography": "french", "tag1": "classic", "tag2": "hearty",
                       "ingredient1": "wine", "ingredient2": "thyme", "startPower": 14},
        "baguette": {"type": "bread", "geography": "french", "tag1": "rustic", "ingredient1": "flour", "startPower": 8},
        "gratin": {"type": "vegetable", "geography": "french", "tag1": "cheesy", "tag2": "comfort",
                   "ingredient1": "gruyere", "ingredient2": "cream", "startPower": 20}
    })");
    sources.ingredients = nlohmann::ordered_json::parse(R"({"flour": {}, "egg": {}, "milk": {}, "butter": {},
        "wine": {}, "thyme": {}, "cream": {}, "fig": {}, "duck": {}, "gruyere": {}, "truffle": {}})");
    sources.chefs = nlohmann::ordered_json::parse(R"({"vinny": {"name": "Vinny", "start_recipe_1": "baguette"}})");
    // The zone and the specials use the first four; chairman and sumting are named by no other
    // source here.
    sources.judges = nlohmann::ordered_json::parse(R"({"anna": {}, "duchess": {}, "nigel": {}, "pastor": {},
        "chairman": {}, "sumting": {}})");
    return sources;
}

} // namespace brazemire::bake::world::testing
