#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The pose sets the chefs go through while they cook.
enum class BattleSequenceType { IDLE, PREPARATION, COOKING, PLATING, DONE };

template <>
struct EnumNames<BattleSequenceType> {
    static constexpr std::array<std::string_view, 5> names{"IDLE", "PREPARATION", "COOKING", "PLATING", "DONE"};
};

} // namespace brazemire
