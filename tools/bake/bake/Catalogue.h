#pragma once

#include "bake/Diagnostic.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brazemire::bake {

/// The application settings the manifest carries for packaging and for the engine's stage fitting.
struct AppSettings {
    int width = 0;
    int height = 0;
    std::string orientation;
    bool fullscreen = false;
    std::string id;
    /// The most the baked packs may weigh together, so that the game stays quick to download; 0 for no limit.
    /// A baking setting, not written to the manifest.
    std::uintmax_t budgetBytes = 0;
};

/// One row of the scene table: a layout and the packs to load, in order, before it is shown.
struct SceneRow {
    std::string layout;
    std::vector<std::string> packs;
    /// False for the rows the game never looks up; only those may name packs that do not exist.
    bool consulted = true;
};

/// Assets that a game-data table names row by row: for each row, `pattern` with "{}" replaced by the row's id
/// (no `field`) or by the text of the row's `field`, must be in `pack`.
struct TableRule {
    std::string pack;
    std::string table;
    std::string field;
    std::string pattern;
};

/// The editable description, under content/catalogue/, of what the game expects to find: its settings, the
/// scene table and, for each pack, the asset names that code and tables ask for. Characters are described
/// once by kind and skins and expanded here into their poses, skeletons and voice lines.
class Catalogue {
public:
    static constexpr std::string_view kSettingsFile = "settings.json";
    static constexpr std::string_view kScenesFile = "scenes.json";
    static constexpr std::string_view kPacksFile = "packs.json";
    static constexpr std::string_view kLayoutExtension = ".scene";

    /// Reads the three files; every problem found is added to `problems`, and none is given back when the
    /// catalogue cannot be used.
    static std::optional<Catalogue> read(const std::filesystem::path& folder, Diagnostics& problems);

    const AppSettings& settings() const { return _settings; }
    const std::vector<SceneRow>& scenes() const { return _scenes; }
    /// Every pack the game may load, with the asset names it must hold (layouts included).
    const std::map<std::string, std::set<std::string>>& packs() const { return _packs; }
    bool hasPack(const std::string& pack) const { return _packs.contains(pack); }
    /// The first pack that holds the asset; with `tablePacksOnly`, only among the packs of game-data tables. A
    /// table lies in the pack whose entry names it, so it moves between packs by editing the catalogue alone.
    std::optional<std::string> packHolding(const std::string& asset, bool tablePacksOnly) const;
    /// Assets that follow from the rows of the tables, such as a picture for every recipe.
    const std::vector<TableRule>& tableRules() const { return _tableRules; }
    /// The row whose layout is `layout`, or none.
    const SceneRow* row(const std::string& layout) const;

private:
    AppSettings _settings;
    std::vector<SceneRow> _scenes;
    std::map<std::string, std::set<std::string>> _packs;
    std::vector<TableRule> _tableRules;
};

} // namespace brazemire::bake
