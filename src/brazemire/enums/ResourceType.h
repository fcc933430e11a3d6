#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// What an encounter, a cost or a reward changes.
enum class ResourceType { CASH, FAME, GEM, INGREDIENT, ZAZEVUVEDIV };

template <>
struct EnumNames<ResourceType> {
    static constexpr std::array<std::string_view, 5> names{"CASH", "FAME", "GEM", "INGREDIENT", "ZAZEVUVEDIV"};
};

} // namespace brazemire
