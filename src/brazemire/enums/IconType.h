#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// Where the picture of an icon comes from.
enum class IconType { RECIPE, PHOTO, CHARACTER, INGREDIENT, ICON };

template <>
struct EnumNames<IconType> {
    static constexpr std::array<std::string_view, 5> names{"RECIPE", "PHOTO", "CHARACTER", "INGREDIENT", "ICON"};
};

} // namespace brazemire
