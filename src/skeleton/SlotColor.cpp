/*
 * Parses hexadecimal tint text into four channels between 0 and 1, answering none for a wrong
 * length or a non-hexadecimal character.
 */
#include "skeleton/SlotColor.h"

#include <charconv>
#include <cstdint>

namespace brazemire::skeleton {

namespace {

constexpr double kChannelMax = 255;

} // namespace

std::optional<SlotColor> SlotColor::fromHex(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    if (text.size() == 6) {
        // Six digits gain a full alpha byte: ff8000 becomes ff8000ff, so red is 1 and green
        // 128/255.
        value = (value << 8) | 0xffU;
    }
    const auto channel = [value](int shift) { return static_cast<double>((value >> shift) & 0xffU) / kChannelMax; };
    return SlotColor{channel(24), channel(16), channel(8), channel(0)};
}

} // namespace brazemire::skeleton
