/*
 * Checks how pictures of ingredients and dishes are loaded, kept distinct and composed. One test
 * runs over the project's own content: it loads the art and the recipes, checks the emoji names
 * against the installed package and composes every recipe to find two that look alike. The others
 * use SmallFoodArt, a throwaway content folder with two ingredients, to which each test adds its
 * own food-art/ingredients.json before calling FoodArt::load. Failures come back as an empty
 * result together with entries in a Diagnostics list, and the tests look at both.
 */
#include "food/FoodArt.h"

#include "food/DishComposer.h"
#include "food/EmojiSet.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace brazemire::bake::food {
namespace {

const std::filesystem::path kContent = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content";
// Belongs to a package installed separately, so the test that needs it checks that the file exists
// first.
const std::filesystem::path kIcons = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) /
                                     "tools/bake/packages/node_modules/@iconify-json/fluent-emoji-flat/icons.json";

// Looks for the words anywhere in a problem's reason, so a test need not repeat the whole message.
// An empty list gives false.
bool mentions(const Diagnostics& problems, const std::string& words) {
    for (const Diagnostic& problem : problems) {
        if (problem.reason.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The game's own description: every ingredient has a picture of its own, and every recipe a picture that no
// other recipe shares.
TEST(FoodArtTest, RepositoryDrawsEveryIngredientAndDistinctDishes) {
    Diagnostics problems;
    std::optional<FoodArt> art = FoodArt::load(kContent, problems);
    ASSERT_TRUE(art) << (problems.empty() ? "" : problems.front().text());
    std::optional<std::vector<RecipeFacts>> recipes = FoodArt::readRecipes(kContent, problems);
    ASSERT_TRUE(recipes);
    // An exact count: adding or removing an ingredient in the project's content means changing
    // this number.
    EXPECT_EQ(art->ingredients().size(), 255U);
    std::set<std::string> sources;
    for (const auto& [id, ingredient] : art->ingredients()) {
        // insert reports false in second when the key is already there, which means an earlier
        // ingredient has the same source.
        EXPECT_TRUE(sources.insert(ingredient.sourceKey()).second) << id << " shares its picture";
    }
    // Placed after the checks that need only the repository, so those still run without the
    // package. GTEST_SKIP leaves the test here.
    if (!std::filesystem::exists(kIcons)) {
        GTEST_SKIP() << "the emoji package is not installed; tools/setup/install-deps installs it";
    }
    std::optional<EmojiSet> emoji = EmojiSet::load(kIcons, problems);
    ASSERT_TRUE(emoji);
    Diagnostics unknown = art->checkEmoji(*emoji);
    EXPECT_TRUE(unknown.empty()) << (unknown.empty() ? "" : unknown.front().text());
    DishComposer composer(*art, *emoji);
    std::set<std::string> dishes;
    for (const RecipeFacts& recipe : *recipes) {
        std::optional<std::string> svg = composer.compose(recipe, problems);
        // The list is shared by all the steps, so the newest entry, at the back, is the one that
        // belongs to this recipe.
        ASSERT_TRUE(svg) << recipe.id << ": " << problems.back().text();
        // Dishes are compared as SVG text: two recipes fail when their texts are identical, not
        // when they merely look similar.
        EXPECT_TRUE(dishes.insert(*svg).second) << recipe.id << " looks like another recipe";
    }
}

// Provides content just large enough to load: two ingredients, one shape, one vessel, one base and
// one kind of dish. The ingredients' picture sources are left for each test to write.
class SmallFoodArt : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Clearing it first removes
        // what an interrupted run may have left.
        _root = std::filesystem::temp_directory_path() /
                ("food-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        // Both ingredients need a picture source in every valid ingredients.json, because one
        // without is refused.
        write("tables/ingredients.json", R"({"version": 1, "data": {"leek": {"ingredientType": "vegetables"},
                                              "salt": {"ingredientType": "herbs_and_spices"}}})");
        // The numbered placeholders are filled from an ingredient's colors in order, so this shape
        // takes exactly 2.
        write("food-art/shapes/stalk.svg", R"(<svg width="32" height="32"><rect fill="{0}"/><rect fill="{1}"/></svg>)");
        write("food-art/vessels/bowl.svg", R"(<svg width="100" height="100"><ellipse/><g id="front"></g></svg>)");
        write("food-art/bases/broth.svg", R"(<svg width="100" height="100"><ellipse fill="{tint}"/></svg>)");
        // Soup is the only kind listed, which lets a test ask for a kind that is not served. The
        // tint fills the placeholder of the same name in broth.svg.
        write("food-art/dishes.json", R"({"show": {"vegetables": "piece"}, "vessels": {"bowl": {"at": [50, 50]}},
            "bases": {"broth": {"tint": "#e9b35a", "pieces": [[0, 0, 20]], "specks": [30, 10]}},
            "kinds": {"soup": {"vessel": "bowl", "base": "broth"}}, "rules": []})");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((_root / relative).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(_root / relative) << text;
    }

    std::filesystem::path _root;
};

TEST_F(SmallFoodArt, RefusesMissingSharedAndMalformedSources) {
    struct Case {
        const char* rows;
        const char* problem;
    };
    // Each entry breaks one rule and is paired with part of the message expected for it. The emoji
    // names can be made up, since load is given no emoji set to check them against.
    const Case cases[] = {
        {R"({"leek": {"shape": "stalk", "colors": ["#ffffff", "#00ff00"]}})",
         "no picture source for the ingredient \"salt\""},
        {R"({"leek": {"emoji": "salt"}, "salt": {"emoji": "salt"}})", "same picture as"},
        {R"({"leek": {"shape": "stalk", "colors": ["#ffffff"]}, "salt": {"emoji": "salt"}})", "takes 2"},
        {R"({"leek": {"shape": "sprout", "colors": []}, "salt": {"emoji": "salt"}})", "unknown shape \"sprout\""},
        {R"({"leek": {"emoji": "leek", "shape": "stalk"}, "salt": {"emoji": "salt"}})", "exactly one of"},
        {R"({"leek": {"emoji": "a"}, "salt": {"emoji": "salt"}, "kale": {"emoji": "b"}})",
         "not in the ingredients table"},
        {R"({"leek": {"emoji": "a", "show": "floating"}, "salt": {"emoji": "salt"}})", "use piece, garnish"},
    };
    for (const Case& test : cases) {
        write("food-art/ingredients.json", test.rows);
        // New for each case, so a message from an earlier one cannot satisfy the check.
        Diagnostics problems;
        EXPECT_FALSE(FoodArt::load(_root, problems)) << test.rows;
        EXPECT_TRUE(mentions(problems, test.problem)) << test.rows;
    }
}

TEST_F(SmallFoodArt, SameColoursOfAShapeDrawTwoIngredientsAlikeButOtherColoursDoNot) {
    // The two lists differ only in letter case, which must not count as a different picture.
    write("food-art/ingredients.json", R"({"leek": {"shape": "stalk", "colors": ["#ffffff", "#00ff00"]},
                                            "salt": {"shape": "stalk", "colors": ["#FFFFFF", "#00FF00"]}})");
    Diagnostics problems;
    EXPECT_FALSE(FoodArt::load(_root, problems));
    write("food-art/ingredients.json", R"({"leek": {"shape": "stalk", "colors": ["#ffffff", "#00ff00"]},
                                            "salt": {"shape": "stalk", "colors": ["#ffffff", "#0000ff"]}})");
    // Drops the problems of the refused load, so the list starts empty for the second one.
    problems.clear();
    std::optional<FoodArt> art = FoodArt::load(_root, problems);
    ASSERT_TRUE(art);
    // An empty set is enough here because both ingredients are drawn from shapes.
    EmojiSet none;
    std::optional<std::string> leek = art->ingredientSvg("leek", none, problems);
    ASSERT_TRUE(leek);
    // The second colour must have replaced {1}, and the next check makes sure that no placeholder
    // is left.
    EXPECT_NE(leek->find(R"(fill="#00ff00")"), std::string::npos);
    EXPECT_EQ(leek->find("{1}"), std::string::npos);
}

TEST_F(SmallFoodArt, DishOfAnUnservedKindOrUnknownIngredientIsRefused) {
    write("food-art/ingredients.json", R"({"leek": {"shape": "stalk", "colors": ["#ffffff", "#00ff00"]},
                                            "salt": {"shape": "stalk", "colors": ["#ffffff", "#0000ff"], "show": "speck"}})");
    Diagnostics problems;
    std::optional<FoodArt> art = FoodArt::load(_root, problems);
    ASSERT_TRUE(art);
    EmojiSet none;
    DishComposer composer(*art, none);
    std::optional<std::string> soup =
        composer.compose({"leek_soup", "soup", "welsh", {}, {"leek", "salt"}, 3}, problems);
    ASSERT_TRUE(soup);
    EXPECT_NE(soup->find(R"(fill="#e9b35a")"), std::string::npos) << "the broth keeps its own colour";
    // None of the SVG sources written in SetUp contains a circle, so one in the result comes from
    // composing the dish.
    EXPECT_NE(soup->find("circle"), std::string::npos) << "salt shows as specks";
    EXPECT_FALSE(composer.compose({"leek_cake", "confection", "welsh", {}, {"leek"}, 4}, problems));
    EXPECT_TRUE(mentions(problems, "does not serve"));
    // Soup was served above and leek is known, so the unknown ingredient is what gets this dish
    // refused.
    EXPECT_FALSE(composer.compose({"mystery", "soup", "welsh", {}, {"leek", "unobtainium"}, 5}, problems));
    EXPECT_TRUE(mentions(problems, "unobtainium"));
}

} // namespace
} // namespace brazemire::bake::food
