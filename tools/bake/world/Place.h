#pragma once

#include <map>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// A city or town of the map with everything its rows are made from: where it is, what it cooks and, for a
/// city, its place in the boss chain.
struct Place {
    std::string id;
    std::string name;
    std::string country;
    std::string region;
    std::string zone;
    /// The recipe geographies its kitchens cook, most typical first.
    std::vector<std::string> geographies;
    int level = 1;
    bool isCity = false;
    /// "major" or "minor" for a city, "town" for a town.
    std::string locationType;
    int column = 0;
    int row = 0;
    /// Cities that beating this city's boss opens; empty for towns.
    std::vector<std::string> unlocks;
    /// Goods the place is famous for, by rarity ("rare": ["roquefort"]); its market always sells them.
    std::map<std::string, std::vector<std::string>> ownGoods;
    /// The rival who holds a city; empty for towns.
    std::string boss;
    /// Where the place was written, for problems found later.
    std::string sourceFile;
    int sourceRow = 0;
    /// The key of its entry in a JSON source; empty for a row of a CSV file.
    std::string sourceKey;
};

} // namespace brazemire::bake::world
