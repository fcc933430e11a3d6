/*
 * Checks the tables of the world map against fixed rules and against one another: places, markets,
 * competitions, events, NPCs, hide-outs and tavern tips. TableChecks::world looks the tables up
 * and runs each check whose tables are present, so an absent table silences its checks rather than
 * raising a fault. The checks share nothing but the TableProblems they write to, and change no
 * table. Several compare rows of two tables, joined by a place's id, a competition's id or a cell
 * of the map.
 */
#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>

namespace brazemire::bake::tables {

namespace {

// Istanbul is not a place of the map; anything that waits for it waits for ever.
constexpr std::string_view kDisabledPlace = "istanbul";
// The announcer's id, and the word authors use for it.
const std::set<std::string> kAnnouncer = {"jimmy", "announcer"};
// Cells count from 0, so columns run from 0 to 849 and rows from 0 to 419.
constexpr int kMapColumns = 850;
constexpr int kMapRows = 420;
constexpr int kLowestFame = 1;
constexpr int kHighestFame = 6;

// Works on its own copy, so the caller's text stays as it is.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void checkLocations(const GameTable& locations, TableProblems& problems) {
    for (const TableRow& row : locations.rows()) {
        if (row.id == kDisabledPlace) {
            problems.row(locations, row, "is \"istanbul\", which is not a place of the map");
        }
        // A row can be at fault here for its own id, for what it unlocks and for its market, each
        // reported by itself.
        std::vector<std::string> unlocked = listOf(*row, "citiesUnlocked");
        if (std::find(unlocked.begin(), unlocked.end(), kDisabledPlace) != unlocked.end()) {
            problems.row(locations, row, "unlocks \"istanbul\", which is not a place of the map");
        }
        if (listOf(*row, "marketStaple").empty()) {
            problems.row(locations, row, "has a market without a staple in \"marketStaple\"");
        }
    }
}

void checkGeographies(const GameTable& recipes, TableProblems& problems) {
    for (const TableRow& row : recipes.rows()) {
        std::string geography = textOf(*row, "geography");
        // An underscore anywhere is a fault; an empty geography passes this test.
        if (geography.find('_') != std::string::npos) {
            problems.row(recipes, row,
                         "has the geography \"" + geography +
                             "\"; geography ids hold no \"_\", since traits are named \"<geography>_...\"");
        }
    }
}

// The round a key stands for: "x_2" is round 2 of "x"; a key whose last piece is no number is a first round.
std::pair<std::string, int> roundOf(const std::string& key) {
    // Only the last piece is looked at, so "paris_duel_3" is round 3 of "paris_duel".
    std::size_t underscore = key.rfind('_');
    // Without an underscore, or with nothing after it, the whole key is a first round. The second
    // test also keeps an empty piece from all_of, which would accept it, and from std::stoi, which
    // would throw.
    if (underscore == std::string::npos || underscore + 1 >= key.size()) {
        return {key, 1};
    }
    std::string last = key.substr(underscore + 1);
    // One character that is no digit is enough to make a first round: "paris_tutorial1" keeps its
    // whole id and gets round 1.
    if (!std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return {key, 1};
    }
    return {key.substr(0, underscore), std::stoi(last)};
}

// What the world step cannot see as it writes one round at a time: the rounds of one competition agreeing, and
// the fields every row of a competition needs however it was written.
void checkCompetitions(const GameTable& competitions, TableProblems& problems) {
    // Held in a local because firstRounds points into it; the vector must not change while that
    // map is in use.
    std::vector<TableRow> rows = competitions.rows();
    std::map<std::string, const TableRow*> firstRounds;
    // First rounds are gathered in a pass of their own, so a later round may stand above its first
    // round in the table.
    for (const TableRow& row : rows) {
        if (roundOf(row.id).second == 1) {
            // Kept under the whole id, so "x_2", which looks for "x", needs a row named just "x".
            firstRounds[row.id] = &row;
        }
    }
    for (const TableRow& row : rows) {
        auto [competition, round] = roundOf(row.id);
        if (round > 1) {
            auto first = firstRounds.find(competition);
            if (first == firstRounds.end()) {
                problems.row(competitions, row,
                             "is a later round of \"" + competition + "\", which has no first round");
            } else {
                // Each later round is compared with the first and not with the one before it, so
                // one stray round gives one fault: with rounds in Paris, Rome and Paris only the
                // second is reported.
                for (const char* key : {"competitionType", "location_id"}) {
                    if (textOf(*row, key) != textOf(**first->second, key)) {
                        problems.row(competitions, row,
                                     fmt::format("has another \"{}\" than its first round \"{}\"", key, competition));
                    }
                }
            }
        }
        // From here on the tests hold for every row, first round or later.
        if (textOf(*row, "opponentNamePool").empty()) {
            problems.row(competitions, row, "has no opponent names in \"opponentNamePool\"");
        }
        for (const char* key : {"introCharacter", "outroCharacterVictory"}) {
            // Lower case on both sides, so "Jimmy" and "ANNOUNCER" are caught as well.
            if (kAnnouncer.contains(lowered(textOf(*row, key)))) {
                problems.row(competitions, row,
                             fmt::format("gives \"{}\" to the announcer, who never speaks an intro or outro", key));
            }
        }
        if (textOf(*row, "location_id") == kDisabledPlace) {
            problems.row(competitions, row, "is held at \"istanbul\", which is not a place of the map");
        }
    }
}

// A cell of the world map, where a table puts something on it.
using Cell = std::pair<int, int>;

// Gives nothing unless both numbers are there. Fractions are dropped, so 12.7 and 30.2 give the
// cell 12, 30.
std::optional<Cell> cellOf(const nlohmann::ordered_json& row, const char* columnKey, const char* rowKey) {
    std::optional<double> column = numberOf(row, columnKey);
    std::optional<double> line = numberOf(row, rowKey);
    if (!column || !line) {
        return std::nullopt;
    }
    return Cell{static_cast<int>(*column), static_cast<int>(*line)};
}

bool onMap(const Cell& cell) {
    return cell.first >= 0 && cell.first < kMapColumns && cell.second >= 0 && cell.second < kMapRows;
}

// What can be told of the map's cells from the tables alone; the map step sees the rest.
void checkCells(const GameTables& tables, TableProblems& problems) {
    // The id of the location on each cell. It has to be filled before the hide-outs are looked at;
    // without a locations table it stays empty and hide-outs are tested against the map's bounds
    // alone.
    std::map<Cell, std::string> taken;
    if (const GameTable* locations = tables.find("locations")) {
        for (const TableRow& row : locations->rows()) {
            std::optional<Cell> cell = cellOf(*row, "mapX", "mapY");
            if (!cell || !onMap(*cell)) {
                problems.row(*locations, row, "needs a cell of the 850 x 420 map in \"mapX\" and \"mapY\"");
            } else {
                // emplace keeps the first location of a cell, and that is the one a hide-out's
                // fault will name.
                taken.emplace(*cell, row.id);
            }
        }
    }
    if (const GameTable* hideouts = tables.find("vedoz_locations")) {
        for (const TableRow& row : hideouts->rows()) {
            std::optional<Cell> cell = cellOf(*row, "mapX", "mapY");
            // A row without a cell has nothing to look up, so it gets the "not found" value.
            auto other = cell ? taken.find(*cell) : taken.end();
            // Tested before the clash, so a hide-out gets one fault at most.
            if (!cell || !onMap(*cell)) {
                problems.row(*hideouts, row, "needs a cell of the 850 x 420 map in \"mapX\" and \"mapY\"");
            } else if (other != taken.end()) {
                problems.row(*hideouts, row, "lies on the cell of \"" + other->second + "\"");
            }
        }
    }
}

// A roving NPC travels between two places and back; the others stand on a cell of their own.
void checkNpcPlaces(const GameTable& npcs, TableProblems& problems) {
    for (const TableRow& row : npcs.rows()) {
        // Only the exact word "rove" makes an NPC travel; any other move type is held to the rule
        // for standing still.
        if (textOf(*row, "move_type") == "rove") {
            std::string from = textOf(*row, "start_loc");
            std::string to = textOf(*row, "end_loc");
            if (from.empty() || to.empty() || from == to) {
                problems.row(npcs, row, "roves, so it needs two different places in \"start_loc\" and \"end_loc\"");
            }
            // A roving NPC's cell is not looked at, since its places decide where it is.
            continue;
        }
        std::optional<Cell> cell = cellOf(*row, "start_x", "start_y");
        if (!cell || !onMap(*cell)) {
            problems.row(npcs, row, "stands still, so it needs a cell of the map in \"start_x\" and \"start_y\"");
        }
    }
}

// The villain is fought where he hides: the hide-out's fight must be held at the hide-out.
void checkHideoutFights(const GameTables& tables, TableProblems& problems) {
    const GameTable* hideouts = tables.find("vedoz_locations");
    const GameTable* competitions = tables.find("competition");
    if (hideouts == nullptr || competitions == nullptr || !competitions->data.is_object()) {
        // Both tables are needed for the comparison, and the fights are looked up by key, so the
        // data must be an object.
        return;
    }
    for (const TableRow& row : hideouts->rows()) {
        std::string fight = textOf(*row, "vedozfight_id");
        auto found = competitions->data.find(fight);
        // A fight the competition table does not hold is passed over; only one held somewhere else
        // is a fault.
        if (found != competitions->data.end() && textOf(*found, "location_id") != row.id) {
            problems.row(*hideouts, row,
                         "has its fight \"" + fight + "\" held at \"" + textOf(*found, "location_id") +
                             "\" rather than here");
        }
    }
}

void checkEventFame(const GameTable& events, TableProblems& problems) {
    for (const TableRow& row : events.rows()) {
        std::optional<double> low = numberOf(*row, "trigger_famelevel_min");
        std::optional<double> high = numberOf(*row, "trigger_famelevel_max");
        // The tests for missing bounds come first because the later ones read the values. Bounds
        // of 2 and 2 pass, while 0 and 3, 5 and 7, or 4 and 2 are reported.
        if (!low || !high || *low < kLowestFame || *high > kHighestFame || *low > *high) {
            problems.row(events, row,
                         "needs fame bounds from 1 to 6 in \"trigger_famelevel_min\" and "
                         "\"trigger_famelevel_max\", the lower first");
        }
    }
}

// Gems live on the server, which undoes any change that no purchase paid for.
void checkNoGems(const GameTable& table, std::initializer_list<const char*> outcomes, TableProblems& problems) {
    for (const TableRow& row : table.rows()) {
        for (const char* outcome : outcomes) {
            // The column's name is put together from the outcome, so "result1a" is looked for in
            // "result1a_resourcetype".
            std::string key = std::string(outcome) + "_resourcetype";
            if (lowered(textOf(*row, key)) == "gem") {
                problems.row(table, row, "gives gems in \"" + key + "\", which the server would take back");
            }
        }
    }
}

// A tavern's hint is only worth its price when it is true: a tip about a place's market names something its
// market deals, and a tip about a chef who cooks there stands where that chef's recruit battle is held.
void checkTips(const GameTable& tips, const GameTable& locations, const GameTable* competitions,
               TableProblems& problems) {
    // For each chef the places of the recruit battles; a set, because a chef may have battles at
    // several places and a tip to any of them is true.
    std::map<std::string, std::set<std::string>> recruitedAt;
    if (competitions != nullptr) {
        for (const TableRow& row : competitions->rows()) {
            if (textOf(*row, "competitionType") == "recruit") {
                recruitedAt[textOf(*row, "opponentRef")].insert(textOf(*row, "location_id"));
            }
        }
    }
    for (const TableRow& row : tips.rows()) {
        std::string place = textOf(*row, "location");
        // A tip about an unknown place cannot be judged and is skipped, which also ensures that
        // at() below finds its key.
        if (!locations.data.contains(place)) {
            continue;
        }
        std::string type = lowered(textOf(*row, "tip_type"));
        std::string subject = textOf(*row, "tip_icon");
        if (type == "market") {
            const auto& location = locations.data.at(place);
            bool sold = false;
            for (const char* key : {"marketStaple", "marketCommon", "marketUncommon", "marketRare"}) {
                std::vector<std::string> goods = listOf(location, key);
                // Found in one of the four lists, the subject counts as sold, whatever its rarity.
                sold = sold || std::find(goods.begin(), goods.end(), subject) != goods.end();
            }
            if (!sold) {
                problems.row(
                    tips, row,
                    fmt::format("tells of \"{}\" at the market of \"{}\", which does not sell it", subject, place));
            }
        } else if (type == "chef" && competitions != nullptr && !recruitedAt[subject].contains(place)) {
            // Looking up a chef who has no recruit battle at all adds an empty set, so such a tip
            // is reported too. Without a competition table chef tips are not judged.
            problems.row(tips, row,
                         fmt::format("sends the player to \"{}\" for \"{}\", whose recruit battle is held elsewhere",
                                     place, subject));
        }
    }
}

} // namespace

// Only looks tables up and hands them on; the order of the calls is the order in which an author
// sees the faults.
void TableChecks::world(const GameTables& tables, Diagnostics& out) {
    TableProblems problems(out);
    if (const GameTable* locations = tables.find("locations")) {
        checkLocations(*locations, problems);
        if (const GameTable* tips = tables.find("tips")) {
            // The competition table may be null here, and checkTips then judges the market tips
            // alone.
            checkTips(*tips, *locations, tables.find("competition"), problems);
        }
    }
    if (const GameTable* recipes = tables.find("recipes")) {
        checkGeographies(*recipes, problems);
    }
    if (const GameTable* competitions = tables.find("competition")) {
        checkCompetitions(*competitions, problems);
    }
    if (const GameTable* events = tables.find("world_events")) {
        checkEventFame(*events, problems);
        // The outcomes are named for each table, since events have four of them and NPCs two.
        checkNoGems(*events, {"result1a", "result1b", "result2a", "result2b"}, problems);
    }
    if (const GameTable* npcs = tables.find("npcs")) {
        checkNoGems(*npcs, {"result1", "result2"}, problems);
        checkNpcPlaces(*npcs, problems);
    }
    // These two take all the tables, because each looks up a pair and decides for itself what to
    // do when one is absent.
    checkCells(tables, problems);
    checkHideoutFights(tables, problems);
}

} // namespace brazemire::bake::tables
