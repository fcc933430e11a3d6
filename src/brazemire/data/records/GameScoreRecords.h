#pragma once

#include <map>
#include <optional>
#include <string>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TableFiles;

/// The final-score table: the points each counted thing is worth.
class GameScoreRecords {
public:
    GameScoreRecords(const TableFiles& files, const engine::Json& offered);

    /// The multiplier of a score key, or none for a key the table lacks.
    std::optional<double> getMultiplierFor(const std::string& key) const;

private:
    std::map<std::string, double, std::less<>> _multiplierMap;
};

} // namespace brazemire
