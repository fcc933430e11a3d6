#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace brazemire::engine {

using platform::Rgba;

/// A colour written "#rrggbb", "#rrggbbaa" or "0xRRGGBB", as layouts and tables give them; none for other text.
std::optional<Rgba> colorFromText(std::string_view text);
/// A colour from the 0xRRGGBB form the game's tables and layouts use, with an alpha from 0 to 1.
Rgba colorFromRgb(std::uint32_t rgb, double alpha = 1);
/// The 0xRRGGBB form of a colour, alpha left out.
std::uint32_t rgbOf(Rgba color);
/// Two colours multiplied channel by channel, as tints combine.
Rgba multiply(Rgba left, Rgba right);

} // namespace brazemire::engine
