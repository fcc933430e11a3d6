/*
 * Reads single values out of an event's JSON attributes for the rules that apply it. A missing
 * value, one of the wrong type and one outside its limits all give the same empty result, so a
 * rule has one case to refuse.
 */
#include "backend/service/EventAttributes.h"

#include "backend/service/ServiceImpl.h"

#include <charconv>

namespace brazemire::backend {

namespace {
constexpr std::size_t kMaxIdLength = 64;
}

// Both bounds are allowed values. An integer outside them is refused, not pulled back into range.
std::optional<std::int64_t> integerAttribute(const EventContext& context, std::string_view name, std::int64_t min,
                                             std::int64_t max) {
    auto value = json::integerMember(context.attributes, name);
    if (!value || *value < min || *value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> textAttribute(const EventContext& context, std::string_view name, std::size_t maxLength) {
    auto value = json::stringMember(context.attributes, name);
    if (!value || !isCleanText(*value, maxLength)) {
        return std::nullopt;
    }
    return value;
}

// Accepts 1 to 64 characters out of a-z, 0-9 and underscore. The ranges are spelled out, so the
// locale has no say.
bool isTableId(std::string_view text) {
    if (text.empty() || text.size() > kMaxIdLength) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> idAttribute(const EventContext& context, std::string_view name) {
    auto value = json::stringMember(context.attributes, name);
    if (!value || !isTableId(*value)) {
        return std::nullopt;
    }
    return value;
}

// Numbers months in one unbroken row, so neighbours differ by 1 across a new year too: "1970-12"
// gives 1970 * 12 + 11 = 23651 and "1971-1" gives 23652. Anything malformed gives -1, which no
// valid month can reach.
int monthIndex(std::string_view monthKey) {
    auto dash = monthKey.find('-');
    if (dash != 4 || monthKey.size() < 6 || monthKey.size() > 7) {
        return -1;
    }
    int year = 0;
    int month = 0;
    auto yearPart = monthKey.substr(0, 4);
    auto monthPart = monthKey.substr(5);
    // from_chars stops quietly at the first character that is no digit, so the end pointer is
    // compared to make sure the whole part was a number.
    if (std::from_chars(yearPart.data(), yearPart.data() + yearPart.size(), year).ptr !=
            yearPart.data() + yearPart.size() ||
        std::from_chars(monthPart.data(), monthPart.data() + monthPart.size(), month).ptr !=
            monthPart.data() + monthPart.size()) {
        return -1;
    }
    // A leading zero is refused so that each month has one spelling: "1970-1" passes and "1970-01"
    // does not. As text, the two would count as different months.
    if (year < 1970 || month < 1 || month > 12 || monthPart.front() == '0') {
        return -1;
    }
    return year * 12 + (month - 1);
}

bool isMonthKey(std::string_view text) {
    return monthIndex(text) >= 0;
}

} // namespace brazemire::backend
