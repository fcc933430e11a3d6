#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <array>
#include <fmt/format.h>

namespace brazemire::bake::tables {

namespace {

constexpr std::array<const char*, 4> kMarketKeys = {"marketStaple", "marketCommon", "marketUncommon", "marketRare"};
constexpr std::array<const char*, 5> kIngredientKeys = {"ingredient1", "ingredient2", "ingredient3", "ingredient4",
                                                        "ingredient5"};
constexpr std::size_t kFewestIngredients = 3;

std::set<std::string> soldSomewhere(const GameTable& locations) {
    std::set<std::string> sold;
    for (const TableRow& row : locations.rows()) {
        for (const char* key : kMarketKeys) {
            for (const std::string& ingredient : listOf(*row, key)) {
                sold.insert(ingredient);
            }
        }
    }
    return sold;
}

// A market deals only enabled ingredients; a disabled one stays in its pool but never reaches a stall.
bool isEnabled(const GameTable* ingredients, const std::string& id) {
    if (ingredients == nullptr || !ingredients->data.contains(id)) {
        return true;
    }
    const auto& row = ingredients->data.at(id);
    return row.is_object() && row.contains("enabled") && !row["enabled"].is_null();
}

} // namespace

// A recipe is invented by putting its ingredients into the pot: each of them must be on sale, and enabled, at
// some market of the map (what only rewards or traders hand out cannot be counted on), and no other recipe may share
// the set, or the pot could not tell which dish it makes.
void TableChecks::invention(const GameTables& tables, Diagnostics& out) {
    const GameTable* recipes = tables.find("recipes");
    if (recipes == nullptr) {
        return;
    }
    const GameTable* locations = tables.find("locations");
    std::set<std::string> sold = locations != nullptr ? soldSomewhere(*locations) : std::set<std::string>();
    const GameTable* ingredients = tables.find("ingredients");
    std::map<std::set<std::string>, std::string> potOwners;
    TableProblems problems(out);
    for (const TableRow& row : recipes->rows()) {
        std::set<std::string> pot;
        std::size_t written = 0;
        for (const char* key : kIngredientKeys) {
            std::string ingredient = textOf(*row, key);
            if (ingredient.empty()) {
                continue;
            }
            ++written;
            pot.insert(ingredient);
            if (locations != nullptr && !sold.contains(ingredient)) {
                problems.row(*recipes, row, "cannot be invented: no market sells \"" + ingredient + "\"");
            } else if (!isEnabled(ingredients, ingredient)) {
                problems.row(*recipes, row,
                             "cannot be invented: \"" + ingredient +
                                 "\" is not enabled in the ingredients table, "
                                 "so no market deals it");
            }
        }
        if (pot.size() != written || pot.size() < kFewestIngredients) {
            problems.row(*recipes, row, "needs three to five different ingredients");
        }
        auto [owner, fresh] = potOwners.emplace(pot, row.id);
        if (!fresh) {
            problems.row(*recipes, row, fmt::format("has the same ingredients as \"{}\"", owner->second));
        }
    }
}

} // namespace brazemire::bake::tables
