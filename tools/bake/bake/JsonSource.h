#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire::bake {

/// Reads JSON sources for the baker and its step kinds, keeping key order, and turns a syntax error into a
/// diagnostic that names the file and line, so that an author sees where the typo is.
namespace JsonSource {

/// Parses text that came from `file`; on failure adds one diagnostic to `problems` and gives none.
std::optional<nlohmann::ordered_json> parse(const std::filesystem::path& file, std::string_view text,
                                            Diagnostics& problems);

/// Reads and parses a file; a missing or unreadable file is a diagnostic too.
std::optional<nlohmann::ordered_json> read(const std::filesystem::path& file, Diagnostics& problems);

/// The whole file as bytes, or none when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& file);

/// The line of `text` on which the byte at `offset` lies, counting from 1.
int lineAt(std::string_view text, std::size_t offset);

/// The lines of an object's keys, for diagnostics: the first line after the last key asked for that quotes the
/// key as a key. Asked in the file's own order, as a table's rows are read, the text is read through once
/// rather than once a row; a key out of that order is looked for from the top.
class KeyLines {
public:
    explicit KeyLines(std::string_view text) : _text(text) {}
    /// 0 when no line quotes the key.
    int lineOf(std::string_view key);

private:
    std::size_t find(std::string_view key, std::size_t from) const;

    std::string_view _text;
    std::size_t _at = 0;
    int _line = 1;
};

} // namespace JsonSource

} // namespace brazemire::bake
