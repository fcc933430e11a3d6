/*
 * Turns the text of table files into rows that the checks can walk and gives them lenient readers
 * for single fields. GameTables::add parses a file, unwraps its "data" and stores the result by
 * name; find() then hands out a pointer to the stored table, and rows() gives object and array
 * tables the same shape. textOf, numberOf and listOf read one field of a row and return an empty
 * result instead of throwing when it is absent.
 */
#include "tables/GameTables.h"

#include "bake/JsonSource.h"

#include <cstdlib>

namespace brazemire::bake::tables {

namespace {

// Array tables name their rows by a field of their own; the rest are objects keyed by row id.
const std::map<std::string, std::string, std::less<>> kIdFields = {
    {"trainings", "training_ID"}, {"store", "item_id"},       {"tutorials", "id"},
    {"news_corner", "corner_id"}, {"black_market", "npc_id"}, {"pvp_competitions", "competition_id"},
};

} // namespace

// The rows point into this table's data, so they are valid only while the table lives unchanged.
// An array element without an id is named by its position counted from 1: index 2 becomes "#3".
// Data that is neither object nor array has no rows.
std::vector<TableRow> GameTable::rows() const {
    std::vector<TableRow> rows;
    if (data.is_object()) {
        std::size_t index = 0;
        for (auto it = data.begin(); it != data.end(); ++it, ++index) {
            rows.push_back({it.key(), index, &it.value()});
        }
    } else if (data.is_array()) {
        for (std::size_t index = 0; index < data.size(); ++index) {
            std::string id = idField.empty() ? std::string() : textOf(data[index], idField);
            rows.push_back({id.empty() ? "#" + std::to_string(index + 1) : id, index, &data[index]});
        }
    }
    return rows;
}

int GameTable::lineOf(const TableRow& row) const {
    // Array rows are looked up by position, since an id such as "#3" does not occur in the file.
    return data.is_array() ? lines.ofIndex(row.index) : lines.ofKey(row.id);
}

std::set<std::string> GameTable::ids() const {
    std::set<std::string> ids;
    for (const TableRow& row : rows()) {
        ids.insert(row.id);
    }
    return ids;
}

void GameTables::add(const std::string& name, const std::filesystem::path& file, std::string_view text,
                     Diagnostics& problems) {
    std::optional<nlohmann::ordered_json> json = JsonSource::parse(file, text, problems);
    if (!json) {
        return;
    }
    // Repeats are sought in the raw text because the parsed object no longer shows them.
    for (const RepeatedKey& repeat : repeatedKeys(text)) {
        problems.push_back({file.string(), repeat.line,
                            "writes \"" + repeat.key + "\" a second time in one object (first on line " +
                                std::to_string(repeat.firstLine) + "); the game would keep only one of them"});
    }
    GameTable table;
    table.file = file;
    table.lines = RowLines::scan(text);
    if (json->is_object() && json->contains("data")) {
        table.data = std::move((*json)["data"]);
    } else {
        table.data = std::move(*json);
    }
    auto idField = kIdFields.find(name);
    if (idField != kIdFields.end()) {
        table.idField = idField->second;
    }
    // A second add under the same name replaces the table, which invalidates rows taken from the
    // old one; a failed parse returns earlier and leaves it in place.
    _tables[name] = std::move(table);
}

const GameTable* GameTables::find(std::string_view name) const {
    auto found = _tables.find(name);
    return found == _tables.end() ? nullptr : &found->second;
}

std::string textOf(const nlohmann::ordered_json& row, std::string_view key) {
    if (!row.is_object()) {
        return {};
    }
    auto found = row.find(key);
    if (found == row.end() || !found->is_string()) {
        return {};
    }
    return found->get<std::string>();
}

std::optional<double> numberOf(const nlohmann::ordered_json& row, std::string_view key) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    auto found = row.find(key);
    if (found == row.end()) {
        return std::nullopt;
    }
    if (found->is_number()) {
        return found->get<double>();
    }
    if (!found->is_string()) {
        return std::nullopt;
    }
    const std::string& text = found->get_ref<const std::string&>();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod skips leading blanks but stops at trailing ones, so these are stepped over here.
    // "8.99 " then ends at the terminator and counts; "8.99 x" stops at the "x" and gives none.
    while (end != nullptr && *end == ' ') {
        ++end;
    }
    if (end == text.c_str() || end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> listOf(const nlohmann::ordered_json& row, std::string_view key) {
    std::string text = textOf(row, key);
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound is <= so that a trailing separator yields a last, empty item: "a, " has size 3,
    // start moves to 3, and substr(3) adds "". Text without the blank, "a,b", stays one item.
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(", ", start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    return items;
}

} // namespace brazemire::bake::tables
