/*
 * Makes the world map from its sources: terrain first, then valleys and roads, then checks, the
 * rovers' routes and finally the tile layers. The stages share the one terrain held in the result,
 * so their order in make() matters: checks and rovers must see the ground after valleys and roads
 * are done. Trouble with landmarks, edges or rovers is gathered as text and does not stop the
 * work, so a map comes back even when problems were found.
 */
#include "map/MapMaker.h"

#include "map/RoadPlanner.h"
#include "map/RouteFinder.h"
#include "map/TerrainBuilder.h"

#include <fmt/format.h>
#include <map>

namespace brazemire::bake::map {

namespace {

// The location from which reach is measured. The messages in checkReach spell the name out, so
// they have to change along with it.
constexpr const char* kStart = "paris";
// What a step costs a rover: roads are quickest, open land next, the sea slowest.
constexpr int kRoverRoad = 1;
// Costs are per cell: ten cells of open land come to 20, as much as twenty of road or five of sea.
constexpr int kRoverLand = 2;
constexpr int kRoverSea = 4;
// Cutting a valley through a range costs this much more a cell than going round it.
constexpr int kValleyPrice = 40;

// Finds only landmarks flagged as locations; the first match wins, and null means there is none.
// The pointer leads into the sources, so it lasts only as long as their landmark list is
// unchanged.
const Landmark* findLandmark(const MapSources& sources, const std::string& id) {
    for (const Landmark& landmark : sources.landmarks) {
        if (landmark.location && landmark.id == id) {
            return &landmark;
        }
    }
    return nullptr;
}

// A place walled in by a range gets a valley cut to it, the shortest way through the mountains.
void openValleys(const MapSources& sources, Terrain& terrain) {
    const Landmark* start = findLandmark(sources, kStart);
    if (start == nullptr || !onMap(start->cell)) {
        return;
    }
    RouteFinder walker([&](Cell cell) { return terrain.isWalkable(cell) ? 1 : -1; });
    // The digger may pass through anything, at a price: two blocked cells cost 80, so a way round
    // that adds fewer than 80 open cells is preferred.
    RouteFinder digger([&](Cell cell) { return terrain.isWalkable(cell) ? 1 : kValleyPrice; });
    std::vector<std::uint8_t> reached = walker.reachable(start->cell);
    for (const Landmark& landmark : sources.landmarks) {
        if (!onMap(landmark.cell) || reached[indexOf(landmark.cell)] != 0) {
            continue;
        }
        std::optional<std::vector<Cell>> valley = digger.route(landmark.cell, start->cell);
        if (!valley) {
            continue;
        }
        // The route starts at the walled-in place, so cells are cleared outwards until the first
        // one that can already be walked to from the start. Beyond that the mountains stay as they
        // are.
        for (Cell cell : *valley) {
            if (reached[indexOf(cell)] != 0) {
                break;
            }
            terrain.mountain[indexOf(cell)] = 0;
        }
        // Measured again after each valley, so that places behind the same range count as reached
        // and get no second cut.
        reached = walker.reachable(start->cell);
    }
}

void checkLandmarks(const MapSources& sources, const Terrain& terrain, std::vector<std::string>& problems) {
    std::map<Cell, std::string> taken;
    for (const Landmark& landmark : sources.landmarks) {
        if (!onMap(landmark.cell)) {
            problems.push_back(fmt::format("\"{}\" stands at ({}, {}), off the map of {} x {} cells", landmark.id,
                                           landmark.cell.col, landmark.cell.row, kColumns, kRows));
            continue;
        }
        if (landmark.location) {
            // The first location keeps the cell, so if three share one, the second and third are
            // both reported against the first.
            auto [at, fresh] = taken.emplace(landmark.cell, landmark.id);
            if (!fresh) {
                problems.push_back(fmt::format("\"{}\" shares the cell ({}, {}) with \"{}\"", landmark.id,
                                               landmark.cell.col, landmark.cell.row, at->second));
            }
        }
        if (landmark.onLand && terrain.isWater(landmark.cell)) {
            problems.push_back(fmt::format("\"{}\" at ({}, {}) lies in open water, a cell or more from any shore",
                                           landmark.id, landmark.cell.col, landmark.cell.row));
        }
    }
}

void checkReach(const MapSources& sources, const Terrain& terrain, std::vector<std::string>& problems) {
    const Landmark* start = findLandmark(sources, kStart);
    if (start == nullptr || !onMap(start->cell)) {
        problems.push_back("there is no location \"paris\" to start from");
        return;
    }
    RouteFinder walker([&](Cell cell) { return terrain.isWalkable(cell) ? 1 : -1; });
    std::vector<std::uint8_t> reached = walker.reachable(start->cell);
    for (const Landmark& landmark : sources.landmarks) {
        // Places off the map have been reported by checkLandmarks, and their index would fall
        // outside the grid.
        if (onMap(landmark.cell) && reached[indexOf(landmark.cell)] == 0) {
            problems.push_back(fmt::format("\"{}\" at ({}, {}) cannot be reached from Paris", landmark.id,
                                           landmark.cell.col, landmark.cell.row));
        }
    }
    for (int col = 0; col < kColumns; ++col) {
        for (int row : {0, kRows - 1}) {
            if (!terrain.isWalkable({col, row})) {
                problems.push_back(fmt::format("the edge cell ({}, {}) is blocked", col, row));
            }
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col : {0, kColumns - 1}) {
            if (!terrain.isWalkable({col, row})) {
                problems.push_back(fmt::format("the edge cell ({}, {}) is blocked", col, row));
            }
        }
    }
}

// A route of n cells gives n - 1 named steps; no route gives no leg.
std::optional<Leg> legOf(const Terrain& terrain, Cell from, Cell to) {
    std::optional<std::vector<Cell>> route = MapMaker::roverRoute(terrain, from, to);
    if (!route) {
        return std::nullopt;
    }
    Leg leg{from, to, {}};
    for (std::size_t i = 1; i < route->size(); ++i) {
        leg.steps.push_back(MapMaker::stepName((*route)[i - 1], (*route)[i]));
    }
    return leg;
}

void walkRovers(const MapSources& sources, MadeMap& made) {
    for (const Rover& rover : sources.rovers) {
        const Landmark* from = findLandmark(sources, rover.from);
        const Landmark* to = findLandmark(sources, rover.to);
        if (from == nullptr || to == nullptr) {
            made.problems.push_back(fmt::format("the rover \"{}\" travels between \"{}\" and \"{}\", which are not "
                                                "both locations",
                                                rover.id, rover.from, rover.to));
            continue;
        }
        if (from->cell == to->cell) {
            made.problems.push_back(fmt::format("the rover \"{}\" has both ends on one cell", rover.id));
            continue;
        }
        // The way back is searched for on its own rather than taken as the reverse of the way out.
        std::optional<Leg> out = legOf(made.terrain, from->cell, to->cell);
        std::optional<Leg> back = legOf(made.terrain, to->cell, from->cell);
        if (!out || !back) {
            made.problems.push_back(
                fmt::format("the rover \"{}\" finds no way between \"{}\" and \"{}\"", rover.id, rover.from, rover.to));
            continue;
        }
        // Legs go in as pairs, out and then back, and only when both exist. A skipped rover leaves
        // no gap, so positions here need not match those in the list of rovers.
        made.legs.push_back(std::move(*out));
        made.legs.push_back(std::move(*back));
    }
}

} // namespace

// Expects neighbouring cells. Rows grow downwards, so (5, 7) to (5, 6) is UP; LEFT is what remains
// when no other test holds.
std::string MapMaker::stepName(Cell from, Cell to) {
    if (to.row < from.row) {
        return "UP";
    }
    if (to.col > from.col) {
        return "RIGHT";
    }
    if (to.row > from.row) {
        return "DOWN";
    }
    return "LEFT";
}

std::optional<std::vector<Cell>> MapMaker::roverRoute(const Terrain& terrain, Cell from, Cell to) {
    RouteFinder finder([&](Cell cell) {
        std::size_t i = indexOf(cell);
        if (!terrain.isWalkable(cell)) {
            return -1;
        }
        // Road is tested before water, so a cell that is both costs 1 rather than 4.
        return terrain.road[i] != 0 ? kRoverRoad : terrain.water[i] != 0 ? kRoverSea : kRoverLand;
    });
    return finder.route(from, to);
}

MadeMap MapMaker::make(const MapSources& sources) {
    MadeMap made;
    made.terrain = TerrainBuilder(sources).build(made.raised);
    // Valleys come before roads, so that the planner works with the openings already cut.
    openValleys(sources, made.terrain);
    RoadPlanner(sources).lay(made.terrain);
    checkLandmarks(sources, made.terrain, made.problems);
    checkReach(sources, made.terrain, made.problems);
    walkRovers(sources, made);
    // Tiles are chosen last, once nothing here changes the terrain any more.
    made.layers = TileChooser::choose(made.terrain);
    return made;
}

} // namespace brazemire::bake::map
