#pragma once

#include "world/WorldProblem.h"

#include <string>
#include <string_view>
#include <vector>

namespace brazemire::bake::world {

/// One line of towns.csv.
struct TownRow {
    std::string id;
    std::string name;
    std::string country;
    double latitude = 0;
    double longitude = 0;
    int level = 1;
    /// Cells the town is moved by when its real position falls on a cell that another place already holds.
    int nudgeColumn = 0;
    int nudgeRow = 0;
    int line = 0;
};

/// Reads towns.csv: a header line naming the columns id, name, country, latitude, longitude, level, nudge_col
/// and nudge_row, then one town per line. Fields may be double-quoted (a quote inside doubled).
class TownCsvReader {
public:
    static constexpr std::string_view kFile = "content/world/towns.csv";

    /// The towns in file order; each faulty line is left out and reported.
    static std::vector<TownRow> read(std::string_view text, std::vector<WorldProblem>& problems);

    /// Splits one CSV line into its fields.
    static std::vector<std::string> splitLine(std::string_view line);
};

} // namespace brazemire::bake::world
