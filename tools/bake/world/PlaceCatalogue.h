#pragma once

#include "world/Place.h"
#include "world/WorldProblem.h"
#include "world/WorldSources.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// Every city and town of the map, placed on its cell: cities first in the order of cities.json, then towns
/// in the order of towns.csv. Building it checks what the map and the unlocking chain rely on: unique ids,
/// one place per cell inside the map, known countries and zones, and a chain that opens every city from
/// Paris.
class PlaceCatalogue {
public:
    static constexpr int kMapColumns = 850;
    static constexpr int kMapRows = 420;
    static constexpr std::string_view kStartCity = "paris";
    /// Out of play in the game; the chain must never lead through it.
    static constexpr std::string_view kDisabledLocation = "istanbul";

    PlaceCatalogue(const WorldSources& sources, std::vector<WorldProblem>& problems);

    const std::vector<Place>& places() const { return _places; }
    const Place* find(const std::string& id) const;

    /// The map cell of a real position: column 100 + 5 x longitude, row 360 - 5 x latitude, to the nearest
    /// cell.
    static int columnOf(double longitude);
    static int rowOf(double latitude);

private:
    void addCities(const WorldSources& sources, std::vector<WorldProblem>& problems);
    void addTowns(const WorldSources& sources, std::vector<WorldProblem>& problems);
    bool dressFromCountry(Place& place, const WorldSources& sources, std::vector<WorldProblem>& problems);
    void checkCells(std::vector<WorldProblem>& problems) const;
    void checkChain(std::vector<WorldProblem>& problems) const;

    std::vector<Place> _places;
    std::map<std::string, std::size_t> _indexOf;
};

} // namespace brazemire::bake::world
