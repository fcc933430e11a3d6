#pragma once

#include "brazemire/objects/competition/CompetitionTheme.h"
#include "engine/Utf8.h"

#include <string>
#include <string_view>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Chef;
class GameTables;
class Recipe;

/// Fills the double-bracket tags that characters' lines carry with the names of the battle or training at
/// hand. Each operation replaces every exact occurrence of its own tag and leaves the rest of the text alone;
/// a random value is drawn once per call, so a tag that stands twice reads the same twice.
class SpecialTagsParser {
public:
    static constexpr std::string_view kPlayerChefNameTag = "[[player_chef_name]]";
    static constexpr std::string_view kOpponentChefNameTag = "[[opponent_chef_name]]";
    static constexpr std::string_view kPlayerRecipeNameTag = "[[player_recipe_name]]";
    static constexpr std::string_view kOpponentRecipeNameTag = "[[opponent_recipe_name]]";
    static constexpr std::string_view kPlayerRecipeDescriptiveNameTag = "[[player_recipe_descriptive_name]]";
    static constexpr std::string_view kOpponentRecipeDescriptiveNameTag = "[[opponent_recipe_descriptive_name]]";
    static constexpr std::string_view kCurrentRecipeNameTag = "[[current_recipe_name]]";
    static constexpr std::string_view kCurrentRecipeTypeTag = "[[current_recipe_type]]";
    static constexpr std::string_view kCurrentRecipeGeoTag = "[[current_recipe_geo]]";
    static constexpr std::string_view kCurrentHitThemeTag = "[[current_hit_theme]]";
    static constexpr std::string_view kCurrentNonHitThemeTag = "[[current_non_hit_theme]]";
    static constexpr std::string_view kCurrentRandomIngredientTag = "[[current_recipe_random_ingredient]]";

    /// What a judge praises when the dish hits none of the round's themes.
    static constexpr const char* kHitThemeFallbacks[] = {"amazing", "super"};
    /// What a judge misses when the dish hits every theme of the round.
    static constexpr const char* kNonHitThemeFallback = "any theme";

    static std::string parsePlayerChefName(std::string text, const Chef& chef);
    static std::string parseOpponentChefName(std::string text, const Chef& chef);
    static std::string parsePlayerRecipeName(std::string text, const Recipe& recipe);
    static std::string parseOpponentRecipeName(std::string text, const Recipe& recipe);
    /// " (descriptive name)" for a recipe that has one; without, the tag goes with the blank before it.
    static std::string parsePlayerRecipeDescriptiveName(std::string text, const Recipe* recipe = nullptr);
    static std::string parseOpponentRecipeDescriptiveName(std::string text, const Recipe* recipe = nullptr);
    static std::string parseCurrentRecipeName(std::string text, const Recipe& recipe);
    static std::string parseCurrentRecipeType(std::string text, const Recipe& recipe);
    /// The geography capitalised: "french" reads "French".
    static std::string parseCurrentRecipeGeo(std::string text, const Recipe& recipe);
    static std::string parseHitTheme(std::string text, const Recipe& recipe, const ThemeList& themes,
                                     engine::Random& random);
    static std::string parseNonHitTheme(std::string text, const Recipe& recipe, const ThemeList& themes,
                                        engine::Random& random);
    static std::string parseRandomIngredient(std::string text, const Recipe& recipe, GameTables& tables,
                                             engine::Random& random);

    /// The name of a theme the recipe hits, likelier the more often it hits it.
    static std::string getHitTheme(const Recipe& recipe, const ThemeList& themes, engine::Random& random);
    /// The name of a theme of the round that the recipe misses.
    static std::string getNonHitTheme(const Recipe& recipe, const ThemeList& themes, engine::Random& random);
    /// The name of one of the recipe's ingredients; an id the table lacks is named from the id itself, and a
    /// recipe without ingredients gives the empty text.
    static std::string getRandomIngredientString(const Recipe& recipe, GameTables& tables, engine::Random& random);

    /// Replaces every occurrence of `tag`; the value is asked for only when the tag is there.
    template <typename MakeValue>
    static std::string replaceTag(std::string text, std::string_view tag, MakeValue makeValue) {
        if (text.find(tag) == std::string::npos) {
            return text;
        }
        return engine::utf8::replaceAll(std::move(text), tag, makeValue());
    }

private:
    static std::string parseDescriptiveName(std::string text, std::string_view tag, const Recipe* recipe);
};

} // namespace brazemire
