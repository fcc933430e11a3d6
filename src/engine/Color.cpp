/*
 * Converts colours between packed integers, text and four 8-bit channels, and combines tints. Text
 * is parsed to an integer first and then split by colorFromRgb, so the channel order is decided in
 * one place.
 */
#include "engine/Color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brazemire::engine {

Rgba colorFromRgb(std::uint32_t rgb, double alpha) {
    // Clamping first keeps the rounded alpha within a byte; 0.5 gives 127.5, which rounds to 128.
    const double clamped = std::clamp(alpha, 0.0, 1.0);
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>(std::lround(clamped * 255))};
}

std::uint32_t rgbOf(Rgba color) {
    return (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | std::uint32_t{color.b};
}

std::optional<Rgba> colorFromText(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with("#")) {
        digits.remove_prefix(1);
    } else if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
    } else {
        return std::nullopt;
    }
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t packed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), packed, 16);
    // from_chars stops at the first character that is not a hex digit, so the end check is what
    // refuses "#12zz56".
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    if (digits.size() == 6) {
        return colorFromRgb(packed);
    }
    // With eight digits alpha is the lowest byte: "#11223380" splits into 0x112233 and alpha 0x80.
    Rgba color = colorFromRgb(packed >> 8);
    color.a = static_cast<std::uint8_t>(packed & 0xFF);
    return color;
}

Rgba multiply(Rgba left, Rgba right) {
    // Adding 127 rounds to nearest: 128 times 127 gives 64, where plain division would give 63.
    const auto channel = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {channel(left.r, right.r), channel(left.g, right.g), channel(left.b, right.b), channel(left.a, right.a)};
}

} // namespace brazemire::engine
