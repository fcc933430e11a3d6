#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace brazemire::engine {

Rgba colorFromRgb(std::uint32_t rgb, double alpha) {
    const double clamped = std::clamp(alpha, 0.0, 1.0);
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>(std::lround(clamped * 255))};
}

std::uint32_t rgbOf(Rgba color) {
    return (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | std::uint32_t{color.b};
}

Rgba multiply(Rgba left, Rgba right) {
    const auto channel = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {channel(left.r, right.r), channel(left.g, right.g), channel(left.b, right.b), channel(left.a, right.a)};
}

} // namespace brazemire::engine
