/*
 * Keeps the location rows in table order and counts towns and cities while loading them. The rows
 * stay as JSON, for callers to interpret.
 */
#include "brazemire/data/records/LocationRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Utf8.h"

namespace brazemire {

namespace {

// The type is upper-cased first, so "rare_town" counts as a town. Any other type, or none, makes
// the row a city.
bool isTown(const engine::Json& row) {
    const std::string type = engine::utf8::upper(RowReader::text(row["locationType"]).value_or(""));
    return type == "TOWN" || type == "RARE_TOWN";
}

} // namespace

LocationRecords::LocationRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [locationID, row] : table["data"].members()) {
        // Skipped before counting, so the two counts always add up to the number of stored rows.
        if (locationID.empty()) {
            continue;
        }
        (isTown(row) ? _townCount : _cityCount) += 1;
        _locationsArray.push_back({locationID, row});
    }
}

engine::Json LocationRecords::fetchLocationRow(const std::string& locationID) const {
    for (const auto& location : _locationsArray) {
        if (location.locationID == locationID) {
            return location.row;
        }
    }
    return {};
}

} // namespace brazemire
