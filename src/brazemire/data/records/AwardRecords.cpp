/*
 * Keeps the raw rows of the chosen awards table and turns them into award objects only when asked.
 */
#include "brazemire/data/records/AwardRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/award/Award.h"

namespace brazemire {

AwardRecords::AwardRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    _awardsMap = table["data"].members();
}

// Walks the rows in table order, so the first of two equal ids would win; an unknown id gives
// null.
std::shared_ptr<Award> AwardRecords::getAwardByID(const std::string& awardID) const {
    for (const auto& [id, row] : _awardsMap) {
        if (id == awardID) {
            return Award::createFromJSON(id, row);
        }
    }
    return nullptr;
}

// Builds one new award per row, in table order.
std::vector<std::shared_ptr<Award>> AwardRecords::getAllAwards() const {
    std::vector<std::shared_ptr<Award>> awards;
    for (const auto& [id, row] : _awardsMap) {
        awards.push_back(Award::createFromJSON(id, row));
    }
    return awards;
}

} // namespace brazemire
