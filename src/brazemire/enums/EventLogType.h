#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What a quest-log entry shows: a competition or a tip.
enum class EventLogType { COMPETITION, TIP };

template <>
struct EnumNames<EventLogType> {
    static constexpr std::array<std::string_view, 2> names{"COMPETITION", "TIP"};
};

} // namespace brazemire
