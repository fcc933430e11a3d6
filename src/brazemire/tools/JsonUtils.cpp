/*
 * Cuts a text into copied pieces at a fixed separator, chosen by whether the list was written on
 * one line or several.
 */
#include "brazemire/tools/JsonUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

// Gives one piece more than there are separators: "a, b, " yields "a", "b" and an empty piece. The
// separator must not be empty, or start would stop advancing.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

} // namespace

std::optional<std::vector<std::string>> JsonUtils::convertStringToStringArray(std::optional<std::string_view> text,
                                                                              bool multiLine) {
    if (!text) {
        return std::nullopt;
    }
    if (!multiLine) {
        return splitAt(*text, ", ");
    }
    std::string unquoted(*text);
    std::erase(unquoted, '"');
    return splitAt(unquoted, ",\n");
}

} // namespace brazemire
