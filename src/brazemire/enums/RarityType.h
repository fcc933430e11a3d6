#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The rarity tier of an ingredient, which picks its card, its price and its chances.
enum class RarityType { STAPLE, COMMON, UNCOMMON, RARE };

template <>
struct EnumNames<RarityType> {
    static constexpr std::array<std::string_view, 4> names{"STAPLE", "COMMON", "UNCOMMON", "RARE"};
};

} // namespace brazemire
