/*
 * Loads the hide-out table into a list in table order and answers two kinds of lookup on it: by
 * the fight held there, or by a random draw. Both return shared pointers to the objects in the
 * list, not copies of them.
 */
#include "brazemire/data/records/VedozLocationRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Random.h"

namespace brazemire {

std::shared_ptr<VedozLocation> VedozLocation::createFromJSON(const std::string& id, const engine::Json& row) {
    // The row's key becomes the location's id, while the fight id comes from a column of its own;
    // missing texts become empty strings.
    return std::make_shared<VedozLocation>(id, RowReader::text(row["location_description"]).value_or(""),
                                           RowReader::text(row["location_short_description"]).value_or(""),
                                           RowReader::integer(row["mapX"]), RowReader::integer(row["mapY"]),
                                           RowReader::text(row["vedozfight_id"]).value_or(""));
}

VedozLocationRecords::VedozLocationRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [id, row] : table["data"].members()) {
        _vedozLocationsArray.push_back(VedozLocation::createFromJSON(id, row));
    }
}

std::shared_ptr<VedozLocation> VedozLocationRecords::fetchLocationByID(const std::string& vedozFightID) const {
    for (const auto& location : _vedozLocationsArray) {
        // The scan stops at the first match, so if two locations name the same fight, the earlier
        // one in the table is returned.
        if (location->getVedozFightID() == vedozFightID) {
            return location;
        }
    }
    return nullptr;
}

std::shared_ptr<VedozLocation> VedozLocationRecords::fetchLocationAtRandom(engine::Random& random) const {
    // An empty list has no valid index, so the draw is skipped and the random generator is left
    // untouched.
    if (_vedozLocationsArray.empty()) {
        return nullptr;
    }
    return _vedozLocationsArray[static_cast<std::size_t>(random.below(static_cast<int>(_vedozLocationsArray.size())))];
}

} // namespace brazemire
