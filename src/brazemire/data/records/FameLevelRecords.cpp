/*
 * Reads the fame-level table into a map keyed by the level as a number, skipping rows whose key is
 * not a whole number, and hands out shared read-only rows.
 */
#include "brazemire/data/records/FameLevelRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"

#include <charconv>

namespace brazemire {

namespace {

constexpr const char* kTableName = "fame_levels";

// The whole key has to be consumed: "12" gives 12, while "12a", an empty key and a number too
// large for int give none.
std::optional<int> levelNumber(const std::string& key) {
    int level = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    if (error != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return level;
}

} // namespace

FameLevelRecords::FameLevelRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [key, row] : table["data"].members()) {
        if (const auto level = levelNumber(key)) {
            // Keys "7" and "07" both mean level 7, and the later row replaces the earlier.
            _fameLevelMap[*level] = std::make_shared<const FameLevel>(FameLevel::createFromJSON(key, row));
        }
    }
}

std::shared_ptr<const FameLevel> FameLevelRecords::getFameLevelByID(int level) const {
    const auto found = _fameLevelMap.find(level);
    return found == _fameLevelMap.end() ? nullptr : found->second;
}

} // namespace brazemire
