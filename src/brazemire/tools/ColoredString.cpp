/*
 * Turns the colour name kept with a text into its RGB number; a value outside the enum falls
 * through to black.
 */
#include "brazemire/tools/ColoredString.h"

namespace brazemire {

std::uint32_t ColoredString::getStringColorInt() const {
    switch (_stringColor) {
    case StringColor::BLACK:
        return 0x000000;
    case StringColor::RED:
        return 0xFF0000;
    case StringColor::GREEN:
        return 0x009933;
    case StringColor::BLUE:
        return 0x0000FF;
    case StringColor::PURPLE:
        return 0xCC33FF;
    }
    return 0x000000;
}

} // namespace brazemire
