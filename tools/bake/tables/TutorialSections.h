#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace brazemire::bake::tables {

// The tutorial sections that the game's scenes start by id, in the order the opening meets them.
inline constexpr std::array<std::string_view, 32> kTutorialSections = {
    "start",
    "battle1_start",
    "battle1_beforethemereveal",
    "battle1_recipeselection",
    "battle2_recipeselection",
    "battle1_beforejudging",
    "battle1_resultscreen",
    "battle2_resultscreen",
    "world_afterbattle1_part1",
    "world_afterbattle1_part2",
    "world_afterbattle1_part3",
    "world_afterbattle2",
    "world_minimap_firsttime",
    "world_market_selectchef",
    "world_market_ingredientreveal1",
    "world_market_ingredientreveal2",
    "store_firsttime",
    "pvpcity_firsttime",
    "pvpsocial_firsttime",
    "base_main",
    "base_chefmanagement",
    "base_training",
    "base_training_result",
    "base_invention",
    "base_invention_results1",
    "base_invention_results2",
    "base_upgrade",
    "base_upgrade_results1",
    "world_questlog_firsttime",
    "world_vedoz_firsttick",
    "world_event_firsttime",
    "world_tavern_firsttime",
};

// Whether the game ever starts the section of this id.
inline bool isTutorialSection(std::string_view id) {
    return std::find(kTutorialSections.begin(), kTutorialSections.end(), id) != kTutorialSections.end();
}

} // namespace brazemire::bake::tables
