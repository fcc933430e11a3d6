/*
 * Builds the text of a JSON object piece by piece. Each add stores its value as finished JSON
 * text, and toJson joins the stored pairs with colons and commas. Names and string values go
 * through quoteJson, so quotes and control characters in them come out escaped.
 */
#include "backend/protocol/JsonText.h"

#include "backend/protocol/Limits.h"
#include "backend/protocol/internal/JsonAccess.h"

namespace brazemire::backend {

AttributeSet& AttributeSet::add(std::string_view name, std::int64_t value) {
    _entries.emplace_back(std::string(name), std::to_string(value));
    return *this;
}

AttributeSet& AttributeSet::add(std::string_view name, std::string_view text) {
    _entries.emplace_back(std::string(name), quoteJson(text));
    return *this;
}

AttributeSet& AttributeSet::add(std::string_view name, bool value) {
    _entries.emplace_back(std::string(name), value ? "true" : "false");
    return *this;
}

// Parsing and dumping again stores one valid value in compact form. A name added twice is written
// twice, in call order.
AttributeSet& AttributeSet::addJson(std::string_view name, std::string_view jsonText) {
    auto value = json::parse(jsonText, limits::kMaxMessageBytes);
    if (value) {
        _entries.emplace_back(std::string(name), json::dump(*value));
    }
    return *this;
}

JsonText AttributeSet::toJson() const {
    std::string out = "{";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += quoteJson(_entries[i].first);
        out += ':';
        out += _entries[i].second;
    }
    out += '}';
    return out;
}

std::string quoteJson(std::string_view text) {
    return json::dump(json::Value(std::string(text)));
}

} // namespace brazemire::backend
