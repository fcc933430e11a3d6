/*
 * Builds the training offers from whichever table TableVersion::choose returns, given the stored
 * one and the offered one, turning each element of its "data" array into a TrainingData.
 */
#include "brazemire/data/records/TrainingRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/data/records/TrainingData.h"

namespace brazemire {

TrainingRecords::TrainingRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& row : table["data"].elements()) {
        // A row without a readable id stays in the list under an empty id.
        _trainingArray.push_back(TrainingData::createFromJSON(RowReader::text(row["training_ID"]).value_or(""), row));
    }
}

} // namespace brazemire
