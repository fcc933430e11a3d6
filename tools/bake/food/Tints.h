#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::food {

/// Colour arithmetic on "#rrggbb" texts, for the sauces and shades of composed dishes.
namespace Tints {

/// Whether the text is a "#rrggbb" colour.
bool valid(const std::string& colour);
/// The even mix of the colours; none for an empty list.
std::optional<std::string> mix(const std::vector<std::string>& colours);
/// The colour moved towards black (negative amount) or white (positive), amount from -1 to 1.
std::string shade(const std::string& colour, double amount);
/// The fill colour that covers most of an SVG body, judged by the length of the paths that use it.
std::optional<std::string> dominant(const std::string& body);

} // namespace Tints

} // namespace brazemire::bake::food
