#include "map/RoadPlanner.h"

#include "map/RouteFinder.h"
#include "map/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace brazemire::bake::map {

namespace {

// What a step costs the road builder: old roads are cheapest, open ground next, then forest and hills; a
// river is bridged only where it must be.
constexpr int kRoadPrice = 1;
constexpr int kGroundPrice = 3;
constexpr int kRoughPrice = 5;
constexpr int kBridgePrice = 8;
// A road that winds more than this many times the straight distance is not worth building.
constexpr double kLongestDetour = 3.0;
constexpr int kLieOfTheLand = 53;
constexpr int kUnevenness = 4;
// Every this many cells away from the straight line add one to a step's price.
constexpr double kStrayCells = 2.0;

int priceOf(const Terrain& terrain, Cell cell) {
    std::size_t i = indexOf(cell);
    if (terrain.water[i] != 0 || terrain.mountain[i] != 0) {
        return -1;
    }
    if (terrain.road[i] != 0) {
        return kRoadPrice;
    }
    if (terrain.river[i] != 0) {
        return kBridgePrice;
    }
    if (terrain.forest[i] != Forest::none || terrain.ground[i] == Ground::highland) {
        return kRoughPrice;
    }
    // Uneven ground makes roads wind a little, as real ones do, rather than run in long straight lines.
    return kGroundPrice + static_cast<int>(TerrainBuilder::noise(cell, kLieOfTheLand) * kUnevenness);
}

double offLine(Cell cell, Cell from, Cell to) {
    double dx = to.col - from.col, dy = to.row - from.row;
    double length = std::hypot(dx, dy);
    if (length == 0) {
        return 0;
    }
    return std::abs((cell.col - from.col) * dy - (cell.row - from.row) * dx) / length;
}

} // namespace

void RoadPlanner::lay(Terrain& terrain) const {
    std::vector<const Landmark*> cities;
    for (const Landmark& landmark : _sources.landmarks) {
        if (landmark.city) {
            cities.push_back(&landmark);
        }
    }
    std::set<std::tuple<double, std::string, std::string>> pairs;
    for (const Landmark* city : cities) {
        std::vector<std::pair<double, const Landmark*>> near;
        for (const Landmark* other : cities) {
            double distance = std::hypot(city->cell.col - other->cell.col, city->cell.row - other->cell.row);
            if (other != city && distance <= _sources.roadReach) {
                near.emplace_back(distance, other);
            }
        }
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second->id) < std::tie(b.first, b.second->id);
        });
        for (std::size_t n = 0; n < near.size() && static_cast<int>(n) < _sources.roadNeighbours; ++n) {
            const std::string& a = std::min(city->id, near[n].second->id);
            const std::string& b = std::max(city->id, near[n].second->id);
            pairs.emplace(near[n].first, a, b);
        }
    }
    auto cellOf = [&](const std::string& id) {
        for (const Landmark* city : cities) {
            if (city->id == id) {
                return city->cell;
            }
        }
        return Cell{};
    };
    for (const auto& [distance, a, b] : pairs) {
        Cell from = cellOf(a), to = cellOf(b);
        // Straying from the straight line costs a little, so that roads keep their heading in small steps
        // instead of running in long straight stretches with one turn.
        RouteFinder finder([&](Cell cell) {
            int price = priceOf(terrain, cell);
            return price < 0 ? price : price + static_cast<int>(offLine(cell, from, to) / kStrayCells);
        });
        std::optional<std::vector<Cell>> route = finder.route(from, to);
        if (!route) {
            continue;
        }
        double straight = std::abs(from.col - to.col) + std::abs(from.row - to.row);
        if (static_cast<double>(route->size()) > kLongestDetour * straight + 2) {
            continue;
        }
        for (Cell cell : *route) {
            terrain.road[indexOf(cell)] = 1;
            terrain.forest[indexOf(cell)] = Forest::none;
        }
    }
}

} // namespace brazemire::bake::map
