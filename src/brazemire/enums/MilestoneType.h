#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// Milestones of the player's progress, each recorded once.
enum class MilestoneType { STARTED_GAME, FINISHED_TUTORIAL, DEFEATED_VEDOZ };

template <>
struct EnumNames<MilestoneType> {
    static constexpr std::array<std::string_view, 3> names{"STARTED_GAME", "FINISHED_TUTORIAL", "DEFEATED_VEDOZ"};
};

} // namespace brazemire
