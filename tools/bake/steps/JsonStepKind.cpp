#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

// Packs whose top-level JSON files are game-data tables.
constexpr std::array<std::string_view, 3> kTablePacks = {"a_jsons", "a_jsons_persist", "bootstrap"};
// Tables the game reads as one flat object, without the version wrapper.
constexpr std::array<std::string_view, 2> kFlatTables = {"tile_costs.json", "debug_config.json"};

bool isTable(const PackSource& source) {
    bool tablePack = std::find(kTablePacks.begin(), kTablePacks.end(), source.pack) != kTablePacks.end();
    return tablePack && source.name.find('/') == std::string::npos;
}

bool isFlat(const PackSource& source) {
    return std::find(kFlatTables.begin(), kFlatTables.end(), source.name) != kFlatTables.end();
}

// The form every versioned table shares: {"version": "1_0_0", "data": rows}.
Diagnostics checkTableForm(const PackSource& source, const std::string& text, const nlohmann::ordered_json& json) {
    std::string file = source.path.string();
    if (!json.is_object()) {
        return {{file, 1, "must hold a JSON object"}};
    }
    if (isFlat(source)) {
        return {};
    }
    Diagnostics problems;
    const auto* version = json.contains("version") ? &json["version"] : nullptr;
    if (version == nullptr || !version->is_string()) {
        problems.push_back({file, 1, "needs a \"version\" text such as \"1_0_0\""});
    }
    if (!json.contains("data") || !(json["data"].is_object() || json["data"].is_array())) {
        problems.push_back({file, 1, "needs \"data\", an object or a list of rows"});
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "version" && key != "data") {
            std::size_t at = text.find("\"" + key + "\"");
            problems.push_back({file, JsonSource::lineAt(text, at == std::string::npos ? 0 : at),
                                "has the key \"" + key + "\" beside \"version\" and \"data\""});
        }
    }
    return problems;
}

Diagnostics validate(const PackSource& source, std::optional<std::string>& text) {
    text = JsonSource::readBytes(source.path);
    if (!text) {
        return {{source.path.string(), 0, "cannot be read"}};
    }
    Diagnostics problems;
    std::optional<nlohmann::ordered_json> json = JsonSource::parse(source.path, *text, problems);
    if (!json) {
        return problems;
    }
    return isTable(source) ? checkTableForm(source, *text, *json) : Diagnostics{};
}

/// JSON files and layouts: every one is parsed, tables are held to their form, and the bytes go into the pack
/// as they are.
class JsonStepKind final : public StepKind {
public:
    std::string_view name() const override { return "json"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".json", ".scene"})) {
            Step step;
            step.kind = name();
            step.label = source.pack + "/" + source.name;
            step.inputs = {source.path};
            step.outputs = {{source.pack, source.name}};
            step.bake = [source](StepRun& run) {
                std::optional<std::string> text;
                Diagnostics problems = validate(source, text);
                if (problems.empty()) {
                    std::error_code error;
                    std::filesystem::copy_file(source.path, run.output(0),
                                               std::filesystem::copy_options::overwrite_existing, error);
                    if (error) {
                        problems.push_back({source.path.string(), 0, "cannot be copied: " + error.message()});
                    }
                }
                return problems;
            };
            step.check = [source](StepRun&) {
                std::optional<std::string> text;
                return validate(source, text);
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<JsonStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
