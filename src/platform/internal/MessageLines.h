#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brazemire::platform::internal {

/// The device's own message box draws each line as it comes, however wide: this breaks a text into lines of at most
/// `columns` characters, between words where it can and inside a word longer than a line. Line breaks of the text
/// stay; UTF-8 sequences are never cut.
std::string wrapMessageLines(std::string_view text, std::size_t columns);

} // namespace brazemire::platform::internal
