#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <optional>
#include <string_view>

namespace brazemire {

/// The kind of a city or town. Only two groups matter: towns are open from the start and show themselves as
/// the vehicle comes near; cities open through the unlocking chain and are shown by the nearby display.
enum class LocationType { TOWN, RARE_TOWN, MAJOR, MINOR };

template <>
struct EnumNames<LocationType> {
    static constexpr std::array<std::string_view, 4> names{"TOWN", "RARE_TOWN", "MAJOR", "MINOR"};
};

/// A row of no known kind is neither a town nor a city.
inline bool isTownType(std::optional<LocationType> type) {
    return type == LocationType::TOWN || type == LocationType::RARE_TOWN;
}

inline bool isCityType(std::optional<LocationType> type) {
    return type == LocationType::MAJOR || type == LocationType::MINOR;
}

} // namespace brazemire
