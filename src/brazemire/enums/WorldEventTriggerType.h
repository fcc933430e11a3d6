#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What a world event is triggered by.
enum class WorldEventTriggerType { LOCATION, LOGIN };

template <>
struct EnumNames<WorldEventTriggerType> {
    static constexpr std::array<std::string_view, 2> names{"LOCATION", "LOGIN"};
};

} // namespace brazemire
