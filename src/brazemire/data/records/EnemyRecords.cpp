/*
 * Builds one Chef per row of the enemy table while loading and hands out that same object on each
 * fetch, so a change made through one caller is seen by the others. The table's names are stored
 * separately, which lets getRecordName answer independently of the shared chefs.
 */
#include "brazemire/data/records/EnemyRecords.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/chef/Chef.h"

namespace brazemire {

EnemyRecords::EnemyRecords(const TableFiles& files, const engine::Json& offered, const GlobalConfig& config) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [enemyID, row] : table["data"].members()) {
        _enemyArray.push_back(createFromJSON(enemyID, row, config));
        // Taken while loading, before a caller can reach the chef and change its name.
        _recordNames[enemyID] = _enemyArray.back()->get_fullName();
    }
}

std::optional<std::string> EnemyRecords::getRecordName(const ChefID& enemyID) const {
    const auto found = _recordNames.find(enemyID.chefIDString);
    return found == _recordNames.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::shared_ptr<Chef> EnemyRecords::createFromJSON(const std::string& enemyID, const engine::Json& row,
                                                   const GlobalConfig& config) {
    Chef::Row chefRow;
    chefRow.chefID = enemyID;
    chefRow.fullName = RowReader::text(row["name"]).value_or("");
    chefRow.history = RowReader::text(row["description"]).value_or("");
    chefRow.title = RowReader::text(row["title"]);
    chefRow.baseSkill = kEnemyBaseStat;
    chefRow.baseCreativity = kEnemyBaseStat;
    chefRow.baseTenacity = kEnemyBaseStat;
    auto chef = std::make_shared<Chef>(std::move(chefRow), config);
    // When no type can be read from the row, the chef stays in the table but is not set as an
    // enemy.
    if (const auto type = EnumUtil::getEnumConstructorFromString<EnemyType>(RowReader::text(row["type"]))) {
        chef->setAsEnemy(*type);
    }
    return chef;
}

// Scans in table order and returns the shared chef itself, or null for an unknown id.
std::shared_ptr<Chef> EnemyRecords::fetchEnemyData(const ChefID& enemyID) const {
    for (const auto& enemy : _enemyArray) {
        if (enemy->get_chefID().chefIDString == enemyID.chefIDString) {
            return enemy;
        }
    }
    return nullptr;
}

} // namespace brazemire
