#include "brazemire/config/GlobalConfig.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"

#include <map>

namespace brazemire {

namespace {

// The tuning table of the run; each build of the tables replaces it whole.
std::map<std::string, engine::Json, std::less<>>& table() {
    static std::map<std::string, engine::Json, std::less<>> values;
    return values;
}

} // namespace

void GlobalConfig::setup(const TableFiles& files, const engine::Json& offered) {
    table().clear();
    const engine::Json packaged = OfflineDatabaseReaderWriter::getData(kTableName, files);
    const bool useOffered = TableVersion::isTable(offered) && !DebugConfig::isOn("useOfflineGlobalConfig");
    const engine::Json& chosen = useOffered ? offered : packaged;
    for (auto& [key, value] : chosen["data"].members()) {
        table()[key] = std::move(value);
    }
}

engine::Json GlobalConfig::getConfigFor(std::string_view key) {
    const auto found = table().find(key);
    return found == table().end() ? engine::Json() : found->second;
}

void GlobalConfig::reset() {
    table().clear();
}

} // namespace brazemire
