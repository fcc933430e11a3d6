#pragma once

#include "brazemire/enums/EnumUtil.h"
#include "brazemire/enums/EventCategoryType.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What a quest-log entry shows: a competition or a tip.
enum class EventLogType { COMPETITION, TIP };

template <>
struct EnumNames<EventLogType> {
    static constexpr std::array<std::string_view, 2> names{"COMPETITION", "TIP"};
};

/// The fights' categories list competitions, the rest tips.
constexpr EventLogType logTypeOf(EventCategoryType category) {
    switch (category) {
    case EventCategoryType::RECIPE_TIPS:
    case EventCategoryType::INGREDIENT_TIPS:
    case EventCategoryType::CHARACTER_TIPS:
        return EventLogType::TIP;
    default:
        return EventLogType::COMPETITION;
    }
}

} // namespace brazemire
