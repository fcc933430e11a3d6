/*
 * Checks that fields the game reads as numbers hold numbers, then that some of those numbers lie
 * in a sensible range. TableChecks::numbers first walks the list from numberFields(), table by
 * table, and afterwards tests the power of recipes and the chances of awards, world events and
 * NPCs. The range checks rely on the first pass to report malformed values. Tables that are not
 * present are skipped.
 */
#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <array>
#include <fmt/format.h>

namespace brazemire::bake::tables {

namespace {

// The fields of the hand-written tables that the game reads as numbers. Its readers take a number or a text
// spelling one and read anything else as 0, so a typo here would quietly make a dish powerless or a price free.
struct NumberFields {
    const char* table;
    std::vector<std::string> fields;
};

// Gives 15 keys: the three scales, then a low and a high bound for each level from "l1_low" to
// "l6_high".
std::vector<std::string> thresholds() {
    std::vector<std::string> keys = {"scalePower", "scaleTheme", "scalePreference"};
    for (int level = 1; level <= 6; ++level) {
        keys.push_back(fmt::format("l{}_low", level));
        keys.push_back(fmt::format("l{}_high", level));
    }
    return keys;
}

// Gives "chance" for the row itself, then two keys per name: "result1a" adds "result1a_quantity"
// and "result1a_chance".
std::vector<std::string> outcomes(std::initializer_list<const char*> names) {
    std::vector<std::string> keys = {"chance"};
    for (const char* name : names) {
        keys.push_back(std::string(name) + "_quantity");
        keys.push_back(std::string(name) + "_chance");
    }
    return keys;
}

const std::vector<NumberFields>& numberFields() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<NumberFields> kFields = {
        {"recipes", {"startPower"}},
        {"ingredients", {"powerIncrease"}},
        {"chefs", {"start_skill", "start_creativity", "start_tenacity"}},
        {"judges", thresholds()},
        {"awards",
         {"trigger_fame_level", "trigger_logic_value", "chance_nomination", "chance_win", "reward_cash",
          "reward_fame"}},
        {"black_market", {"day", "quantity_sold", "cost_cash", "cost_gems"}},
        {"trainings",
         {"chef_level_min", "chef_level_max", "fame_min", "fame_max", "cash_cost", "gem_cost", "success_skill",
          "success_creativity", "success_tenacity", "fail_skill", "fail_creativity", "fail_tenacity"}},
        {"store", {"usd_cost", "gem_cost", "gem_received"}},
        {"npcs", {"chance", "cost", "result1_quantity", "result2_quantity", "start_x", "start_y"}},
        {"world_events",
         [] {
             // The four outcomes give nine keys; the level limits do not follow the quantity and
             // chance pattern, so they are appended by name, which makes 13.
             std::vector<std::string> keys = outcomes({"result1a", "result1b", "result2a", "result2b"});
             for (const char* key : {"trigger_cheflevel_min", "trigger_cheflevel_max", "trigger_famelevel_min",
                                     "trigger_famelevel_max"}) {
                 keys.emplace_back(key);
             }
             return keys;
         }()},
        {"news_articles", {"fame_level", "vedoz_tick"}},
        {"tutorials", {"sequence"}},
        {"fame_levels", {"fame_points_min"}},
        {"game_scores", {"multiplier"}},
        {"vedoz_locations", {"mapX", "mapY"}},
    };
    return kFields;
}

bool isNumberOrNull(const nlohmann::ordered_json& row, const std::string& key) {
    // The order matters: found may be read only once it is known not to be end(). An absent or
    // null field is accepted as deliberately unset, so only a value that is present and unreadable
    // fails.
    auto found = row.find(key);
    return found == row.end() || found->is_null() || numberOf(row, key).has_value();
}

void checkFieldsAreNumbers(const GameTable& table, const std::vector<std::string>& fields, TableProblems& problems) {
    for (const TableRow& row : table.rows()) {
        for (const std::string& key : fields) {
            // A failed test means the key exists, so the at() call in the message cannot throw.
            // dump() writes the value as JSON, which keeps text in its quotes and tells "true"
            // from true.
            if (!isNumberOrNull(*row, key)) {
                problems.row(table, row,
                             fmt::format("has {} in \"{}\", which the game reads as a number: it would count as 0",
                                         row->at(key).dump(), key));
            }
        }
    }
}

// A chance outside 0..1 is certain or never; the readers do not clamp it.
void checkChances(const GameTable& table, std::initializer_list<const char*> fields, TableProblems& problems) {
    for (const TableRow& row : table.rows()) {
        for (const char* key : fields) {
            std::optional<double> chance = numberOf(*row, key);
            // The first test asks whether a number was read, not whether it is nonzero. Fields
            // without one are left out here, as the chance fields passed in are also in
            // numberFields(). Both ends are allowed: 0 and 1 pass, while 15 written for 15 percent
            // is reported.
            if (chance && (*chance < 0 || *chance > 1)) {
                problems.row(table, row, fmt::format("has the chance {} in \"{}\", outside 0 to 1", *chance, key));
            }
        }
    }
}

} // namespace

void TableChecks::numbers(const GameTables& tables, Diagnostics& out) {
    TableProblems problems(out);
    for (const NumberFields& entry : numberFields()) {
        if (const GameTable* table = tables.find(entry.table)) {
            checkFieldsAreNumbers(*table, entry.fields, problems);
        }
    }
    // A dish of no power loses every battle it is cooked in, and the upgrade screen multiplies nothing.
    if (const GameTable* recipes = tables.find("recipes")) {
        for (const TableRow& row : recipes->rows()) {
            // Unlike the pass above, this makes the field mandatory: an absent or null power
            // counts as 0 and is reported. Text such as "abc" therefore gets two messages, one
            // from each check.
            if (numberOf(*row, "startPower").value_or(0) <= 0) {
                problems.row(*recipes, row, "needs a power above 0 in \"startPower\"");
            }
        }
    }
    if (const GameTable* awards = tables.find("awards")) {
        checkChances(*awards, {"chance_nomination", "chance_win"}, problems);
    }
    if (const GameTable* events = tables.find("world_events")) {
        checkChances(*events, {"chance", "result1a_chance", "result1b_chance", "result2a_chance", "result2b_chance"},
                     problems);
    }
    if (const GameTable* npcs = tables.find("npcs")) {
        checkChances(*npcs, {"chance"}, problems);
    }
}

} // namespace brazemire::bake::tables
