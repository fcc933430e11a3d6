#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The kind of a competition, which decides where it is offered and what a win does.
enum class CompetitionType { DEFAULT, PVP, BOSS, RECRUIT, QUEST, VEDOZLOC, VEDOZFIGHT, MISSION };

template <>
struct EnumNames<CompetitionType> {
    static constexpr std::array<std::string_view, 8> names{"DEFAULT", "PVP",      "BOSS",       "RECRUIT",
                                                           "QUEST",   "VEDOZLOC", "VEDOZFIGHT", "MISSION"};
};

} // namespace brazemire
