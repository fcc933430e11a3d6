#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "tables/RowLines.h"
#include "world/WorldExpansion.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

constexpr std::string_view kFolder = "world";
constexpr std::string_view kTownsFile = "world/towns.csv";
constexpr std::string_view kFightsFile = "people/fights.json";

// The world's own sources, each read whole into its member of the sources.
struct WorldFile {
    std::string_view path;
    nlohmann::ordered_json world::WorldSources::*member;
};
constexpr std::array<WorldFile, 8> kWorldFiles = {{
    {"world/cities.json", &world::WorldSources::cities},
    {"world/countries.json", &world::WorldSources::countries},
    {"world/zones.json", &world::WorldSources::zones},
    {"world/rivals.json", &world::WorldSources::rivals},
    {"world/specials.json", &world::WorldSources::specials},
    {"world/arenas.json", &world::WorldSources::arenas},
    {"world/visits.json", &world::WorldSources::visits},
    {"world/words.json", &world::WorldSources::words},
}};

// The other sides' tables the world refers to; their "data" is what the world reads.
constexpr std::array<WorldFile, 4> kReferencedTables = {{
    {"tables/recipes.json", &world::WorldSources::recipes},
    {"tables/ingredients.json", &world::WorldSources::ingredients},
    {"tables/chefs.json", &world::WorldSources::chefs},
    {"tables/judges.json", &world::WorldSources::judges},
}};

// The tables the world writes, in the order of the step's outputs.
constexpr std::array<std::string_view, 4> kTables = {"locations.json", "competition.json", "pvp_competitions.json",
                                                     "music.json"};

// A city, town override or zone written twice would lose one of its two entries without a word.
void reportRepeatedKeys(const std::filesystem::path& file, Diagnostics& problems) {
    std::optional<std::string> text = JsonSource::readBytes(file);
    if (!text) {
        return;
    }
    for (const tables::RepeatedKey& repeat : tables::repeatedKeys(*text)) {
        problems.push_back({file.string(), repeat.line,
                            "writes \"" + repeat.key + "\" a second time in one object (first on line " +
                                std::to_string(repeat.firstLine) + "); only one of them would count"});
    }
}

std::optional<world::WorldSources> readSources(const std::filesystem::path& root, Diagnostics& problems) {
    world::WorldSources sources;
    for (const WorldFile& file : kWorldFiles) {
        std::optional<nlohmann::ordered_json> json = JsonSource::read(root / file.path, problems);
        if (json) {
            sources.*file.member = std::move(*json);
            reportRepeatedKeys(root / file.path, problems);
        }
    }
    for (const WorldFile& file : kReferencedTables) {
        std::optional<nlohmann::ordered_json> json = JsonSource::read(root / file.path, problems);
        if (json && json->contains("data")) {
            sources.*file.member = std::move((*json)["data"]);
        }
    }
    if (std::filesystem::exists(root / kFightsFile)) {
        std::optional<nlohmann::ordered_json> json = JsonSource::read(root / kFightsFile, problems);
        if (json) {
            sources.fights = std::move(*json);
        }
    }
    std::optional<std::string> towns = JsonSource::readBytes(root / kTownsFile);
    if (!towns) {
        problems.push_back({(root / kTownsFile).string(), 0, "cannot be read"});
    } else {
        sources.townsCsv = std::move(*towns);
    }
    if (!problems.empty()) {
        return std::nullopt;
    }
    return sources;
}

// The line on which `key` is first written as a key of an object in a JSON text, or 0 when it is not.
int lineOfKey(std::string_view text, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
        std::size_t after = text.find_first_not_of(" \t\r\n", at + quoted.size());
        if (after != std::string_view::npos && text[after] == ':') {
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        }
    }
    return 0;
}

// The world names its files from the repository ("content/world/towns.csv"); diagnostics name them as read,
// and a fault of a JSON entry names the line the entry begins on.
Diagnostic diagnosticOf(const std::filesystem::path& root, const world::WorldProblem& problem) {
    std::string file = problem.file;
    constexpr std::string_view kContentPrefix = "content/";
    if (file.starts_with(kContentPrefix)) {
        file = (root / file.substr(kContentPrefix.size())).string();
    }
    int line = problem.row;
    if (line == 0 && !problem.key.empty()) {
        if (std::optional<std::string> text = JsonSource::readBytes(file)) {
            line = lineOfKey(*text, problem.key);
        }
    }
    return {file, line, problem.reason};
}

Diagnostics expandInto(const std::filesystem::path& root, StepRun* run) {
    Diagnostics problems;
    std::optional<world::WorldSources> sources = readSources(root, problems);
    if (!sources) {
        return problems;
    }
    world::WorldTables tables = world::WorldExpansion::expand(*sources);
    for (const world::WorldProblem& problem : tables.problems) {
        problems.push_back(diagnosticOf(root, problem));
    }
    if (!problems.empty() || run == nullptr) {
        return problems;
    }
    std::array<const nlohmann::ordered_json*, 4> outputs = {&tables.locations, &tables.competition,
                                                            &tables.pvpCompetitions, &tables.music};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::ofstream out(run->output(i), std::ios::binary | std::ios::trunc);
        out << outputs[i]->dump() << '\n';
        if (!out) {
            problems.push_back({run->output(i).string(), 0, "cannot be written"});
        }
    }
    return problems;
}

/// The world's compact sources under content/world/ (cities, towns, countries, zones, special battles),
/// expanded into the locations, competition, arena and music tables of the packs the catalogue gives them.
class WorldStepKind final : public StepKind {
public:
    std::string_view name() const override { return "world"; }

    void plan(Plan& plan) const override {
        const std::filesystem::path root = plan.content().root();
        if (plan.content().filesUnder(kFolder).empty()) {
            return;
        }
        Step step;
        step.kind = name();
        step.label = "world tables";
        // Raised when the step checks its sources more closely, so that sources already passed are read again.
        step.version = 2;
        for (const std::filesystem::path& file : plan.content().filesUnder(kFolder)) {
            step.inputs.push_back(file);
        }
        for (const WorldFile& file : kReferencedTables) {
            step.inputs.push_back(root / file.path);
        }
        if (std::filesystem::exists(root / kFightsFile)) {
            step.inputs.push_back(root / kFightsFile);
        }
        for (std::string_view table : kTables) {
            std::optional<std::string> pack = plan.catalogue().packHolding(std::string(table), true);
            if (!pack) {
                plan.problem({(root / kFolder).string(), 0,
                              "writes " + std::string(table) + ", which no table pack of the catalogue lists"});
                return;
            }
            step.outputs.push_back({*pack, std::string(table)});
        }
        step.bake = [root](StepRun& run) { return expandInto(root, &run); };
        step.check = [root](StepRun&) { return expandInto(root, nullptr); };
        plan.add(std::move(step));
    }
};

const RegisterStepKind<WorldStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
