#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What drifts over the map.
enum class SkyDecorationType { BIRD, CLOUD };

template <>
struct EnumNames<SkyDecorationType> {
    static constexpr std::array<std::string_view, 2> names{"BIRD", "CLOUD"};
};

/// What plays on land; sheep are a decoration of their own, so the land's draw never picks them.
enum class LandTileDecorationType { BUNNY, BUTTERFLY, SHEEPS };

template <>
struct EnumNames<LandTileDecorationType> {
    static constexpr std::array<std::string_view, 3> names{"BUNNY", "BUTTERFLY", "SHEEPS"};
};

} // namespace brazemire
