/*
 * Builds a JudgeData for each row of the chosen judges table at construction and finds them by id
 * with a linear scan. The table is parsed only then; later lookups return the stored, shared
 * object.
 */
#include "brazemire/data/records/JudgeRecords.h"

#include "brazemire/data/records/JudgeData.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

JudgeRecords::JudgeRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [judgeID, row] : table["data"].members()) {
        _judgesArray.push_back(JudgeData::createFromJSON(JudgeID(judgeID), row));
    }
}

std::shared_ptr<JudgeData> JudgeRecords::fetchJudgeData(const JudgeID& judgeID) const {
    for (const auto& judge : _judgesArray) {
        // The id strings are compared as they are, and the first match in table order wins.
        if (judge->get_judgeID().judgeIDString == judgeID.judgeIDString) {
            return judge;
        }
    }
    return nullptr;
}

} // namespace brazemire
