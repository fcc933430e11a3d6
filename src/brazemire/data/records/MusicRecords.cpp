/*
 * Loads a pool of track titles for each key of the music table and hands out pointers to the
 * stored pools. The map is filled only during construction, so those pointers stay valid as long
 * as the MusicRecords object does.
 */
#include "brazemire/data/records/MusicRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

MusicRecords::MusicRecords(const TableFiles& files, const engine::Json& offered) {
    populateMusicArray(files, offered);
}

void MusicRecords::populateMusicArray(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [key, row] : table["data"].members()) {
        _musicMap[key] = RowReader::list(row["pool"]);
    }
}

const MusicRecords::Pool* MusicRecords::getMusicPoolForCountry(const std::string& countryID) const {
    const auto found = _musicMap.find(countryID);
    // A row whose pool is null is treated like a missing row, so a non-null result always holds a
    // list, though it may be empty.
    if (found == _musicMap.end() || !found->second) {
        return nullptr;
    }
    return &found->second;
}

} // namespace brazemire
