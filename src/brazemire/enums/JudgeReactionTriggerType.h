#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// Why a judge's comment list is chosen, tried in this order.
enum class JudgeReactionTriggerType {
    THREE_THEMES_HIT,
    PREF_1_HIT,
    PREF_2_HIT,
    PREF_3_HIT,
    PREF_4_HIT,
    ONE_TWO_THEMES_HIT,
    DEFAULT
};

template <>
struct EnumNames<JudgeReactionTriggerType> {
    static constexpr std::array<std::string_view, 7> names{
        "THREE_THEMES_HIT", "PREF_1_HIT", "PREF_2_HIT", "PREF_3_HIT", "PREF_4_HIT", "ONE_TWO_THEMES_HIT", "DEFAULT"};
};

} // namespace brazemire
