/*
 * Reads the tile-cost table one named part at a time. Nothing is kept between calls: each one goes
 * back to the reader, so a caller that needs a part often should hold on to the result.
 */
#include "brazemire/data/records/TileCostFetcher.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"

namespace brazemire {

int TileCostFetcher::fetchDefaultCost(const TableFiles& files) {
    return RowReader::integer(OfflineDatabaseReaderWriter::getData(kTableName, files, "default_cost"));
}

engine::Json TileCostFetcher::fetchTileCostArray(const TableFiles& files) {
    return OfflineDatabaseReaderWriter::getData(kTableName, files, "cost_tables");
}

engine::Json TileCostFetcher::fetchNonWalkableArray(const TableFiles& files) {
    return OfflineDatabaseReaderWriter::getData(kTableName, files, "non_walkable_tiles");
}

} // namespace brazemire
