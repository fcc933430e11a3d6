#include "brazemire/config/DebugConfig.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "gantrel/debug/Debug.h"

#include <map>
#include <optional>

namespace brazemire {

std::vector<std::string> DebugConfig::BATTLE_TAGS_OVERRIDE;

namespace {

// The switches of the run, read once; none until set-up.
std::optional<std::map<std::string, engine::Json, std::less<>>>& table() {
    static std::optional<std::map<std::string, engine::Json, std::less<>>> values;
    return values;
}

// Switches a developer set for the run; they win over the file.
std::map<std::string, engine::Json, std::less<>>& overrides() {
    static std::map<std::string, engine::Json, std::less<>> values;
    return values;
}

} // namespace

void DebugConfig::setup(const TableFiles& files) {
    if (table()) {
        gantrel::Debug::logWarning("Cannot setup anymore. _debugConfigMap already set up!");
        return;
    }
    auto& values = table().emplace();
    for (auto& [key, value] : OfflineDatabaseReaderWriter::getData(kFileName, files).members()) {
        values[key] = std::move(value);
    }
}

engine::Json DebugConfig::getConfigFor(std::string_view key, const TableFiles* files) {
    if (const auto overridden = overrides().find(key); overridden != overrides().end()) {
        return overridden->second;
    }
    if (const auto& values = table()) {
        const auto found = values->find(key);
        return found == values->end() ? engine::Json() : found->second;
    }
    gantrel::Debug::logWarning("Was not able to get " + std::string(key) +
                               " from _debugConfigMap. Getting directly from file.");
    if (files == nullptr) {
        return {};
    }
    return OfflineDatabaseReaderWriter::getData(kFileName, *files, std::string(key));
}

std::vector<std::string> DebugConfig::getTextList(std::string_view key) {
    return RowReader::textArray(getConfigFor(key));
}

void DebugConfig::reset() {
    table().reset();
    overrides().clear();
    BATTLE_TAGS_OVERRIDE.clear();
}

void DebugConfig::setOverrides(std::map<std::string, engine::Json, std::less<>> values) {
    overrides() = std::move(values);
}

} // namespace brazemire
