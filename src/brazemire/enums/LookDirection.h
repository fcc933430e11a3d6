#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// Which way an actor faces.
enum class LookDirection { LEFT, RIGHT };

template <>
struct EnumNames<LookDirection> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};

} // namespace brazemire
