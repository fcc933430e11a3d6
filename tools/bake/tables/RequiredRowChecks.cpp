#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <array>

namespace brazemire::bake::tables {

namespace {

// Rows that the game's code asks for by id; without one a screen, a purchase or a story beat finds nothing.
struct RequiredRow {
    std::string_view table;
    std::string_view id;
    std::string_view use;
};

constexpr std::array<RequiredRow, 21> kRequiredRows = {{
    {"chefs", "vedori", "the heroine"},
    {"enemies", "vedoz", "the villain"},
    {"enemies", "giggles", "the rival an award counts wins against"},
    {"awards", "the_duzozo", "the award of the year"},
    {"awards", "dish_of_the_year", "the award of the contenders' dishes"},
    {"awards", "geo_hero", "the award of each cuisine's hero"},
    {"awards", "tamer_of_vedozes", "the award for beating the villain"},
    {"trainings", "brainboost_1", "the recipe slot sold for gems"},
    {"trainings", "resetattribs_50", "the stat reset sold for gems"},
    {"trainings", "meditation_60", "the third trait sold for gems"},
    {"store", "gems_10", "a gem pack"},
    {"store", "gems_50", "a gem pack"},
    {"store", "gems_100", "a gem pack"},
    {"store", "gems_500", "a gem pack"},
    {"store", "gems_999", "a gem pack"},
    {"store", "chef_slot", "the chef slot"},
    {"store", "ingredient_pack_silver", "an ingredient pack"},
    {"store", "ingredient_pack_gold", "an ingredient pack"},
    {"store", "ingredient_pack_diamond", "an ingredient pack"},
    {"vedoz_locations", "tibet", "a hide-out of the villain"},
    {"judges", "anna", "the judge of the opening battles"},
}};

// The billing service names a pack by its short code and the store finds it by its item id, so a gem pack
// whose two differ never shows its price.
void checkGemPacks(const GameTable& store, TableProblems& problems) {
    for (const TableRow& row : store.rows()) {
        if (textOf(*row, "category") == "gems" && textOf(*row, "gs_shortcode") != row.id) {
            problems.row(store, row, "is a gem pack whose \"gs_shortcode\" is not its \"item_id\"");
        }
    }
}

} // namespace

void TableChecks::requiredRows(const GameTables& tables, Diagnostics& out) {
    TableProblems problems(out);
    for (const RequiredRow& required : kRequiredRows) {
        const GameTable* table = tables.find(required.table);
        if (table != nullptr && !table->ids().contains(std::string(required.id))) {
            problems.table(*table, "has no row \"" + std::string(required.id) + "\", " + std::string(required.use));
        }
    }
    if (const GameTable* store = tables.find("store")) {
        checkGemPacks(*store, problems);
    }
}

} // namespace brazemire::bake::tables
