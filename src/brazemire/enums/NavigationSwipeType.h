#pragma once

#include "brazemire/enums/EnumUtil.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The axis of a swipe, as a setting of the detector and as the tag of a swipe; the detector's own type.
using NavigationSwipeType = pallimo::NavigationSwipeType;

template <>
struct EnumNames<NavigationSwipeType> {
    static constexpr std::array<std::string_view, 3> names{"VERTICAL", "HORIZONTAL", "BOTH"};
};

} // namespace brazemire
