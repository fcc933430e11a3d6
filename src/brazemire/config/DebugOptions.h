#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace brazemire {

/// Locations taken out of play: no competitions, never unlocked, never a fast-travel destination.
struct DebugOptions {
    static constexpr std::array<std::string_view, 1> disabledLocations{"istanbul"};

    static bool isDisabledLocation(std::string_view locationID) {
        return std::find(disabledLocations.begin(), disabledLocations.end(), locationID) != disabledLocations.end();
    }

    /// The debug-log line of the unlocking chain and of fast travel when they pass a disabled location by.
    static std::string skippedLocationLine(std::string_view locationID) {
        return "###################### DISABLED LOCATION " + std::string(locationID) + ". Moving froward.";
    }
};

} // namespace brazemire
