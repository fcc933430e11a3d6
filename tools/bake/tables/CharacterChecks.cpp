#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <array>
#include <fmt/core.h>

namespace brazemire::bake::tables {

namespace {

// Each table of people, with the catalogue kind whose packs hold its pictures.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPeople = {{
    {"chefs", "chef"},
    {"enemies", "enemy"},
    {"judges", "judge"},
}};
constexpr std::string_view kDefaultSkin = "default";

// A store skin is the chef's id, "_" and the skin's name, which the screens strip to find the chef's pictures
// in that outfit; the outfit must be one the catalogue dresses the chef in.
void checkStoreSkins(const GameTable& store, const GameTables::Wardrobe& characters, TableProblems& problems) {
    auto chefs = characters.find("chef");
    if (chefs == characters.end()) {
        return;
    }
    for (const TableRow& row : store.rows()) {
        std::string chef = textOf(*row, "chef");
        if (textOf(*row, "category") != "skins" || chef.empty()) {
            continue;
        }
        std::string prefix = chef + "_";
        if (row.id.rfind(prefix, 0) != 0) {
            problems.row(store, row,
                         fmt::format("is a skin of \"{}\" whose id does not begin with \"{}\"", chef, prefix));
            continue;
        }
        std::string skin = row.id.substr(prefix.size());
        auto wardrobe = chefs->second.find(chef);
        bool dressed = wardrobe != chefs->second.end() && wardrobe->second.contains(skin);
        if (skin != kDefaultSkin && !dressed) {
            problems.row(
                store, row,
                fmt::format("sells the skin \"{}\", which the catalogue does not list for \"{}\"", skin, chef));
        }
    }
}

} // namespace

void TableChecks::characters(const GameTables& tables, Diagnostics& out) {
    const GameTables::Wardrobe& characters = tables.characters();
    if (characters.empty()) {
        return;
    }
    TableProblems problems(out);
    for (auto [tableName, kind] : kPeople) {
        const GameTable* table = tables.find(tableName);
        auto catalogued = characters.find(std::string(kind));
        if (table == nullptr || catalogued == characters.end()) {
            continue;
        }
        for (const TableRow& row : table->rows()) {
            if (!catalogued->second.contains(row.id)) {
                problems.row(*table, row,
                             "is not among the catalogue's " + std::string(kind) +
                                 " characters, so no pictures of it are loaded");
            }
        }
    }
    if (const GameTable* store = tables.find("store")) {
        checkStoreSkins(*store, characters, problems);
    }
}

} // namespace brazemire::bake::tables
