/*
 * Works on colours by splitting the text into three channels from 0 to 255, doing the sums in
 * doubles and writing them back as lower-case text. mix and shade expect texts that valid accepts,
 * while dominant picks its colours out of SVG markup itself.
 */
#include "food/Tints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <map>
#include <regex>

namespace brazemire::bake::food::Tints {

namespace {

using Rgb = std::array<double, 3>;

// "#ff8000" gives 255, 128 and 0. The text is not checked, and std::stoi throws where no hex digit
// stands.
Rgb parse(const std::string& colour) {
    Rgb rgb{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        rgb[channel] = std::stoi(colour.substr(1 + channel * 2, 2), nullptr, 16);
    }
    return rgb;
}

std::string text(const Rgb& rgb) {
    auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

} // namespace

bool valid(const std::string& colour) {
    static const std::regex kColour("#[0-9a-fA-F]{6}");
    return std::regex_match(colour, kColour);
}

// Red "#ff0000" and blue "#0000ff" average to 127.5 in two channels, which rounds to "#800080".
std::optional<std::string> mix(const std::vector<std::string>& colours) {
    if (colours.empty()) {
        return std::nullopt;
    }
    Rgb sum{};
    for (const std::string& colour : colours) {
        Rgb rgb = parse(colour);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sum[channel] += rgb[channel];
        }
    }
    for (double& channel : sum) {
        channel /= static_cast<double>(colours.size());
    }
    return text(sum);
}

// Each channel goes the given part of the way to its target: "#804020" at -0.5 becomes "#402010".
std::string shade(const std::string& colour, double amount) {
    Rgb rgb = parse(colour);
    double target = amount < 0 ? 0.0 : 255.0;
    double weight = std::fabs(amount);
    for (double& channel : rgb) {
        channel += (target - channel) * weight;
    }
    return text(rgb);
}

std::optional<std::string> dominant(const std::string& body) {
    // Matches only where the fill comes before the path data in the same tag; the space before d
    // keeps an attribute such as id from matching.
    static const std::regex kFilledPath(R"re(fill="(#[0-9a-fA-F]{6})"[^>]*\sd="([^"]*)")re");
    std::map<std::string, std::size_t> lengths;
    for (auto match = std::sregex_iterator(body.begin(), body.end(), kFilledPath); match != std::sregex_iterator();
         ++match) {
        lengths[(*match)[1].str()] += (*match)[2].length();
    }
    if (lengths.empty()) {
        return std::nullopt;
    }
    // On a tie the colour that sorts first wins, as the map is ordered and max_element keeps the
    // first largest.
    auto best = std::max_element(lengths.begin(), lengths.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return best->first;
}

} // namespace brazemire::bake::food::Tints
