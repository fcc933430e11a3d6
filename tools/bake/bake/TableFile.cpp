/*
 * Checks JSON sources for form. The check function reads the bytes and parses them; for a file
 * that does not parse, or is no table, the parser's own problems are the result. A parsed table
 * goes on to checkForm, which looks only at the top level. The raw text travels beside the parsed
 * value so that a line can be found for a stray key.
 */
#include "bake/TableFile.h"

#include "bake/JsonSource.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace brazemire::bake::TableFile {

namespace {

constexpr std::array<std::string_view, 3> kTablePacks = {"a_jsons", "a_jsons_persist", "bootstrap"};
// Tables the game reads as one flat object, without the version wrapper.
constexpr std::array<std::string_view, 2> kFlatTables = {"tile_costs.json", "debug_config.json"};

Diagnostics checkForm(const std::filesystem::path& file, const std::string& text, const nlohmann::ordered_json& json) {
    std::string name = file.filename().string();
    if (!json.is_object()) {
        return {{file.string(), 1, "must hold a JSON object"}};
    }
    if (std::find(kFlatTables.begin(), kFlatTables.end(), name) != kFlatTables.end()) {
        return {};
    }
    // From here problems add up instead of ending the check: {"version": 1, "rows": []} gives
    // three, for the version that is no text, the missing data and the stray key.
    Diagnostics problems;
    if (!json.contains("version") || !json["version"].is_string()) {
        problems.push_back({file.string(), 1, "needs a \"version\" text such as \"1_0_0\""});
    }
    if (!json.contains("data") || !(json["data"].is_object() || json["data"].is_array())) {
        problems.push_back({file.string(), 1, "needs \"data\", an object or a list of rows"});
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "version" && key != "data") {
            // A key that the file spells with escapes is not found in its parsed spelling, so the
            // offset falls back to 0.
            std::size_t at = text.find("\"" + key + "\"");
            problems.push_back({file.string(), JsonSource::lineAt(text, at == std::string::npos ? 0 : at),
                                "has the key \"" + key + "\" beside \"version\" and \"data\""});
        }
    }
    return problems;
}

} // namespace

bool isTablePack(std::string_view pack) {
    return std::find(kTablePacks.begin(), kTablePacks.end(), pack) != kTablePacks.end();
}

Diagnostics check(const std::filesystem::path& file, bool table) {
    std::optional<std::string> text = JsonSource::readBytes(file);
    if (!text) {
        return {{file.string(), 0, "cannot be read"}};
    }
    Diagnostics problems;
    std::optional<nlohmann::ordered_json> json = JsonSource::parse(file, *text, problems);
    if (!json || !table) {
        return problems;
    }
    return checkForm(file, *text, *json);
}

} // namespace brazemire::bake::TableFile
