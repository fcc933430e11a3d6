/*
 * Gathers the JSON tables and the outside geography into one MapSources, collecting faults from
 * the whole set of files instead of stopping at the first. The read at the end passes the same
 * sources and problem list through one helper per table; each helper appends the rows it accepts
 * and reports those it turns down. Locations, hide-outs and standing characters all end up in the
 * one landmark list, in that order, told apart only by their flags. A single new problem is enough
 * for the caller to get nothing back.
 */
#include "map/MapSourceReader.h"

#include "bake/JsonSource.h"
#include "map/TopoJsonReader.h"

#include <nlohmann/json.hpp>

namespace brazemire::bake::map {

namespace {

using Json = nlohmann::ordered_json;

// The member `key` of an object, or an empty value of the kind asked for when there is none.
const Json& member(const Json& json, const char* key, const Json& fallback) {
    // The result is a reference, either into the object or to the fallback itself, so the fallback
    // has to outlive the caller's use of it. A value that is no object has no members to find and
    // gives the fallback too.
    auto found = json.find(key);
    return found == json.end() ? fallback : *found;
}
// These have static storage because member() returns references to them and the loops below keep
// using those. The empty list and object make a loop run zero times; the null value is turned down
// by integerOf and by the string checks.
const Json kNoList = Json::array();
const Json kNoObject = Json::object();
const Json kNothing;

// Longitude comes first: [2.5, 48] becomes lon 2.5 and lat 48. Swapped numbers still pass, since
// only the shape and the number type are checked.
std::optional<GeoPoint> pointOf(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return GeoPoint{value[0].get<double>(), value[1].get<double>()};
}

// Numbers in the tables may be written as text ("112").
std::optional<int> integerOf(const Json& value) {
    // The cast drops any fraction towards zero, so 112.9 gives 112.
    if (value.is_number()) {
        return static_cast<int>(value.get<double>());
    }
    if (value.is_string()) {
        try {
            // Text that does not start with a number, or holds one too big for an int, makes stoi
            // throw; it then counts the same as a missing member.
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void readMountains(const std::filesystem::path& file, const Json& json, MapSources& sources, Diagnostics& problems) {
    int row = 0;
    for (const Json& range : member(json, "ranges", kNoList)) {
        // Rows count from 1 and include the ranges turned down, so a message points at the range's
        // place in the file.
        ++row;
        MountainRange mountain;
        mountain.name = range.value("name", "");
        // The fallback of 0 overrides the struct's own default of 2, so a range without a width
        // fails the check below.
        mountain.width = range.value("width", 0.0);
        for (const Json& point : member(range, "line", kNoList)) {
            std::optional<GeoPoint> at = pointOf(point);
            if (!at) {
                problems.push_back(
                    {file.string(), row, "\"" + mountain.name + "\" has a line point that is not [lon, lat]"});
                // Reading goes on so that further faults in this range are found as well. The
                // shortened line never reaches the map, because the problem just added makes the
                // whole read fail.
                continue;
            }
            mountain.line.push_back(*at);
        }
        for (const Json& point : member(range, "passes", kNoList)) {
            std::optional<GeoPoint> at = pointOf(point);
            if (!at) {
                problems.push_back({file.string(), row, "\"" + mountain.name + "\" has a pass that is not [lon, lat]"});
                continue;
            }
            mountain.passes.push_back(*at);
        }
        // TerrainBuilder measures distance to the segments between points, so a line of one point
        // would give it nothing to draw.
        if (mountain.name.empty() || mountain.line.size() < 2 || mountain.width <= 0) {
            problems.push_back(
                {file.string(), row, "a range needs a name, a width above 0 and a line of two points or more"});
            continue;
        }
        sources.mountains.push_back(std::move(mountain));
    }
}

// Sets the problem only when it returns nothing, so callers look at the text only then.
std::optional<ClimateRegion> regionOf(const Json& json, std::string& problem) {
    static const std::map<std::string, Ground> grounds = {
        {"grass", Ground::grass},   {"steppe", Ground::steppe},     {"desert", Ground::desert},
        {"tundra", Ground::tundra}, {"tropical", Ground::tropical}, {"highland", Ground::highland}};
    static const std::map<std::string, Forest> forests = {
        {"none", Forest::none}, {"oak", Forest::oak}, {"pine", Forest::pine}, {"coconut", Forest::coconut}};
    ClimateRegion region;
    region.name = json.value("name", "");
    // A side left out takes the widest limit: a region with only a south of 60 covers latitudes 60
    // to 90 at longitudes -180 to 540.
    region.west = json.value("west", -180.0);
    region.east = json.value("east", 540.0);
    region.south = json.value("south", -90.0);
    region.north = json.value("north", 90.0);
    region.density = json.value("density", 0.0);
    auto ground = grounds.find(json.value("ground", ""));
    // The forest may be left out and then means none; a name that is not in the table is a fault.
    auto forest = forests.find(json.value("forest", "none"));
    if (ground == grounds.end()) {
        problem = "\"" + region.name + "\" names no known ground (grass, steppe, desert, tundra, tropical, highland)";
        return std::nullopt;
    }
    if (forest == forests.end()) {
        problem = "\"" + region.name + "\" names no known forest (none, oak, pine, coconut)";
        return std::nullopt;
    }
    // Density is compared with noise that runs from 0 to 0.999, so 0 plants no cell and 1 plants
    // each cell that is free for trees.
    if (region.density < 0 || region.density > 1) {
        problem = "\"" + region.name + "\" has a density outside 0 to 1";
        return std::nullopt;
    }
    region.ground = ground->second;
    region.forest = forest->second;
    return region;
}

void readClimate(const std::filesystem::path& file, const Json& json, MapSources& sources, Diagnostics& problems) {
    int row = 0;
    std::string problem;
    for (const Json& entry : member(json, "regions", kNoList)) {
        ++row;
        std::optional<ClimateRegion> region = regionOf(entry, problem);
        if (!region) {
            problems.push_back({file.string(), row, problem});
            continue;
        }
        // File order is kept, and it matters: the builder takes the first region that holds a
        // point, so a small region must stand before a larger one around it.
        sources.climate.push_back(*region);
    }
    // This region is used only where no other holds the point, so its box is checked by nobody and
    // only its ground, forest and density count.
    std::optional<ClimateRegion> elsewhere = regionOf(member(json, "elsewhere", kNoObject), problem);
    if (!elsewhere) {
        // Row 0 stands for a fault that belongs to no numbered row.
        problems.push_back({file.string(), 0, "\"elsewhere\": " + problem});
    } else {
        sources.fallbackClimate = *elsewhere;
    }
}

void readLocations(const std::filesystem::path& file, const Json& json, MapSources& sources, Diagnostics& problems) {
    int row = 0;
    for (const auto& [id, location] : member(json, "data", kNoObject).items()) {
        ++row;
        if (id.empty()) {
            continue;
        }
        std::optional<int> x = integerOf(member(location, "mapX", kNothing));
        std::optional<int> y = integerOf(member(location, "mapY", kNothing));
        if (!x || !y) {
            problems.push_back({file.string(), row, "\"" + id + "\" has no whole mapX and mapY"});
            continue;
        }
        std::string type = location.value("locationType", "");
        // Only these two types, written wholly in small or wholly in capital letters, make a city,
        // and only cities are joined by RoadPlanner.
        bool city = type == "major" || type == "minor" || type == "MAJOR" || type == "MINOR";
        // The three flags are city, onLand and location, in that order.
        sources.landmarks.push_back({id, {*x, *y}, city, true, true});
    }
}

void readHideouts(const std::filesystem::path& file, const Json& json, MapSources& sources, Diagnostics& problems) {
    int row = 0;
    for (const auto& [id, hideout] : member(json, "data", kNoObject).items()) {
        ++row;
        std::optional<int> x = integerOf(member(hideout, "mapX", kNothing));
        std::optional<int> y = integerOf(member(hideout, "mapY", kNothing));
        if (!x || !y) {
            problems.push_back({file.string(), row, "\"" + id + "\" has no whole mapX and mapY"});
            continue;
        }
        // With onLand false, a hide-out whose cell is water stays in the water. It is still a
        // landmark, so mountains and forests keep off its cell.
        sources.landmarks.push_back({id, {*x, *y}, false, false, false});
    }
}

void readCharacters(const std::filesystem::path& file, const Json& json, MapSources& sources, Diagnostics& problems) {
    int row = 0;
    for (const auto& [id, character] : member(json, "data", kNoObject).items()) {
        ++row;
        // Rovers go to their own list and add no landmark, since their ends are ids of places and
        // not cells.
        if (character.value("move_type", "") == "rove") {
            const Json& from = member(character, "start_loc", kNothing);
            const Json& to = member(character, "end_loc", kNothing);
            if (!from.is_string() || !to.is_string()) {
                problems.push_back({file.string(), row, "the rover \"" + id + "\" needs a start_loc and an end_loc"});
                continue;
            }
            sources.rovers.push_back({id, from.get<std::string>(), to.get<std::string>()});
            continue;
        }
        std::optional<int> x = integerOf(member(character, "start_x", kNothing));
        std::optional<int> y = integerOf(member(character, "start_y", kNothing));
        // Unlike locations and hide-outs, a character without both coordinates is left off the map
        // and no problem is reported.
        if (x && y) {
            sources.landmarks.push_back({id, {*x, *y}, false, true, false});
        }
    }
}

} // namespace

std::optional<MapSources> MapSourceReader::read(const MapSourceFiles& files, Diagnostics& problems) {
    MapSources sources;
    // The caller's list may already hold faults from elsewhere, so success is judged by growth: a
    // list that enters with 2 entries and leaves with 2 is a success.
    std::size_t before = problems.size();
    // A file that yields no JSON skips only its own step, so the faults of the later files still
    // show up in the same run.
    if (std::optional<Json> json = JsonSource::read(files.mountains, problems)) {
        readMountains(files.mountains, *json, sources, problems);
    }
    if (std::optional<Json> json = JsonSource::read(files.climate, problems)) {
        readClimate(files.climate, *json, sources, problems);
    }
    if (std::optional<Json> json = JsonSource::read(files.roads, problems)) {
        // A missing key keeps the defaults of MapSources, 3 neighbours and a reach of 60 cells.
        sources.roadNeighbours = json->value("neighbours", sources.roadNeighbours);
        sources.roadReach = json->value("reach", sources.roadReach);
    }
    if (std::optional<Json> json = JsonSource::read(files.locations, problems)) {
        readLocations(files.locations, *json, sources, problems);
    }
    if (std::optional<Json> json = JsonSource::read(files.hideouts, problems)) {
        readHideouts(files.hideouts, *json, sources, problems);
    }
    if (std::optional<Json> json = JsonSource::read(files.characters, problems)) {
        readCharacters(files.characters, *json, sources, problems);
    }
    std::optional<std::string> geography = JsonSource::readBytes(files.geography);
    if (!geography) {
        problems.push_back({files.geography.string(), 0,
                            "cannot be read; the map's geography comes from the package that tools/setup/install-deps "
                            "installs"});
    } else {
        std::string problem;
        sources.shapes = TopoJsonReader::read(*geography, problem);
        // The problem text is the sign of failure here; the shapes assigned above are then dropped
        // together with the rest of the sources.
        if (!problem.empty()) {
            problems.push_back({files.geography.string(), 0, problem});
        }
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return sources;
}

} // namespace brazemire::bake::map
