#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What a judge at the table is doing; each loops one animation of the judge's skeleton.
enum class JudgeActorAnimationType { IDLE, GREET, CLAP, TALK, TASTE };

template <>
struct EnumNames<JudgeActorAnimationType> {
    static constexpr std::array<std::string_view, 5> names{"IDLE", "GREET", "CLAP", "TALK", "TASTE"};
};

} // namespace brazemire
