#pragma once

// The backend's one way into the JSON library. Only the backend's own .cpp files include this header.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire::backend::json {

using Value = nlohmann::ordered_json;

/// Parses text that is no larger than `maxBytes` and nests no deeper than the protocol allows; none
/// otherwise.
std::optional<Value> parse(std::string_view text, std::size_t maxBytes);

/// Compact text of a value; invalid UTF-8 in strings is replaced rather than thrown over.
std::string dump(const Value& value);

/// The member of an object, or null when the value is no object or lacks it.
const Value* member(const Value& object, std::string_view key);

std::optional<std::string> stringMember(const Value& object, std::string_view key);
std::optional<bool> boolMember(const Value& object, std::string_view key);
/// A whole number: a JSON integer, or a real without fraction, within 64 bits.
std::optional<std::int64_t> integerMember(const Value& object, std::string_view key);
std::optional<std::int64_t> asInteger(const Value& value);
/// A number as the tables write them: a JSON number or text spelling one, blanks ignored.
std::optional<double> asLenientNumber(const Value& value);

} // namespace brazemire::backend::json
