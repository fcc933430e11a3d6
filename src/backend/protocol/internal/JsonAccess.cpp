/*
 * Turns text into JSON values and back, and reads typed values out of them. Bad input is reported
 * by an empty result rather than an exception. The member readers all go through member(), which
 * also covers a value that is no object, so callers can probe foreign data without checking its
 * shape first.
 */
#include "backend/protocol/internal/JsonAccess.h"

#include "backend/protocol/Limits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace brazemire::backend::json {

namespace {

// The JSON library walks nested values recursively, so depth is checked on the raw text first.
bool nestsWithin(std::string_view text, int maxDepth) {
    // Brackets count only outside strings: "[[[" as a JSON string has depth 0. The escape flag
    // keeps the quote in \" from ending the string early.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<Value> parse(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes || !nestsWithin(text, limits::kMaxJsonDepth)) {
        return std::nullopt;
    }
    // No callback, and false for exceptions: malformed text gives a discarded value, tested next.
    Value value = Value::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::string dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The pointer refers into `object`, so it must not outlive that value.
const Value* member(const Value& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> stringMember(const Value& object, std::string_view key) {
    const Value* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> boolMember(const Value& object, std::string_view key) {
    const Value* value = member(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::int64_t> asInteger(const Value& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_float()) {
        // 7.0 gives 7 and 7.5 gives none. The range test must come before the cast, since
        // converting a double that does not fit is undefined.
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9.2233720368547758e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::int64_t> integerMember(const Value& object, std::string_view key) {
    const Value* value = member(object, key);
    return value == nullptr ? std::nullopt : asInteger(*value);
}

std::optional<double> asLenientNumber(const Value& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string trimmed = text.substr(first, last - first + 1);
    // strtod follows the C locale, which the backend never changes: a point is always the decimal mark.
    char* end = nullptr;
    double d = std::strtod(trimmed.c_str(), &end);
    // The number must reach the end of the trimmed text, so " 12.5 " is 12.5 but "12x" is refused.
    // "inf", "nan" and "1e999" parse, yet fail the finite test.
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

} // namespace brazemire::backend::json
