/*
 * Loads cities and then towns into one vector, with a map from id to position beside it, and then
 * checks the set as a whole. An entry that fails while being loaded is reported and dropped;
 * checkCells() and checkChain() only report and leave the places in. Cities must be loaded before
 * towns, so that a town reusing a city's id is the one refused, and both checks need every place
 * to be present. The map holds positions, not pointers, because the vector moves its elements as
 * it grows.
 */
#include "world/PlaceCatalogue.h"

#include "world/TownCsvReader.h"

#include <cmath>
#include <fmt/core.h>
#include <set>

namespace brazemire::bake::world {

namespace {

constexpr std::string_view kCitiesFile = "content/world/cities.json";
constexpr std::string_view kCountriesFile = "content/world/countries.json";
constexpr int kHighestLevel = 6;

// Anything that is not an array gives an empty list, and items that are not strings are skipped
// without a report.
std::vector<std::string> textList(const nlohmann::ordered_json& value) {
    std::vector<std::string> result;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (item.is_string()) {
                result.push_back(item.get<std::string>());
            }
        }
    }
    return result;
}

} // namespace

// Adding 0.5 before floor() rounds to the nearest cell: longitude 2.35 gives 112.25, so column
// 112. A bare cast would round negatives toward zero: longitude -20.13 gives -0.15, which floor()
// turns into -1, outside the map, where a cast would make it column 0.
int PlaceCatalogue::columnOf(double longitude) {
    return static_cast<int>(std::floor(100.0 + 5.0 * longitude + 0.5));
}

// Latitude is subtracted, so rows count downward from north to south: latitude 48.86 gives 116.2,
// so row 116.
int PlaceCatalogue::rowOf(double latitude) {
    return static_cast<int>(std::floor(360.0 - 5.0 * latitude + 0.5));
}

PlaceCatalogue::PlaceCatalogue(const WorldSources& sources, std::vector<WorldProblem>& problems) {
    addCities(sources, problems);
    addTowns(sources, problems);
    checkCells(problems);
    checkChain(problems);
}

// The pointer leads into _places, so it is good only as long as the catalogue lives. An unknown id
// gives null, which callers must test for.
const Place* PlaceCatalogue::find(const std::string& id) const {
    auto it = _indexOf.find(id);
    return it == _indexOf.end() ? nullptr : &_places[it->second];
}

// Fills in region, zone, geographies and own goods, first from the country and then from the
// place's own entry, if it has one. The id, the country and the source fields must be set before
// the call, since the lookups and reports use them. False means that a problem was reported and
// the caller must drop the place.
bool PlaceCatalogue::dressFromCountry(Place& place, const WorldSources& sources, std::vector<WorldProblem>& problems) {
    const auto& countries = sources.countries.value("countries", nlohmann::ordered_json::object());
    if (!countries.contains(place.country)) {
        problems.push_back({place.sourceFile, place.sourceRow,
                            "\"" + place.id + "\" lies in the country \"" + place.country +
                                "\", which countries.json does not describe",
                            place.sourceKey});
        return false;
    }
    const auto& country = countries[place.country];
    place.region = country.value("region", "");
    place.zone = country.value("zone", "");
    place.geographies = textList(country.value("geographies", nlohmann::ordered_json::array()));
    const auto& overrides = sources.countries.value("places", nlohmann::ordered_json::object());
    if (overrides.contains(place.id)) {
        const auto& own = overrides[place.id];
        if (own.contains("geographies")) {
            // The place's own geographies replace the country's list and do not extend it, so the
            // country's must be repeated here if they are still wanted.
            place.geographies = textList(own["geographies"]);
        }
        // The zone found through the country is the default, so an entry that names no zone leaves
        // it as it was.
        place.zone = own.value("zone", place.zone);
        if (own.contains("sells") && own["sells"].is_object()) {
            for (const auto& [rarity, goods] : own["sells"].items()) {
                place.ownGoods[rarity] = textList(goods);
            }
        }
    }
    // Tested only now because the place's own entry may have changed the zone.
    // LocationTableBuilder indexes the zones table by this name without a further check.
    if (!sources.zones.contains(place.zone)) {
        problems.push_back(
            {std::string(kCountriesFile), 0,
             "\"" + place.id + "\" cooks in the zone \"" + place.zone + "\", which zones.json does not describe",
             place.country});
        return false;
    }
    // A place without geographies would make Kitchen fall back to every recipe there is.
    if (place.geographies.empty()) {
        problems.push_back({std::string(kCountriesFile), 0, "\"" + place.id + "\" cooks no geography", place.country});
        return false;
    }
    return true;
}

void PlaceCatalogue::addCities(const WorldSources& sources, std::vector<WorldProblem>& problems) {
    for (const auto& [key, city] : sources.cities.items()) {
        // Named, not bound: a lambda cannot capture a structured binding in every compiler.
        const std::string& id = key;
        auto fail = [&](const std::string& reason) {
            problems.push_back({std::string(kCitiesFile), 0, fmt::format("the city \"{}\" {}", id, reason), id});
        };
        // The order counts: the entry must be an object before its keys are looked up, and the
        // keys must exist before their types are read. The value() and get<double>() calls below
        // rely on all of it.
        if (!city.is_object() || !city.contains("lat") || !city.contains("lon") || !city["lat"].is_number() ||
            !city["lon"].is_number()) {
            fail("needs \"lat\" and \"lon\" numbers");
            continue;
        }
        Place place;
        place.id = id;
        place.name = city.value("name", "");
        place.country = city.value("country", "");
        // A missing level reads as 0, which the range check below then reports.
        place.level = city.value("level", 0);
        place.isCity = true;
        place.locationType = city.value("type", "");
        place.column = columnOf(city["lon"].get<double>());
        place.row = rowOf(city["lat"].get<double>());
        place.unlocks = textList(city.value("unlocks", nlohmann::ordered_json::array()));
        place.boss = city.value("boss", "");
        place.sourceFile = std::string(kCitiesFile);
        place.sourceKey = id;
        if (place.name.empty()) {
            fail("has no name");
            continue;
        }
        if (place.level < 1 || place.level > kHighestLevel) {
            fail("needs a level from 1 to 6");
            continue;
        }
        if (place.locationType != "major" && place.locationType != "minor") {
            fail("must be of type \"major\" or \"minor\"");
            continue;
        }
        if (!sources.rivals.contains(place.boss)) {
            fail("is held by \"" + place.boss + "\", who is not among the rivals");
            continue;
        }
        if (_indexOf.contains(id)) {
            fail("is written twice");
            continue;
        }
        if (!dressFromCountry(place, sources, problems)) {
            continue;
        }
        // The size before push_back() is the position the new place will take, so the index must
        // be set first.
        _indexOf[id] = _places.size();
        _places.push_back(std::move(place));
    }
}

void PlaceCatalogue::addTowns(const WorldSources& sources, std::vector<WorldProblem>& problems) {
    for (TownRow& town : TownCsvReader::read(sources.townsCsv, problems)) {
        // The first holder of an id keeps it; a later town is reported with its line and skipped.
        if (_indexOf.contains(town.id)) {
            problems.push_back({std::string(TownCsvReader::kFile), town.line,
                                "the id \"" + town.id + "\" is already a city or an earlier town"});
            continue;
        }
        Place place;
        place.id = town.id;
        place.name = town.name;
        place.country = town.country;
        place.level = town.level;
        place.locationType = "town";
        // The nudge is added after rounding and so moves the town by whole cells: longitude 2.35
        // with a nudge of 1 lands on column 113.
        place.column = columnOf(town.longitude) + town.nudgeColumn;
        place.row = rowOf(town.latitude) + town.nudgeRow;
        place.sourceFile = std::string(TownCsvReader::kFile);
        place.sourceRow = town.line;
        if (!dressFromCountry(place, sources, problems)) {
            continue;
        }
        // The id has to be read before the move on the next line, which may leave place.id empty.
        _indexOf[place.id] = _places.size();
        _places.push_back(std::move(place));
    }
}

void PlaceCatalogue::checkCells(std::vector<WorldProblem>& problems) const {
    // Maps a cell, as column and row, to the first place found on it. The pointers stay good
    // because _places does not change during the check.
    std::map<std::pair<int, int>, const Place*> holder;
    for (const Place& place : _places) {
        if (place.column < 0 || place.column >= kMapColumns || place.row < 0 || place.row >= kMapRows) {
            problems.push_back({place.sourceFile, place.sourceRow,
                                "\"" + place.id + "\" falls outside the map, on cell (" + std::to_string(place.column) +
                                    ", " + std::to_string(place.row) + ")",
                                place.sourceKey});
            // A place off the map claims no cell, so it is not reported a second time for sharing
            // one.
            continue;
        }
        // emplace() leaves an existing entry alone, so a third place on a cell is also compared
        // with the first. As cities come first, a town that clashes with a city is the one told to
        // move.
        auto [it, fresh] = holder.emplace(std::make_pair(place.column, place.row), &place);
        if (!fresh) {
            problems.push_back({place.sourceFile, place.sourceRow,
                                "\"" + place.id + "\" shares the cell (" + std::to_string(place.column) + ", " +
                                    std::to_string(place.row) + ") with \"" + it->second->id + "\"; nudge it by a cell",
                                place.sourceKey});
        }
    }
}

void PlaceCatalogue::checkChain(std::vector<WorldProblem>& problems) const {
    // The walk below starts from this place and dereferences what find() returns, so it cannot go
    // on without it.
    if (find(std::string(kStartCity)) == nullptr) {
        problems.push_back({std::string(kCitiesFile), 0, "there is no city \"paris\" to start from"});
        return;
    }
    for (const Place& place : _places) {
        for (const std::string& next : place.unlocks) {
            const Place* target = find(next);
            // Tested first so that this id gets its own message, whether or not the catalogue
            // holds it.
            if (next == kDisabledLocation) {
                problems.push_back({place.sourceFile, place.sourceRow,
                                    "\"" + place.id + "\" opens \"istanbul\", which the game keeps out of play",
                                    place.sourceKey});
            } else if (target == nullptr || !target->isCity) {
                problems.push_back({place.sourceFile, place.sourceRow,
                                    "\"" + place.id + "\" opens \"" + next + "\", which is not a city",
                                    place.sourceKey});
            }
        }
    }
    // Walks the unlocks from the start city. An id joins the open list only when insert() sees it
    // for the first time, so the walk ends even if two cities open each other. Unknown ids are
    // kept out, which makes the dereference of place sound.
    std::set<std::string> reached = {std::string(kStartCity)};
    std::vector<std::string> open = {std::string(kStartCity)};
    while (!open.empty()) {
        const Place* place = find(open.back());
        open.pop_back();
        for (const std::string& next : place->unlocks) {
            if (find(next) != nullptr && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    for (const Place& place : _places) {
        // Towns are exempt, since no unlock needs to lead to them.
        if (place.isCity && !reached.contains(place.id)) {
            problems.push_back({place.sourceFile, place.sourceRow,
                                "no boss opens the city \"" + place.id + "\", so it can never be reached",
                                place.sourceKey});
        }
    }
}

} // namespace brazemire::bake::world
