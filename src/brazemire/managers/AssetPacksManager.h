#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace brazemire {

/// The fixed lists of packs each module loads on entry and releases on leaving. The lists never change: a
/// switch takes a fresh copy (`copyOf`) before it adds the packs of the characters that appear.
class AssetPacksManager {
public:
    /// Entering the world map from the title or from a battle. The lessons' pictures ("tutorial_scene") are not
    /// among them: a lesson brings its own pack when it opens, so a map with no lesson due does not hold them.
    static constexpr std::array<const char*, 9> worldMapSceneToLoad{
        "a_world_map_scene",      "a_jsons",           "a_jsons_persist", "a_icons", "events_scene", "chefs", "vedori",
        "battle_selection_scene", "notification_scene"};
    /// Leaving the world map for a battle; the rest stays for the way back.
    static constexpr std::array<const char*, 2> worldMapSceneToDispose{"a_world_map_scene", "events_scene"};
    /// Entering a battle, in the campaign or in the arena.
    static constexpr std::array<const char*, 13> kitchenArenaSceneToLoad{"kitchen_arena",
                                                                         "common",
                                                                         "chefs",
                                                                         "judges_showcase_scene",
                                                                         "theme_discovery_scene",
                                                                         "versus_intro_scene",
                                                                         "battle_results_scene",
                                                                         "recipe_selection_scene",
                                                                         "judge_reaction_scene",
                                                                         "pre_battle_scene",
                                                                         "battle_rewards_scene",
                                                                         "characters",
                                                                         "tutorial_battle"};
    /// Leaving a battle: "common", "chefs" and "characters" stay, since the world map uses them too.
    static constexpr std::array<const char*, 10> kitchenArenaSceneToDispose{
        "kitchen_arena",        "judges_showcase_scene",  "theme_discovery_scene", "versus_intro_scene",
        "battle_results_scene", "recipe_selection_scene", "judge_reaction_scene",  "pre_battle_scene",
        "battle_rewards_scene", "tutorial_battle"};
    /// The splash screen's switch to the title.
    static constexpr std::array<const char*, 3> titleSceneToLoad{"front_scene", "common", "loading_scene"};
    /// Leaving the title for the world map.
    static constexpr std::array<const char*, 2> titleSceneToDispose{"splash_scene", "front_scene"};
    /// The fast-travel choice pushed over the world map.
    static constexpr std::array<const char*, 2> fastTravelSelectionSceneToLoad{"fast_travel_selection_scene",
                                                                               "battle_selection_scene"};
    static constexpr std::array<const char*, 2> duzozoAwardsSceneToLoad{"duzozo_awards_scene", "awards_scene"};
    static constexpr std::array<const char*, 1> duzozoAwardsSceneToDispose{"duzozo_awards_scene"};

    /// Pictures the game picks one of by name, read only when first asked for: the kitchen's venue art and the
    /// arena's chef flipbooks (of 24 venues a battle draws one), the lessons' story pictures, the battle lessons'
    /// characters (most battles have no lesson), the judges' reactions with their backdrops (a battle shows
    /// three judges, each with one backdrop), the battle choice's panel and the judges' showcase window, which
    /// nothing in a battle draws, and the screens that come late in a battle, or only in some: the versus
    /// splash, the results and the rewards, each read ahead a moment before it shows.
    static std::vector<std::pair<std::string, std::vector<std::string>>> picturesOnFirstUse() {
        return {{"kitchen_arena", {kitchenVenuePictures[0], kitchenVenuePictures[1], "images/characters/chefs/"}},
                {"tutorial_scene", {"images/"}},
                {"tutorial_battle", {""}},
                {"judge_reaction_scene", {judgeReactionPictures.begin(), judgeReactionPictures.end()}},
                {"battle_selection_scene", {battleChoicePanel.begin(), battleChoicePanel.end()}},
                {"judges_showcase_scene", {""}},
                {versusPack, {""}},
                {battleEndPacks[0], {""}},
                {battleEndPacks[1], {""}}};
    }
    static constexpr const char* versusPack = "versus_intro_scene";
    /// The results and rewards screens, read ahead as the judges start to react.
    static constexpr std::array<const char*, 2> battleEndPacks{"battle_results_scene", "battle_rewards_scene"};
    /// The battle choice's large panel: a battle lets go of it, since the map reads it again when it is shown.
    static constexpr std::array<const char*, 1> battleChoicePanel{"images/ui/ui_map_boxb_01"};
    /// Documents read while their pack loads, off the game's thread: the world map, too large to read in a frame.
    static std::vector<std::pair<std::string, std::vector<std::string>>> documentsOnLoad() {
        return {{"a_world_map_scene", {"world_map/"}}};
    }
    /// The venue art of the kitchen: the battle lets go of those it does not draw once it has dressed the kitchen.
    static constexpr std::array<const char*, 2> kitchenVenuePictures{"images/backgrounds/battle_kitchen_",
                                                                     "images/objects/battle_kitchen_"};
    /// The reactions' pictures, let go of when a reaction closes; a reaction reads its grounds ahead.
    static constexpr std::array<const char*, 2> judgeReactionPictures{"bgs/", "judge_reactions/"};
    static constexpr const char* judgeReactionPack = "judge_reaction_scene";

    /// A list of one's own to add to or hand to the scene manager.
    template <std::size_t N>
    static std::vector<std::string> copyOf(const std::array<const char*, N>& list) {
        return std::vector<std::string>(list.begin(), list.end());
    }
};

} // namespace brazemire
