/*
 * Lists the goods that can be bought and gives each a text name through which EnumUtil converts in
 * both directions. The names do double duty as the source of backend codes, so their spelling
 * matters beyond this program.
 */
#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// A good paid for with gems or real money; the lower-cased name is its backend code outside the store.
enum class VirtualGoodType {
    // Changing a name here and in the array also changes the lower-cased code made from it:
    // FAST_TRAVEL gives "fast_travel". Reading that code back works because EnumUtil upper-cases a
    // text before comparing.
    GEMS_10,
    GEMS_50,
    GEMS_100,
    GEMS_500,
    GEMS_999,
    CHEF_SLOT,
    CHEF_SKIN,
    CHEF_UNLOCK,
    RECIPE_SLOT,
    STAT_RESET,
    TRAIT_3,
    INGREDIENT_PACK_DIAMOND,
    INGREDIENT_PACK_GOLD,
    INGREDIENT_PACK_SILVER,
    DISABLE_ADS,
    FAST_TRAVEL,
    SECOND_WIND,
    PVP_FEE,
    SALVAGE_INGREDIENTS,
    INSTALEARN_RECIPE,
    BLACK_MARKET_COMMON,
    BLACK_MARKET_UNCOMMON,
    BLACK_MARKET_RARE
};

template <>
struct EnumNames<VirtualGoodType> {
    // Entries follow the enum's order, since the position is the value: "FAST_TRAVEL" at index 15
    // becomes value 15. The size must grow with the enum. Too many names for it do not compile,
    // while too few leave empty entries at the end, which an empty text would then match.
    static constexpr std::array<std::string_view, 23> names{"GEMS_10",
                                                            "GEMS_50",
                                                            "GEMS_100",
                                                            "GEMS_500",
                                                            "GEMS_999",
                                                            "CHEF_SLOT",
                                                            "CHEF_SKIN",
                                                            "CHEF_UNLOCK",
                                                            "RECIPE_SLOT",
                                                            "STAT_RESET",
                                                            "TRAIT_3",
                                                            "INGREDIENT_PACK_DIAMOND",
                                                            "INGREDIENT_PACK_GOLD",
                                                            "INGREDIENT_PACK_SILVER",
                                                            "DISABLE_ADS",
                                                            "FAST_TRAVEL",
                                                            "SECOND_WIND",
                                                            "PVP_FEE",
                                                            "SALVAGE_INGREDIENTS",
                                                            "INSTALEARN_RECIPE",
                                                            "BLACK_MARKET_COMMON",
                                                            "BLACK_MARKET_UNCOMMON",
                                                            "BLACK_MARKET_RARE"};
};

} // namespace brazemire
