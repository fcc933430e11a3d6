/*
 * Pads, capitalises and measures label texts. Case and cutting go through the UTF-8 helpers, and a
 * character's position comes from measuring the text in front of it.
 */
#include "gantrel/utils/StringUtils.h"

#include "engine/TextLayout.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire::gantrel {

namespace {

double widthOfFirstCharacters(std::string_view text, std::size_t count, engine::Font& font, double fontSize) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    return engine::TextLayout::measure(font, engine::utf8::cut(text, 0, count), style).width();
}

} // namespace

std::string StringUtils::forceDecimalPlaces(std::string_view number, int places) {
    std::string padded(number);
    const std::size_t point = padded.find('.');
    if (point == std::string::npos) {
        // The lower bound of 0 keeps a negative count from turning into a huge unsigned length.
        return padded + "." + std::string(static_cast<std::size_t>(std::max(places, 0)), '0');
    }
    // Counts what follows the point: "4.5" has 3 - 1 - 1 = 1 decimal, so one zero is added for two
    // places.
    const auto decimals = static_cast<int>(padded.size() - point - 1);
    if (decimals < places) {
        padded.append(static_cast<std::size_t>(places - decimals), '0');
    }
    return padded;
}

std::string StringUtils::capitalizeFirstLetterOfWord(std::string_view text) {
    return engine::utf8::upper(engine::utf8::cut(text, 0, 1)) + engine::utf8::lower(engine::utf8::cut(text, 1));
}

double StringUtils::getWidthAtCharacterIndex(std::string_view text, std::size_t index, engine::Font& font,
                                             double fontSize, bool half) {
    const double before = widthOfFirstCharacters(text, index, font, fontSize);
    if (!half) {
        return before;
    }
    const double through = widthOfFirstCharacters(text, index + 1, font, fontSize);
    // The character's own width is the difference of the two measurements: with 30 before it and
    // 42 through it, the middle lies at 36.
    return before + (through - before) / 2;
}

} // namespace brazemire::gantrel
