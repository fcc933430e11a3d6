/*
 * Reads files whole, parses them with nlohmann's ordered JSON and finds line numbers by counting
 * newlines in the text. `read` chains `readBytes` and `parse`, and each failure on that path adds
 * one diagnostic. `KeyLines` works on the raw text apart from the parser and keeps only a view of
 * it, so that text must outlive it.
 */
#include "bake/JsonSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brazemire::bake::JsonSource {

namespace {

// nlohmann's messages start with its own bookkeeping ("[json.exception.parse_error.101] parse error at
// line 3, column 5: "); authors need only what went wrong, since the line is given separately.
std::string plainReason(const std::string& message) {
    std::size_t colon = message.rfind(": ");
    std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
    return "is not valid JSON: " + reason;
}

} // namespace

int lineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

int KeyLines::lineOf(std::string_view key) {
    // Starts at the last key found, not after it, so asking for the same key again gives the same
    // line.
    std::size_t at = find(key, _at);
    if (at == std::string_view::npos && _at > 0) {
        _at = 0;
        _line = 1;
        at = find(key, 0);
    }
    if (at == std::string_view::npos) {
        return 0;
    }
    // `_line` is the line of `_at`, so only the newlines between the two places are added; the two
    // members must change together.
    _line += static_cast<int>(std::count(_text.begin() + static_cast<std::ptrdiff_t>(_at),
                                         _text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    _at = at;
    return _line;
}

std::size_t KeyLines::find(std::string_view key, std::size_t from) const {
    const std::string quoted = "\"" + std::string(key) + "\"";
    for (std::size_t at = _text.find(quoted, from); at != std::string_view::npos; at = _text.find(quoted, at + 1)) {
        std::size_t after = at + quoted.size();
        while (after < _text.size() && (_text[after] == ' ' || _text[after] == '\t')) {
            ++after;
        }
        // The colon tells a key from a value: in {"a": "b", "b": 1}, a search for b passes over
        // the first "b", which a comma follows.
        if (after < _text.size() && _text[after] == ':') {
            return at;
        }
    }
    return std::string_view::npos;
}

std::optional<nlohmann::ordered_json> parse(const std::filesystem::path& file, std::string_view text,
                                            Diagnostics& problems) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The byte count points just past the offending character.
        std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        problems.push_back({file.string(), lineAt(text, offset), plainReason(error.what())});
    }
    return std::nullopt;
}

std::optional<std::string> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it gives an empty string rather
    // than none.
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<nlohmann::ordered_json> read(const std::filesystem::path& file, Diagnostics& problems) {
    std::optional<std::string> text = readBytes(file);
    if (!text) {
        problems.push_back({file.string(), 0, "cannot be read"});
        return std::nullopt;
    }
    return parse(file, *text, problems);
}

} // namespace brazemire::bake::JsonSource
