/*
 * Turns the text of the towns table into checked rows, and turns faults into problems that carry
 * their line number. The text is cut at line breaks, the first non-blank line becomes a map from
 * column name to position, and later lines are read through that map, so columns may stand in any
 * order and extra ones are ignored. A header that lacks a column ends the read without towns.
 * After that, a faulty line costs only itself and reports just the first fault found in it.
 */
#include "world/TownCsvReader.h"

#include <array>
#include <charconv>
#include <map>

namespace brazemire::bake::world {

namespace {

constexpr std::array<std::string_view, 8> kColumns = {"id",        "name",  "country",   "latitude",
                                                      "longitude", "level", "nudge_col", "nudge_row"};
// The messages in read spell these limits out as digits, so a change here needs the same change
// there.
constexpr int kHighestLevel = 6;
constexpr int kLargestNudge = 2;

// The whole text must be used up: "12.5x" stops at the x and fails, as do an empty text and a
// leading space. from_chars ignores the locale, so the decimal mark is a point on every machine.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "3.0" is refused, because parsing stops at the point, and so is a number too large for an int.
bool parseInteger(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool isId(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

} // namespace

// Starts with one empty field, so the result is never empty and a trailing comma yields an empty
// last field. For example, a,"b, ""c""", gives a, then b, "c", then an empty field.
std::vector<std::string> TownCsvReader::splitLine(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Must be tested before the closing quote; the extra step of i skips the second quote
            // of the pair.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<TownRow> TownCsvReader::read(std::string_view text, std::vector<WorldProblem>& problems) {
    std::vector<TownRow> towns;
    std::map<std::string, int> columnOf;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Moved on before any continue below, so that skipped lines cannot stall the loop.
        at = end == std::string_view::npos ? text.size() : end + 1;
        // Blank lines count too, so reported numbers match what an editor shows.
        ++lineNumber;
        if (line.empty() || line == "\r") {
            continue;
        }
        std::vector<std::string> fields = splitLine(line);
        // An empty map means that the header is still to come; splitLine returns at least one
        // field, so this branch runs once.
        if (columnOf.empty()) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                columnOf[fields[i]] = static_cast<int>(i);
            }
            for (std::string_view column : kColumns) {
                if (!columnOf.contains(std::string(column))) {
                    problems.push_back({std::string(kFile), lineNumber,
                                        "the header lacks the column \"" + std::string(column) + "\""});
                }
            }
            if (!problems.empty()) {
                return towns;
            }
            continue;
        }
        auto field = [&](std::string_view column) -> std::string {
            std::size_t index = static_cast<std::size_t>(columnOf.at(std::string(column)));
            // A line shorter than the header reads as empty fields, which the checks below report
            // for all columns but the country.
            return index < fields.size() ? fields[index] : std::string();
        };
        TownRow town;
        town.line = lineNumber;
        town.id = field("id");
        town.name = field("name");
        town.country = field("country");
        auto fail = [&](const std::string& reason) { problems.push_back({std::string(kFile), lineNumber, reason}); };
        // The id is checked first because the later messages name the town by it.
        if (!isId(town.id)) {
            fail("the id \"" + town.id + "\" is not lower-case letters, digits and \"_\"");
            continue;
        }
        if (town.name.empty()) {
            fail("the town \"" + town.id + "\" has no name");
            continue;
        }
        if (!parseNumber(field("latitude"), town.latitude) || !parseNumber(field("longitude"), town.longitude)) {
            fail("the town \"" + town.id + "\" has a latitude or longitude that is not a number");
            continue;
        }
        if (!parseInteger(field("level"), town.level) || town.level < 1 || town.level > kHighestLevel) {
            fail("the town \"" + town.id + "\" needs a level from 1 to 6");
            continue;
        }
        // An empty nudge is a fault as well: a town that stays in place writes 0.
        if (!parseInteger(field("nudge_col"), town.nudgeColumn) || !parseInteger(field("nudge_row"), town.nudgeRow) ||
            std::abs(town.nudgeColumn) > kLargestNudge || std::abs(town.nudgeRow) > kLargestNudge) {
            fail("the town \"" + town.id + "\" needs nudges of whole cells from -2 to 2");
            continue;
        }
        towns.push_back(std::move(town));
    }
    return towns;
}

} // namespace brazemire::bake::world
