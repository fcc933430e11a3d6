#pragma once

#include "brazemire/tools/StringColor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace brazemire {

/// A text and the colour it is shown in, as the battle's achievement lines carry them.
class ColoredString {
public:
    ColoredString(std::string str, StringColor stringColor) : _str(std::move(str)), _stringColor(stringColor) {}

    const std::string& get_str() const { return _str; }
    StringColor get_stringColor() const { return _stringColor; }
    /// The colour as 0xRRGGBB.
    std::uint32_t getStringColorInt() const;

private:
    std::string _str;
    StringColor _stringColor;
};

} // namespace brazemire
