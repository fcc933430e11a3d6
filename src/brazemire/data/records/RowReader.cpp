/*
 * Converts loosely typed JSON values into numbers, texts and lists without reporting errors: a
 * value that does not fit becomes the fallback, no value or an empty list. The number readers
 * build on asNumber(), while nonEmptyText() and list() build on text().
 */
#include "brazemire/data/records/RowReader.h"

#include "brazemire/tools/JsonUtils.h"
#include "engine/Numbers.h"

#include <cmath>
#include <limits>

namespace brazemire {

int RowReader::integer(const engine::Json& value, int fallback) {
    const auto number = value.asNumber();
    // NaN has to be caught here, as it would pass both range comparisons below and reach the cast.
    if (!number || !std::isfinite(*number)) {
        return fallback;
    }
    // Cutting comes before the range test: 3.9 becomes 3, -3.9 becomes -3, and 2147483647.5 still
    // fits as 2147483647.
    const double cut = std::trunc(*number);
    // Converting a double outside the range of int is undefined behaviour, so such values take the
    // fallback.
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(cut);
}

double RowReader::real(const engine::Json& value, double fallback) {
    const auto number = value.asNumber();
    return number && std::isfinite(*number) ? *number : fallback;
}

std::optional<std::string> RowReader::text(const engine::Json& value) {
    if (value.isString()) {
        return value.asText();
    }
    if (value.isNumber()) {
        return engine::formatReal(value.number());
    }
    return std::nullopt;
}

std::optional<std::string> RowReader::nonEmptyText(const engine::Json& value) {
    auto found = text(value);
    return found && !found->empty() ? found : std::nullopt;
}

std::optional<std::vector<std::string>> RowReader::list(const engine::Json& value, bool quotedLines) {
    const auto found = text(value);
    // The view points into the local text, which lives until the call has returned its own
    // strings.
    return JsonUtils::convertStringToStringArray(found ? std::optional<std::string_view>(*found) : std::nullopt,
                                                 quotedLines);
}

std::string RowReader::trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    // A text of blanks alone ends here, so the search from the back always finds a character.
    if (first == std::string_view::npos) {
        return {};
    }
    // For " ab " the first kept index is 1 and the last is 2, giving a length of 2 - 1 + 1 = 2.
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::vector<std::string> RowReader::trimmed(std::vector<std::string> entries) {
    for (auto& entry : entries) {
        entry = trim(entry);
    }
    return entries;
}

std::vector<std::string> RowReader::textArray(const engine::Json& value) {
    std::vector<std::string> texts;
    for (const auto& element : value.elements()) {
        if (auto entry = element.asText()) {
            texts.push_back(std::move(*entry));
        }
    }
    return texts;
}

engine::Json RowReader::toJson(const std::vector<std::string>& texts) {
    engine::Json array = engine::Json::array();
    for (const auto& entry : texts) {
        array.push(entry);
    }
    return array;
}

} // namespace brazemire
