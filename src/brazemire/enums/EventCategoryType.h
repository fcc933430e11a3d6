#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The categories of the quest log; a label is the name with blanks for underscores.
enum class EventCategoryType {
    BOSS_FIGHTS,
    RECRUIT_FIGHTS,
    VEDOZ_LOCATION_FIGHTS,
    MISSIONS,
    RECIPE_TIPS,
    INGREDIENT_TIPS,
    CHARACTER_TIPS
};

template <>
struct EnumNames<EventCategoryType> {
    static constexpr std::array<std::string_view, 7> names{"BOSS_FIGHTS",   "RECRUIT_FIGHTS", "VEDOZ_LOCATION_FIGHTS",
                                                           "MISSIONS",      "RECIPE_TIPS",    "INGREDIENT_TIPS",
                                                           "CHARACTER_TIPS"};
};

} // namespace brazemire
