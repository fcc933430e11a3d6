#pragma once

#include "engine/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire {

/// Reads the values of a table row leniently: numbers may be texts, absent and null give the default, and a
/// list is one text cut at ", " (or quoted lines cut at ",\n").
class RowReader {
public:
    /// A whole number, a fraction cut toward zero; 0 for absent, null or no number, and for one out of range.
    static int integer(const engine::Json& value, int fallback = 0);
    static double real(const engine::Json& value, double fallback = 0);
    /// A text; a number reads as its shortest decimal form; none for absent, null or any other kind.
    static std::optional<std::string> text(const engine::Json& value);
    /// As text(), with "" read as none.
    static std::optional<std::string> nonEmptyText(const engine::Json& value);

    /// The text of a value cut into a list by `JsonUtils.convertStringToStringArray`: at every ", ", or, for
    /// quoted lines, at every ",\n" once the double quotes are gone. No text gives no list.
    static std::optional<std::vector<std::string>> list(const engine::Json& value, bool quotedLines = false);
    /// Each entry without the white space around it.
    static std::vector<std::string> trimmed(std::vector<std::string> entries);
    static std::string trim(std::string_view text);

    /// A JSON array of texts as a list; entries of any other kind are skipped. Not an array: empty.
    static std::vector<std::string> textArray(const engine::Json& value);
    static engine::Json toJson(const std::vector<std::string>& texts);
};

} // namespace brazemire
