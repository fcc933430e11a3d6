#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The three stats of a chef.
enum class ChefTraitType { SKILL, CREATIVITY, TENACITY };

template <>
struct EnumNames<ChefTraitType> {
    static constexpr std::array<std::string_view, 3> names{"SKILL", "CREATIVITY", "TENACITY"};
};

} // namespace brazemire
