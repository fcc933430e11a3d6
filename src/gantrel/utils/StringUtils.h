#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brazemire::engine {
class Font;
}

namespace brazemire::gantrel {

/// Texts for labels: decimal places, capitals and where a character falls in a line.
class StringUtils {
public:
    static constexpr int kDefaultDecimalPlaces = 2;

    /// Pads a number written as text with zeros to at least `places` decimals ("12" gives "12.00", "4.5"
    /// gives "4.50"); digits are never removed.
    static std::string forceDecimalPlaces(std::string_view number, int places = kDefaultDecimalPlaces);
    /// The first character upper-cased and the rest lower-cased ("bBQ" gives "Bbq").
    static std::string capitalizeFirstLetterOfWord(std::string_view text);
    /// How far from the text's left edge character `index` starts, set in the font at the size; with `half`
    /// its middle.
    static double getWidthAtCharacterIndex(std::string_view text, std::size_t index, engine::Font& font,
                                           double fontSize, bool half = true);
};

} // namespace brazemire::gantrel
