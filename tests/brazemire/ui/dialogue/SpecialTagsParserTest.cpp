/*
 * Checks how bracketed tags in dialogue text become names, and how a set of dialogue lines treats
 * empty entries. Each parser call takes a text and returns the rewritten one, so calls can be
 * nested, with one tag kind replaced per call. Recipes come either from the fixture tables or from
 * a JSON row written in the test. Parsers that pick at random also take the shared generator, and
 * those tests collect many draws into a set to compare with the full range of answers.
 */
#include "brazemire/ui/dialogue/SpecialTagsParser.h"

#include "brazemire/data/FixtureTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace brazemire {
namespace {

using Parser = SpecialTagsParser;

// The id is "dish" whatever the row holds, so only the row's fields tell these recipes apart. The
// parse result is dereferenced unchecked, so the row must be valid JSON.
std::shared_ptr<Recipe> recipeFrom(const char* row) {
    return Recipe::createFromJSON(RecipeID("dish"), *engine::Json::parse(row));
}

// Keeps the order of the braces, so a test's theme list reads the same as its source.
ThemeList themes(std::initializer_list<std::pair<ThemeKind, const char*>> ids) {
    ThemeList list;
    for (const auto& [kind, id] : ids) {
        list.push_back(CompetitionTheme::create(kind, id));
    }
    return list;
}

class SpecialTagsParserTest : public ::testing::Test {
protected:
    test::FixtureTables tables;
    // GoogleTest builds a new fixture for each test, so every test starts from the same generator
    // state and draws made in one cannot shift the results of another.
    engine::Random random{7};
    std::shared_ptr<Recipe> quiche = tables.createRecipeInstance(RecipeID("quiche_au_fromage"));
    std::shared_ptr<Recipe> coq = tables.createRecipeInstance(RecipeID("coq_au_vin"));
};

TEST_F(SpecialTagsParserTest, NameTagsReplaceEveryExactOccurrenceAndNothingElse) {
    auto vedori = tables.fetchChefData(ChefID("vedori"));
    auto maksim = tables.fetchChefData(ChefID("maksim"));
    struct Case {
        std::string text;
        std::function<std::string(std::string)> parse;
        std::string expected;
    };
    // Cases cover a repeated tag, nested parsers, near misses in letter case and bracket count,
    // text without tags and empty text. The lambdas capture the chefs and recipes by reference and
    // run only inside this test.
    const std::vector<Case> cases{
        {"Go, [[player_chef_name]]! [[player_chef_name]] never gives up.",
         [&](std::string t) { return Parser::parsePlayerChefName(std::move(t), *vedori); },
         "Go, Vedori! Vedori never gives up."},
        {"[[opponent_chef_name]] sneers.",
         [&](std::string t) { return Parser::parseOpponentChefName(std::move(t), *maksim); }, "Maksim sneers."},
        {"[[player_recipe_name]] vs [[opponent_recipe_name]]",
         [&](std::string t) {
             // The inner call leaves the opponent tag in place, which the outer call then fills;
             // two different recipes show that the sides are not mixed up.
             return Parser::parseOpponentRecipeName(Parser::parsePlayerRecipeName(std::move(t), *quiche), *coq);
         },
         "Quiche au Fromage vs Coq au Vin"},
        {"A [[current_recipe_type]] dish, [[current_recipe_geo]] style: [[current_recipe_name]].",
         [&](std::string t) {
             return Parser::parseCurrentRecipeName(
                 Parser::parseCurrentRecipeGeo(Parser::parseCurrentRecipeType(std::move(t), *quiche), *quiche),
                 *quiche);
         },
         "A baked dish, French style: Quiche au Fromage."},
        {"Tags are exact: [[Player_Chef_Name]] [player_chef_name] [[player_chef_name]",
         [&](std::string t) { return Parser::parsePlayerChefName(std::move(t), *vedori); },
         "Tags are exact: [[Player_Chef_Name]] [player_chef_name] [[player_chef_name]"},
        {"No tags at all.", [&](std::string t) { return Parser::parsePlayerRecipeName(std::move(t), *quiche); },
         "No tags at all."},
        {"", [&](std::string t) { return Parser::parseCurrentRecipeGeo(std::move(t), *quiche); }, ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.parse(each.text), each.expected) << each.text;
    }
}

TEST_F(SpecialTagsParserTest, DescriptiveNameShowsInParenthesesOrGoesWithTheBlankBeforeIt) {
    auto described = recipeFrom(R"({"recipeName": "Boeuf", "descriptiveName": "Beef Stew"})");
    const std::string line = "Here comes [[player_recipe_name]] [[player_recipe_descriptive_name]]!";
    // The replacement brings its own leading blank and the one already before the tag stays, hence
    // two blanks before "(Beef Stew)".
    EXPECT_EQ(Parser::parsePlayerRecipeDescriptiveName(line, described.get()),
              "Here comes [[player_recipe_name]]  (Beef Stew)!");
    // The quiche has no descriptive name to show, so the tag goes together with the one blank
    // before it and "!" closes up to the previous tag. Leaving the recipe out altogether gives the
    // same result.
    EXPECT_EQ(Parser::parsePlayerRecipeDescriptiveName(line, quiche.get()), "Here comes [[player_recipe_name]]!");
    EXPECT_EQ(Parser::parsePlayerRecipeDescriptiveName(line), "Here comes [[player_recipe_name]]!");
    // The first tag opens the text and has no blank before it to remove, so the blank after it
    // survives. The second takes its preceding blank along, and nothing trails "again".
    EXPECT_EQ(Parser::parseOpponentRecipeDescriptiveName("[[opponent_recipe_descriptive_name]] and "
                                                         "again [[opponent_recipe_descriptive_name]]"),
              " and again");
    EXPECT_EQ(Parser::parseOpponentRecipeDescriptiveName("x [[player_recipe_descriptive_name]]"),
              "x [[player_recipe_descriptive_name]]")
        << "each side removes its own tag only";
}

TEST_F(SpecialTagsParserTest, ARandomTagReadsTheSameEverywhereInOneText) {
    // The quiche has to hit all three themes, or the set compared at the end would come out short.
    const ThemeList round =
        themes({{ThemeKind::TAG, "cheesy"}, {ThemeKind::INGREDIENT, "egg"}, {ThemeKind::GEOGRAPHY, "french"}});
    std::set<std::string> seen;
    // If each of three themes is equally likely, 40 draws miss one of them about three times in
    // ten million.
    for (int draw = 0; draw < 40; ++draw) {
        const std::string text =
            Parser::parseHitTheme("[[current_hit_theme]]|[[current_hit_theme]]", *quiche, round, random);
        const auto bar = text.find('|');
        // Without this stop a missing bar would go unnoticed: substr(0, npos) is the whole text,
        // npos + 1 wraps to 0, and the two equal halves would pass.
        ASSERT_NE(bar, std::string::npos);
        EXPECT_EQ(text.substr(0, bar), text.substr(bar + 1));
        seen.insert(text.substr(0, bar));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Cheesy", "Egg", "French"})) << "every hit theme can be drawn";
}

TEST_F(SpecialTagsParserTest, HitAndMissedThemesFallBackWhenNoneOrAllAreHit) {
    const ThemeList missedByQuiche = themes({{ThemeKind::INGREDIENT, "chicken"}, {ThemeKind::TAG, "spicy"}});
    // With nothing left to miss, the non-hit side has no candidate and answers with a fixed
    // phrase, so this list needs no set of draws.
    const ThemeList allHitByQuiche = themes({{ThemeKind::INGREDIENT, "egg"}, {ThemeKind::RECIPE_TYPE, "baked"}});
    std::set<std::string> praised;
    std::set<std::string> missed;
    for (int draw = 0; draw < 40; ++draw) {
        praised.insert(Parser::getHitTheme(*quiche, missedByQuiche, random));
        missed.insert(Parser::getNonHitTheme(*quiche, missedByQuiche, random));
        EXPECT_EQ(Parser::getNonHitTheme(*quiche, allHitByQuiche, random), "any theme");
    }
    // With no theme hit, the praise is drawn from these two words and never from the missed
    // themes.
    EXPECT_EQ(praised, (std::set<std::string>{"amazing", "super"}));
    EXPECT_EQ(missed, (std::set<std::string>{"Chicken", "Spicy"}));
    // An empty list counts as having nothing missed, the same as a list that is hit in full.
    EXPECT_EQ(Parser::getNonHitTheme(*quiche, {}, random), "any theme");

    // Flour is hit and spicy is not, which leaves one candidate, so every draw must give the same
    // sentence.
    const ThemeList mixed = themes({{ThemeKind::INGREDIENT, "flour"}, {ThemeKind::TAG, "spicy"}});
    for (int draw = 0; draw < 10; ++draw) {
        EXPECT_EQ(Parser::parseNonHitTheme("Not [[current_non_hit_theme]].", *quiche, mixed, random), "Not Spicy.");
    }
}

TEST_F(SpecialTagsParserTest, RandomIngredientNamesUnknownIdsFromTheIdAndEmptyRecipesGiveNothing) {
    // The quiche's cheese is in no row of the ingredients table.
    std::set<std::string> named;
    for (int draw = 0; draw < 40; ++draw) {
        named.insert(
            Parser::parseRandomIngredient("with [[current_recipe_random_ingredient]]", *quiche, tables, random));
    }
    EXPECT_EQ(named, (std::set<std::string>{"with Egg", "with Cheese", "with Flour"}));

    auto empty = recipeFrom(R"({"recipeName": "Air"})");
    // With no ingredient the tag becomes empty text but the blank before it stays, unlike the
    // descriptive name tag.
    EXPECT_EQ(Parser::parseRandomIngredient("with [[current_recipe_random_ingredient]]!", *empty, tables, random),
              "with !");
    auto oddlyNamed = recipeFrom(R"({"recipeName": "Odd", "ingredient1": "blood_orange"})");
    // The id is split at the underscore and each word gets a capital.
    EXPECT_EQ(Parser::getRandomIngredientString(*oddlyNamed, tables, random), "Blood Orange");
}

TEST(DialogueSetTest, SkipsEmptyLinesUnlessPushedAsTheyAre) {
    DialogueSet lines;
    lines.pushString("Bonjour!");
    lines.pushString("");
    lines.pushString(std::nullopt);
    // pushDialogue stores the empty text that pushString drops, so five pushes leave three lines
    // and the empty one sits at index 1.
    lines.pushDialogue("");
    lines.pushString("Allez.");
    EXPECT_EQ(lines.get_dialogueCount(), 3);
    EXPECT_EQ(lines.getDialogueAtIndex(0), "Bonjour!");
    EXPECT_EQ(lines.getDialogueAtIndex(1), "");
    EXPECT_EQ(lines.getDialogueAtIndex(2), "Allez.");
    // Index 3 is one past the last line. Both it and a negative index give no value, which differs
    // from the stored empty line at index 1.
    EXPECT_EQ(lines.getDialogueAtIndex(3), std::nullopt);
    EXPECT_EQ(lines.getDialogueAtIndex(-1), std::nullopt);
}

} // namespace
} // namespace brazemire
