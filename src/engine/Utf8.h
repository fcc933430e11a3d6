#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brazemire::engine {

/// Text goes by character, not by byte. Malformed bytes count as one character each and are kept as they are.
namespace utf8 {

/// The number of characters.
std::size_t length(std::string_view text);
/// `count` characters from character `start`; what lies past the end is left out.
std::string cut(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);
/// The text with every letter upper-cased, accented Latin, Greek and Cyrillic included.
std::string upper(std::string_view text);
/// The text with every letter lower-cased.
std::string lower(std::string_view text);
/// The code point at byte `offset`, moving `offset` past it.
char32_t decode(std::string_view text, std::size_t& offset);
/// Appends a code point's bytes.
void append(std::string& text, char32_t codePoint);
/// The text with every occurrence of `what` replaced by `with`, left to right, never inside a replacement; an
/// empty `what` changes nothing.
std::string replaceAll(std::string text, std::string_view what, std::string_view with);

} // namespace utf8

} // namespace brazemire::engine
