/*
 * Swaps bracketed tags in a line of dialogue for words taken from a chef, a recipe, the round's
 * themes or the ingredient table. Most parse functions pass a tag and a small lambda to
 * replaceTag, which runs the lambda only when the tag is present, so a line without a theme or
 * ingredient tag takes no draw from the random generator. The two descriptive-name functions go
 * through parseDescriptiveName instead, because they must also cut the tag out when there is no
 * name. No state is kept between calls: text comes in by value and goes out changed, so calls can
 * be chained, each on the result of the one before.
 */
#include "brazemire/ui/dialogue/SpecialTagsParser.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/Random.h"
#include "gantrel/utils/StringUtils.h"

#include <algorithm>
#include <iterator>

namespace brazemire {

std::string SpecialTagsParser::parsePlayerChefName(std::string text, const Chef& chef) {
    // The lambda holds chef by reference only, which is enough because replaceTag calls it before
    // returning.
    return replaceTag(std::move(text), kPlayerChefNameTag, [&] { return chef.get_fullName(); });
}

std::string SpecialTagsParser::parseOpponentChefName(std::string text, const Chef& chef) {
    return replaceTag(std::move(text), kOpponentChefNameTag, [&] { return chef.get_fullName(); });
}

std::string SpecialTagsParser::parsePlayerRecipeName(std::string text, const Recipe& recipe) {
    return replaceTag(std::move(text), kPlayerRecipeNameTag, [&] { return recipe.get_recipeName(); });
}

std::string SpecialTagsParser::parseOpponentRecipeName(std::string text, const Recipe& recipe) {
    return replaceTag(std::move(text), kOpponentRecipeNameTag, [&] { return recipe.get_recipeName(); });
}

// Takes a pointer, unlike the plain recipe names, because having no recipe is a valid case here:
// null leads to the tag being removed.
std::string SpecialTagsParser::parsePlayerRecipeDescriptiveName(std::string text, const Recipe* recipe) {
    return parseDescriptiveName(std::move(text), kPlayerRecipeDescriptiveNameTag, recipe);
}

std::string SpecialTagsParser::parseOpponentRecipeDescriptiveName(std::string text, const Recipe* recipe) {
    return parseDescriptiveName(std::move(text), kOpponentRecipeDescriptiveNameTag, recipe);
}

std::string SpecialTagsParser::parseDescriptiveName(std::string text, std::string_view tag, const Recipe* recipe) {
    if (recipe != nullptr && recipe->get_descriptiveName()) {
        return engine::utf8::replaceAll(std::move(text), tag, " (" + *recipe->get_descriptiveName() + ")");
    }
    // A line that writes a blank before the tag would leave it dangling without a name to show.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
        // The test at > 0 keeps text[at - 1] inside the string when the tag opens the line.
        const bool blankBefore = at > 0 && text[at - 1] == ' ';
        const std::size_t from = blankBefore ? at - 1 : at;
        // For "my soup [[tag]]!" the tag is found at 8 with a blank at 7, so from is 7 and one
        // character more than the tag is erased, leaving "my soup!".
        text.erase(from, tag.size() + (at - from));
        // The text behind the cut has moved up to from, so the search resumes there and still
        // finds a second tag that followed directly.
        at = from;
    }
    return text;
}

std::string SpecialTagsParser::parseCurrentRecipeName(std::string text, const Recipe& recipe) {
    return replaceTag(std::move(text), kCurrentRecipeNameTag, [&] { return recipe.get_recipeName(); });
}

std::string SpecialTagsParser::parseCurrentRecipeType(std::string text, const Recipe& recipe) {
    return replaceTag(std::move(text), kCurrentRecipeTypeTag, [&] { return recipe.get_recipeType(); });
}

std::string SpecialTagsParser::parseCurrentRecipeGeo(std::string text, const Recipe& recipe) {
    return replaceTag(std::move(text), kCurrentRecipeGeoTag,
                      [&] { return gantrel::StringUtils::capitalizeFirstLetterOfWord(recipe.get_geography()); });
}

std::string SpecialTagsParser::parseHitTheme(std::string text, const Recipe& recipe, const ThemeList& themes,
                                             engine::Random& random) {
    return replaceTag(std::move(text), kCurrentHitThemeTag, [&] { return getHitTheme(recipe, themes, random); });
}

std::string SpecialTagsParser::parseNonHitTheme(std::string text, const Recipe& recipe, const ThemeList& themes,
                                                engine::Random& random) {
    return replaceTag(std::move(text), kCurrentNonHitThemeTag, [&] { return getNonHitTheme(recipe, themes, random); });
}

std::string SpecialTagsParser::parseRandomIngredient(std::string text, const Recipe& recipe, GameTables& tables,
                                                     engine::Random& random) {
    return replaceTag(std::move(text), kCurrentRandomIngredientTag,
                      [&] { return getRandomIngredientString(recipe, tables, random); });
}

std::string SpecialTagsParser::getHitTheme(const Recipe& recipe, const ThemeList& themes, engine::Random& random) {
    const ThemeList hits = recipe.getCompetitionThemeHitArray(themes);
    // An empty list has no index to draw, so this case must be settled before the draw below.
    if (hits.empty()) {
        return kHitThemeFallbacks[random.below(static_cast<int>(std::size(kHitThemeFallbacks)))];
    }
    // The draw is even over the entries, not over distinct themes: with hits of A, A and B, A
    // comes up two times in three.
    return hits[static_cast<std::size_t>(random.below(static_cast<int>(hits.size())))]->get_themeName();
}

// Builds the missed themes as the round's list minus the hits, then draws evenly from what is
// left. With theme ids 1, 2 and 3 and hits 2 and 2, the list is 1 and 3, each with an even chance.
std::string SpecialTagsParser::getNonHitTheme(const Recipe& recipe, const ThemeList& themes, engine::Random& random) {
    const ThemeList hits = recipe.getCompetitionThemeHitArray(themes);
    ThemeList missed;
    std::copy_if(themes.begin(), themes.end(), std::back_inserter(missed), [&](const auto& theme) {
        // Themes are matched by id, so a hit counts even if it is a different object from the one
        // in the round's list.
        return std::none_of(hits.begin(), hits.end(),
                            [&](const auto& hit) { return hit->get_themeID() == theme->get_themeID(); });
    });
    // This is also the way out when themes itself is empty, since nothing was there to copy.
    if (missed.empty()) {
        return kNonHitThemeFallback;
    }
    return missed[static_cast<std::size_t>(random.below(static_cast<int>(missed.size())))]->get_themeName();
}

std::string SpecialTagsParser::getRandomIngredientString(const Recipe& recipe, GameTables& tables,
                                                         engine::Random& random) {
    const auto& ids = recipe.get_ingredientsArray();
    // Inside parseRandomIngredient the empty result still replaces the tag, so the tag disappears
    // but the blanks around it stay.
    if (ids.empty()) {
        return {};
    }
    const std::string& id =
        ids[static_cast<std::size_t>(random.below(static_cast<int>(ids.size())))].get_ingredientIDString();
    if (auto ingredient = tables.fetchIngredient(id, true)) {
        return ingredient->get_ingredientName();
    }
    return IDUtils::convertFromIDToName(id);
}

} // namespace brazemire
