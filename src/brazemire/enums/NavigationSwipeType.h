#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The axis of a swipe, as a setting of the detector and as the tag of a swipe.
enum class NavigationSwipeType { VERTICAL, HORIZONTAL, BOTH };

template <>
struct EnumNames<NavigationSwipeType> {
    static constexpr std::array<std::string_view, 3> names{"VERTICAL", "HORIZONTAL", "BOTH"};
};

} // namespace brazemire
