#pragma once

#include "backend/protocol/Request.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::backend {

/// Builds the attributes object of an event, one typed value at a time, without the JSON library.
class AttributeSet {
public:
    AttributeSet& add(std::string_view name, std::int64_t value);
    AttributeSet& add(std::string_view name, std::string_view text);
    AttributeSet& add(std::string_view name, const char* text) { return add(name, std::string_view(text)); }
    AttributeSet& add(std::string_view name, bool value);
    /// `json` must hold one JSON value; text that does not parse is left out.
    AttributeSet& addJson(std::string_view name, std::string_view json);

    JsonText toJson() const;

private:
    std::vector<std::pair<std::string, std::string>> _entries;
};

/// A text as a JSON string literal, with quotes and escapes.
std::string quoteJson(std::string_view text);

} // namespace brazemire::backend
