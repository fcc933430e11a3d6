/*
 * Answers debug switches from three layers: overrides first, then the table built at set-up, then
 * the file itself while no table exists. The static lookups find the run's component on the root
 * through any entity and pass on to the member lookups.
 */
#include "brazemire/config/DebugConfig.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableFiles.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void DebugConfig::setup(const TableFiles& files) {
    if (_debugConfigMap) {
        gantrel::Debug::logWarning("Cannot setup anymore. _debugConfigMap already set up!");
        return;
    }
    // The map exists from here on, even if the file turns out to have no entries, so an empty
    // table still counts as set up.
    auto& values = _debugConfigMap.emplace();
    for (auto& [key, value] : OfflineDatabaseReaderWriter::getData(kFileName, files).members()) {
        values[key] = std::move(value);
    }
}

engine::Json DebugConfig::getConfigFor(std::string_view key, const TableFiles* files) const {
    // An override wins even when its value is null, and it is found before the set-up test, so it
    // works at any time.
    if (const auto overridden = _overrides.find(key); overridden != _overrides.end()) {
        return overridden->second;
    }
    if (_debugConfigMap) {
        // Once the table is built, a key missing from it reads as absent and the file is not asked
        // again.
        const auto found = _debugConfigMap->find(key);
        return found == _debugConfigMap->end() ? engine::Json() : found->second;
    }
    gantrel::Debug::logWarning("Was not able to get " + std::string(key) +
                               " from _debugConfigMap. Getting directly from file.");
    if (files == nullptr) {
        return {};
    }
    return OfflineDatabaseReaderWriter::getData(kFileName, *files, std::string(key));
}

std::vector<std::string> DebugConfig::getTextList(std::string_view key) const {
    return RowReader::textArray(getConfigFor(key));
}

engine::Json DebugConfig::getConfigFor(std::string_view key, engine::Entity* anyEntityOfTheRun) {
    if (anyEntityOfTheRun == nullptr) {
        return {};
    }
    const auto config = engine::getRootComponent<DebugConfig>(*anyEntityOfTheRun);
    if (!config) {
        return {};
    }
    // The file reader is built on the loader just for this one call. Without a loader, only
    // overrides and the built table can answer.
    if (const auto assets = engine::getRootComponent<engine::AssetLoader>(*anyEntityOfTheRun)) {
        const PackTableFiles files(*assets);
        return config->getConfigFor(key, &files);
    }
    return config->getConfigFor(key);
}

std::vector<std::string> DebugConfig::getTextList(std::string_view key, engine::Entity* anyEntityOfTheRun) {
    return RowReader::textArray(getConfigFor(key, anyEntityOfTheRun));
}

void DebugConfig::setOverrides(std::map<std::string, engine::Json, std::less<>> overrides) {
    _overrides = std::move(overrides);
}

} // namespace brazemire
