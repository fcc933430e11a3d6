/*
 * Compares the files a bake produced with what the catalogue expects, in two independent passes.
 * One judges each file by its pack and, for layouts, by the scene table; the other starts from the
 * catalogue and collects expected assets that no file supplies. The second pass reads baked tables
 * back from the output folder, so those must be written before it runs.
 */
#include "bake/CatalogueCheck.h"

#include "bake/JsonSource.h"
#include "bake/PackPaths.h"
#include "bake/TableFile.h"

#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

// The texts a rule draws from a table: its rows' ids, or the text of one field of each row.
std::set<std::string> valuesOf(const nlohmann::ordered_json& table, const std::string& field) {
    std::set<std::string> values;
    const nlohmann::ordered_json& data = table.is_object() && table.contains("data") ? table["data"] : table;
    // Over an array, items() gives the index as key, so the id must come from the row itself; over
    // an object the key is the id.
    for (const auto& [id, row] : data.items()) {
        if (field.empty()) {
            values.insert(data.is_object() ? id : (row.is_object() ? row.value("id", "") : ""));
        } else if (row.is_object() && row.contains(field) && row[field].is_string()) {
            values.insert(row[field].get<std::string>());
        }
    }
    // Rows without an id come through as empty text, which would otherwise turn into an asset name
    // with a hole in it.
    values.erase("");
    return values;
}

std::set<std::string> assetsFromTables(const Catalogue& catalogue, const std::vector<ProducedFile>& produced,
                                       const std::filesystem::path& output, const std::string& pack) {
    std::set<std::string> assets;
    for (const TableRule& rule : catalogue.tableRules()) {
        if (rule.pack != pack) {
            continue;
        }
        for (const ProducedFile& file : produced) {
            if (file.name != rule.table || !TableFile::isTablePack(file.pack)) {
                continue;
            }
            // A table that cannot be read adds no names here, and its problems are dropped.
            Diagnostics ignored;
            std::optional<nlohmann::ordered_json> table = JsonSource::read(output / file.pack / file.name, ignored);
            for (const std::string& value : table ? valuesOf(*table, rule.field) : std::set<std::string>{}) {
                std::string asset = rule.pattern;
                // Only the first "{}" is filled, and the pattern must have one: "icons/{}.png"
                // with "bread" gives "icons/bread.png".
                asset.replace(asset.find("{}"), 2, value);
                assets.insert(asset);
            }
        }
    }
    return assets;
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

Diagnostics CatalogueCheck::placement(const Catalogue& catalogue, const std::vector<ProducedFile>& produced) {
    Diagnostics problems;
    std::set<std::string> unknownPacks;
    for (const ProducedFile& file : produced) {
        if (!catalogue.hasPack(file.pack)) {
            problems.push_back(
                {file.source, 0, "goes into the pack \"" + file.pack + "\", which the pack list does not have"});
            continue;
        }
        if (!endsWith(file.name, Catalogue::kLayoutExtension)) {
            continue;
        }
        // Any folder stays part of the layout name: "sub/a.scene" looks for a row named "sub/a".
        std::string layout = file.name.substr(0, file.name.size() - Catalogue::kLayoutExtension.size());
        const SceneRow* row = catalogue.row(layout);
        if (row == nullptr) {
            problems.push_back({file.source, 0, "is a layout that no row of the scene table names"});
        } else if (row->packs.front() != file.pack) {
            problems.push_back({file.source, 0,
                                "is the layout of \"" + layout + "\", which belongs at the root of the pack \"" +
                                    row->packs.front() + "\", not in \"" + file.pack + "\""});
        }
    }
    return problems;
}

std::map<std::string, std::set<std::string>> CatalogueCheck::missing(const Catalogue& catalogue,
                                                                     const std::vector<ProducedFile>& produced,
                                                                     const std::filesystem::path& output) {
    std::map<std::string, std::set<std::string>> found;
    for (const ProducedFile& file : produced) {
        found[file.pack].insert(PackPaths::assetNameOf(file.name));
    }
    std::map<std::string, std::set<std::string>> missing;
    for (const auto& [pack, listed] : catalogue.packs()) {
        // Indexing creates an empty set for a pack that nothing went into, so its whole list
        // counts as missing.
        const std::set<std::string>& present = found[pack];
        std::set<std::string> assets = listed;
        assets.merge(assetsFromTables(catalogue, produced, output, pack));
        for (const std::string& asset : assets) {
            // Both sides go through assetNameOf so that they compare in the same form, while the
            // report keeps the catalogue's spelling.
            if (!present.contains(PackPaths::assetNameOf(asset))) {
                missing[pack].insert(asset);
            }
        }
    }
    return missing;
}

} // namespace brazemire::bake
