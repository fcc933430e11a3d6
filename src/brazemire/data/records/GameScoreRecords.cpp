/*
 * Loads the score table into a map from score key to multiplier and answers lookups from it.
 */
#include "brazemire/data/records/GameScoreRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

GameScoreRecords::GameScoreRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table =
        TableVersion::choose(OfflineDatabaseReaderWriter::getData("game_scores", files), offered);
    for (const auto& [key, row] : table["data"].members()) {
        _multiplierMap[key] = RowReader::real(row["multiplier"]);
    }
}

// Returning none instead of 0 lets a caller tell a key the table lacks from one whose multiplier
// is 0.
std::optional<double> GameScoreRecords::getMultiplierFor(const std::string& key) const {
    const auto found = _multiplierMap.find(key);
    if (found == _multiplierMap.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace brazemire
