#pragma once

#include <optional>
#include <string_view>

namespace brazemire::skeleton {

/// A tint with alpha, each channel from 0 to 1, as skeleton files write it ("rrggbbaa").
struct SlotColor {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    /// The colour of eight hexadecimal digits, or of six with alpha 1; none for other text.
    static std::optional<SlotColor> fromHex(std::string_view text);
};

} // namespace brazemire::skeleton
