/*
 * Holds the tuning numbers in one map that each set-up empties and refills from a single source,
 * either the offered copy or the packaged table. The static lookup goes through the root component
 * and then reads that same map.
 */
#include "brazemire/config/GlobalConfig.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Entity.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void GlobalConfig::setup(const TableFiles& files, const engine::Json& offered, const DebugConfig* debug) {
    // Emptied first because the loop only adds or replaces keys: one that the new table lacks
    // would otherwise keep its old value.
    _globalConfigMap.clear();
    const engine::Json packaged = OfflineDatabaseReaderWriter::getData(kTableName, files);
    const bool keepPackaged = debug != nullptr && debug->isOn("useOfflineGlobalConfig");
    const engine::Json& chosen = TableVersion::isTable(offered) && !keepPackaged ? offered : packaged;
    for (auto& [key, value] : chosen["data"].members()) {
        _globalConfigMap[key] = std::move(value);
    }
}

engine::Json GlobalConfig::getConfigFor(std::string_view key) const {
    const auto found = _globalConfigMap.find(key);
    return found == _globalConfigMap.end() ? engine::Json() : found->second;
}

engine::Json GlobalConfig::getConfigFor(std::string_view key, engine::Entity* anyEntityOfTheRun) {
    if (anyEntityOfTheRun == nullptr) {
        gantrel::Debug::logError("Assets should never be null!");
        return {};
    }
    const auto config = engine::getRootComponent<GlobalConfig>(*anyEntityOfTheRun);
    // Only a missing entity is logged; a run without this component quietly reads as absent.
    return config ? config->getConfigFor(key) : engine::Json();
}

} // namespace brazemire
