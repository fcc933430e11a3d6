#pragma once

#include "bake/Diagnostic.h"
#include "tables/RowLines.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::bake::tables {

/// One row of a table as the checks walk it: its id (the key of an object "data", or the id field of an array
/// element, or its position when it has none), its position and its values.
struct TableRow {
    std::string id;
    std::size_t index = 0;
    const nlohmann::ordered_json* values = nullptr;

    const nlohmann::ordered_json& operator*() const { return *values; }
    const nlohmann::ordered_json* operator->() const { return values; }
};

/// One parsed table file: where it lies, its "data" and the lines its rows begin on.
struct GameTable {
    std::filesystem::path file;
    nlohmann::ordered_json data;
    RowLines lines;
    /// The field that names an array row ("training_ID"); empty for object tables.
    std::string idField;

    std::vector<TableRow> rows() const;
    /// The line a row begins on, for a diagnostic.
    int lineOf(const TableRow& row) const;
    /// The ids of the rows, for reference checks.
    std::set<std::string> ids() const;
};

/// The game's tables, by name without ".json" ("recipes", "competition"), as one bake produced them: the
/// hand-written ones and those the world step writes. Checks ask for the tables they need; a missing table
/// makes the checks that need it pass over it, since the table step reports missing files itself.
class GameTables {
public:
    /// Parses `text` (the bytes of `file`) as the table `name`; a syntax error becomes a diagnostic.
    void add(const std::string& name, const std::filesystem::path& file, std::string_view text, Diagnostics& problems);

    const GameTable* find(std::string_view name) const;

    /// The music tracks the game can play, by title ("Europe" for "audio/bgm/Brazemire - Europe"), which the
    /// music pools and the tutorial name.
    void setTrackTitles(std::set<std::string> titles) { _trackTitles = std::move(titles); }
    const std::set<std::string>& trackTitles() const { return _trackTitles; }

    /// The characters the catalogue describes, by kind ("chef", "enemy", "judge") and id, with the skins each
    /// can wear; a character the catalogue lacks has no pictures to load.
    using Wardrobe = std::map<std::string, std::map<std::string, std::set<std::string>>>;
    void setCharacters(Wardrobe characters) { _characters = std::move(characters); }
    const Wardrobe& characters() const { return _characters; }

private:
    std::map<std::string, GameTable, std::less<>> _tables;
    std::set<std::string> _trackTitles;
    Wardrobe _characters;
};

/// The text of a row's field, or "" when it is absent, null or not text. Numbers written as text stay text.
std::string textOf(const nlohmann::ordered_json& row, std::string_view key);

/// A field the game reads as a number, written as a number or as text spelling one ("  8.99 "); none when it
/// is absent, null or not a number.
std::optional<double> numberOf(const nlohmann::ordered_json& row, std::string_view key);

/// A comma list as the game splits it (", " between items); empty for null or empty text.
std::vector<std::string> listOf(const nlohmann::ordered_json& row, std::string_view key);

} // namespace brazemire::bake::tables
