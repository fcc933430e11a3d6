#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The food groups of ingredients, in the order the filters list them.
enum class IngredientTypes {
    STARCHES,
    PROTEINS,
    VEGETABLES,
    FRUITS,
    DAIRY,
    LIQUIDS,
    SWEETS,
    HERBS_AND_SPICES,
    NUTS_AND_SEEDS
};

template <>
struct EnumNames<IngredientTypes> {
    static constexpr std::array<std::string_view, 9> names{
        "STARCHES", "PROTEINS", "VEGETABLES",       "FRUITS",        "DAIRY",
        "LIQUIDS",  "SWEETS",   "HERBS_AND_SPICES", "NUTS_AND_SEEDS"};
};

} // namespace brazemire
