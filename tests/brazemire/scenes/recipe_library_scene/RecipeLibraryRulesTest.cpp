/*
 * Checks the recipe library's filter lists, filtering, paging and counter text on small in-memory
 * recipes, along with the link check and the yes button's text from two neighbouring scenes.
 * recipe() builds a recipe from a JSON row, shelf() collects a fixed set of them, and ids() turns
 * a result back into plain strings for comparison. The rules are called as static functions with
 * the list passed in, so the tests share no state and can run in any order.
 */
#include "brazemire/scenes/recipe_library_scene/RecipeLibraryRules.h"

#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_library_scene/InstaLearnScene.h"
#include "brazemire/scenes/recipe_library_scene/RecipeDetailsScene.h"
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <string>

namespace brazemire {
namespace {

// The arguments are pasted into the JSON unescaped, so a quote or backslash in one would break the
// row. The ID doubles as the recipe's name.
std::shared_ptr<Recipe> recipe(const std::string& id, const std::string& geography, const std::string& type) {
    auto row = engine::Json::parse(R"({"recipeName": ")" + id + R"(", "geography": ")" + geography + R"(", "type": ")" +
                                   type + R"("})");
    return Recipe::createFromJSON(RecipeID(id), row.value());
}

// Neither geographies nor types are in alphabetical order here, and "ITALIAN" differs from
// "italian" in case, so sorting and merging both have something to do.
RecipeLibraryRules::RecipeList shelf() {
    return {recipe("ratatouille", "french", "main_course"), recipe("tiramisu", "italian", "dessert"),
            recipe("falafel", "middle_eastern", "main_course"), recipe("risotto", "italian", "main_course"),
            recipe("cannoli", "ITALIAN", "dessert")};
}

std::vector<std::string> ids(const RecipeLibraryRules::RecipeList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) {
        // An empty slot of a page is a null entry and is written as "-".
        names.push_back(entry ? entry->get_recipeID().get_recipeIDString() : "-");
    }
    return names;
}

TEST(RecipeLibraryRules, FiltersOfferEachDisplayNameOnceInOrder) {
    const auto lists = RecipeLibraryRules::buildFilterLists(shelf());
    // "italian" and "ITALIAN" both become "Italian" and are offered once; the underscore of
    // "middle_eastern" becomes a space.
    EXPECT_EQ(lists.geographies, (std::vector<std::string>{"French", "Italian", "Middle Eastern"}));
    EXPECT_EQ(lists.recipeTypes, (std::vector<std::string>{"Dessert", "Main Course"}));
    EXPECT_TRUE(RecipeLibraryRules::buildFilterLists({}).geographies.empty());
}

TEST(RecipeLibraryRules, FiltersKeepTheDiscoveredOrderOfWhatMatches) {
    // A missing filter and "All" both let everything through. Otherwise the display name must
    // match exactly, so "italian" keeps nothing. "Italian" with "Dessert" keeps tiramisu and
    // cannoli and drops risotto, a main course.
    struct Case {
        std::optional<std::string> geography;
        std::optional<std::string> type;
        std::vector<std::string> kept;
    };
    const std::vector<std::string> all{"ratatouille", "tiramisu", "falafel", "risotto", "cannoli"};
    for (const Case& c :
         {Case{std::nullopt, std::nullopt, all}, Case{"All", "All", all},
          Case{"Italian", std::nullopt, {"tiramisu", "risotto", "cannoli"}},
          Case{"Italian", "Dessert", {"tiramisu", "cannoli"}},
          Case{"All", "Main Course", {"ratatouille", "falafel", "risotto"}}, Case{"Middle Eastern", "All", {"falafel"}},
          Case{"French", "Dessert", {}}, Case{"italian", std::nullopt, {}}}) {
        EXPECT_EQ(ids(RecipeLibraryRules::applyFilters(shelf(), c.geography, c.type)), c.kept)
            << c.geography.value_or("none") << " / " << c.type.value_or("none");
    }
}

TEST(RecipeLibraryRules, PagesHoldEightAndStopAtTheEnds) {
    RecipeLibraryRules::RecipeList list;
    for (int i = 0; i < 9; ++i) {
        list.push_back(recipe("dish_" + std::to_string(i), "french", "main_course"));
    }
    // Exactly eight recipes fill page 0, so there is no next page; the ninth is what opens page 1.
    const RecipeLibraryRules::RecipeList eight(list.begin(), list.begin() + 8);
    EXPECT_EQ(RecipeLibraryRules::nextPage(eight, 0), 0);
    EXPECT_EQ(RecipeLibraryRules::nextPage(list, 0), 1);
    EXPECT_EQ(RecipeLibraryRules::nextPage(list, 1), 1);
    EXPECT_EQ(RecipeLibraryRules::previousPage(0), 0);
    EXPECT_EQ(RecipeLibraryRules::previousPage(1), 0);
    // Page 1 starts at index 1 * 8 = 8, the last of the nine, and the other seven slots are padded
    // with nulls.
    EXPECT_EQ(ids(RecipeLibraryRules::pageEntries(list, 1)),
              (std::vector<std::string>{"dish_8", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(ids(RecipeLibraryRules::pageEntries(eight, 0)).back(), "dish_7");
    EXPECT_EQ(ids(RecipeLibraryRules::pageEntries({}, 0)), std::vector<std::string>(8, "-"));
    EXPECT_EQ(RecipeLibraryRules::countText(0, 240), "DISCOVERED: 0/240");
}

TEST(RecipeDetailsScene, OpensOnlyWebLinks) {
    for (const char* link : {"https://example.org/recipes/tiramisu", "http://example.org/a"}) {
        EXPECT_TRUE(RecipeDetailsScene::isOpenableLink(link)) << link;
    }
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "example.org/recipe",
                             "ftp://example.org/recipe", "intent://scan/#Intent;end", "https://"}) {
        EXPECT_FALSE(RecipeDetailsScene::isOpenableLink(link)) << link;
    }
    EXPECT_EQ(InstaLearnScene::yesText(10), "YES!     10");
}

} // namespace
} // namespace brazemire
