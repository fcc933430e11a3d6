#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "tables/TableChecks.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

namespace brazemire::bake {

namespace {

constexpr std::string_view kFolder = "tables";
// The tables the world step writes from content/world/.
constexpr std::array<std::string_view, 4> kWorldTables = {"locations.json", "competition.json", "pvp_competitions.json",
                                                          "music.json"};
// The hand-written tables the rules read. A catalogue that lists them all is the game's, and each must then be
// there; a content folder whose catalogue lists fewer is a fixture of some other kind and its tables are no game.
constexpr std::array<std::string_view, 19> kGameTables = {
    "awards.json",        "black_market.json", "chefs.json",           "dialogue.json",      "enemies.json",
    "global_config.json", "ingredients.json",  "judges.json",          "news_articles.json", "news_corner.json",
    "npcs.json",          "recipes.json",      "store.json",           "tips.json",          "trainings.json",
    "traits.json",        "tutorials.json",    "vedoz_locations.json", "world_events.json"};
// A passed check is remembered for its inputs; raise this when the rules change, so that tables already passed
// are checked again.
constexpr int kRulesVersion = 2;
// Music tracks are catalogued by path; their title is what follows this prefix.
constexpr std::string_view kTrackPrefix = "audio/bgm/Brazemire - ";

std::set<std::string> trackTitles(const Catalogue& catalogue) {
    std::set<std::string> titles;
    for (const auto& [pack, assets] : catalogue.packs()) {
        for (const std::string& asset : assets) {
            if (asset.rfind(kTrackPrefix, 0) == 0) {
                titles.insert(asset.substr(kTrackPrefix.size()));
            }
        }
    }
    return titles;
}

// The characters of the catalogue by kind, with their skins, as its packs.json describes them.
tables::GameTables::Wardrobe wardrobeOf(const std::filesystem::path& packsFile, Diagnostics& problems) {
    tables::GameTables::Wardrobe wardrobe;
    std::optional<nlohmann::ordered_json> packs = JsonSource::read(packsFile, problems);
    if (!packs || !packs->contains("characters") || !(*packs)["characters"].is_object()) {
        return wardrobe;
    }
    for (const auto& [kind, people] : (*packs)["characters"].items()) {
        for (auto it = people.begin(); people.is_object() && it != people.end(); ++it) {
            std::set<std::string>& skins = wardrobe[kind][it.key()];
            for (const nlohmann::ordered_json& skin : it.value()) {
                if (skin.is_string()) {
                    skins.insert(skin.get<std::string>());
                }
            }
        }
    }
    return wardrobe;
}

// What the rules take from the catalogue rather than from the tables.
struct CatalogueFacts {
    std::set<std::string> trackTitles;
    tables::GameTables::Wardrobe characters;
};

// A table to read, and the file its faults name: the source under content/tables/ for a baked copy of one, so
// that the author opens the file they write; the baked table itself for what the world step wrote.
struct TableInput {
    std::filesystem::path read;
    std::filesystem::path named;
};

Diagnostics checkFiles(const std::vector<TableInput>& inputs, const CatalogueFacts& facts) {
    Diagnostics problems;
    tables::GameTables tables;
    tables.setTrackTitles(facts.trackTitles);
    tables.setCharacters(facts.characters);
    for (const auto& [file, named] : inputs) {
        if (!std::filesystem::exists(file)) {
            continue;
        }
        std::optional<std::string> text = JsonSource::readBytes(file);
        if (!text) {
            problems.push_back({file.string(), 0, "cannot be read"});
            continue;
        }
        tables.add(file.stem().string(), named, *text, problems);
    }
    Diagnostics faults = tables::TableChecks::all(tables);
    problems.insert(problems.end(), faults.begin(), faults.end());
    return problems;
}

/// The rules the game's code takes for granted of its tables, checked once the table and world steps have
/// placed every table: a row that breaks one stops the bake with its file, line and reason.
class TableCheckStepKind final : public StepKind {
public:
    std::string_view name() const override { return "table-check"; }

    void plan(Plan& plan) const override {
        std::filesystem::path folder = plan.content().root() / kFolder;
        std::vector<TableInput> sources;
        std::vector<TableInput> baked;
        for (const std::filesystem::path& file : plan.content().filesUnder(kFolder)) {
            std::optional<std::string> pack = plan.catalogue().packHolding(file.filename().string(), true);
            if (file.parent_path() == folder && file.extension() == ".json" && pack) {
                sources.push_back({file, file});
                baked.push_back({plan.outputPath({*pack, file.filename().string()}), file});
            }
        }
        for (std::string_view table : kGameTables) {
            if (!plan.catalogue().packHolding(std::string(table), true)) {
                return;
            }
        }
        for (std::string_view table : kGameTables) {
            if (!std::filesystem::exists(folder / table)) {
                plan.problem({(folder / table).string(), 0, "is missing; the game reads it"});
            }
        }
        if (!plan.content().filesUnder("world").empty()) {
            for (std::string_view table : kWorldTables) {
                if (std::optional<std::string> pack = plan.catalogue().packHolding(std::string(table), true)) {
                    std::filesystem::path output = plan.outputPath({*pack, std::string(table)});
                    baked.push_back({output, output});
                }
            }
        }
        std::filesystem::path packsFile = plan.content().root() / "catalogue" / Catalogue::kPacksFile;
        Diagnostics catalogueProblems;
        CatalogueFacts facts{trackTitles(plan.catalogue()), wardrobeOf(packsFile, catalogueProblems)};
        for (Diagnostic& problem : catalogueProblems) {
            plan.problem(std::move(problem));
        }
        Step step;
        step.kind = name();
        step.version = kRulesVersion;
        step.label = "table rules";
        step.inputs.push_back(packsFile);
        for (const TableInput& input : baked) {
            step.inputs.push_back(input.read);
        }
        step.bake = [baked, facts](StepRun&) { return checkFiles(baked, facts); };
        // A check-only run writes no world tables, so it checks the hand-written tables alone; the rules that
        // need the world's places and competitions wait for a bake.
        step.check = [sources, facts](StepRun&) { return checkFiles(sources, facts); };
        plan.add(std::move(step));
    }
};

const RegisterStepKind<TableCheckStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
