#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace brazemire {

/// Locations taken out of play: no competitions, never unlocked, never a fast-travel destination.
struct DebugOptions {
    static constexpr std::array<std::string_view, 1> disabledLocations{"istanbul"};

    static bool isDisabledLocation(std::string_view locationID) {
        return std::find(disabledLocations.begin(), disabledLocations.end(), locationID) != disabledLocations.end();
    }
};

} // namespace brazemire
