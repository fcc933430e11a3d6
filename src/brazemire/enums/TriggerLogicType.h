/*
 * Pairs each award statistic with its text name, so that EnumUtil can convert between the two.
 */
#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The statistic by which a chef of the school is nominated for an award.
enum class TriggerLogicType {
    CHEF_FAME_POINTS,
    CHEF_DISH_WON,
    CHEF_FEMALE_LEVEL,
    CHEF_MALE_LEVEL,
    SCHOOL_TOWNS_VISITED,
    SCHOOL_CHEFS_RECRUITED,
    CHEF_INVENTED_RECIPES,
    INGREDIENTS_RARE,
    GIGGLES_FIGHT,
    LEARNED_GEO,
    VEDOZ_WIN
};

// EnumUtil uses a value's ordinal as the index into this array, and the index of a matching name
// as the value, so both lists must keep one order. INGREDIENTS_RARE is value 7 and reads names[7];
// inserting a value in the enum alone would shift the names of those after it.
template <>
struct EnumNames<TriggerLogicType> {
    static constexpr std::array<std::string_view, 11> names{"CHEF_FAME_POINTS",
                                                            "CHEF_DISH_WON",
                                                            "CHEF_FEMALE_LEVEL",
                                                            "CHEF_MALE_LEVEL",
                                                            "SCHOOL_TOWNS_VISITED",
                                                            "SCHOOL_CHEFS_RECRUITED",
                                                            "CHEF_INVENTED_RECIPES",
                                                            "INGREDIENTS_RARE",
                                                            "GIGGLES_FIGHT",
                                                            "LEARNED_GEO",
                                                            "VEDOZ_WIN"};
};

} // namespace brazemire
