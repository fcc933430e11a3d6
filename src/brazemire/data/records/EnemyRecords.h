#pragma once

#include "brazemire/data/ids/ChefID.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class Chef;
class GlobalConfig;
class TableFiles;

/// The villain's people and the generic opponents, one chef each for the whole run: an enemy that learns a
/// competition's dishes keeps them for later battles.
class EnemyRecords {
public:
    static constexpr const char* kTableName = "enemies";
    /// Every enemy cooks with these stats.
    static constexpr int kEnemyBaseStat = 8;

    /// Enemies take their recipe slots from the run's tuning table.
    EnemyRecords(const TableFiles& files, const engine::Json& offered, const GlobalConfig& config);

    std::shared_ptr<Chef> fetchEnemyData(const ChefID& enemyID) const;
    bool doesEnemyExist(const ChefID& enemyID) const { return fetchEnemyData(enemyID) != nullptr; }
    const std::vector<std::shared_ptr<Chef>>& getEnemyArray() const { return _enemyArray; }
    /// The name the table gives an enemy, which a battle's pick of names does not change; none for an unknown id.
    std::optional<std::string> getRecordName(const ChefID& enemyID) const;

    static std::shared_ptr<Chef> createFromJSON(const std::string& enemyID, const engine::Json& row,
                                                const GlobalConfig& config);

private:
    std::vector<std::shared_ptr<Chef>> _enemyArray;
    std::map<std::string, std::string> _recordNames;
};

} // namespace brazemire
