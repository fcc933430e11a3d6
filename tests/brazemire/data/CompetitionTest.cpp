/*
 * Pins down how competition rounds, rewards, themes and characters come out of loosely written
 * rows and the fixture tables. Most cases parse a small JSON row, pass it with a seeded random to
 * CompetitionRound::createFromJSON and read the result back through getters; the theme cases go on
 * through getCompetitionRound() to draw lists of themes. Chefs, recipes and character names come
 * from FixtureTables. Each test builds its own objects, so nothing carries over from one to the
 * next.
 */
#include "brazemire/objects/competition/Competition.h"

#include "FixtureTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <map>

namespace brazemire::test {
namespace {

// The parse result is dereferenced unchecked, so callers must pass well-formed JSON.
engine::Json row(const char* text) {
    return *engine::Json::parse(text);
}

// Reduces themes to their display names in list order, so one vector comparison checks order,
// length and content; the theme pointers themselves would compare by address.
std::vector<std::string> names(const ThemeList& themes) {
    std::vector<std::string> result;
    for (const auto& theme : themes) {
        result.push_back(theme->get_themeName());
    }
    return result;
}

TEST(Competition, RowsReadLenientlyWithDefaults) {
    engine::Random random(7);
    // The numbers come in three forms: the quoted "250" reads as 250, 12.9 is cut to 12 rather
    // than rounded to 13, and null gives 0.
    const auto round = CompetitionRound::createFromJSON("paris_arena", row(R"({
        "competitionType": "Boss", "cashReward": "250", "fameReward": 12.9, "gemReward": null,
        "introDialogue": "", "opponentRef": "tracy", "dishPool": " coq_au_vin , quiche_au_fromage",
        "judgeIDPool": "anna, nigel, duchess", "competitionIcon_type": "icon", "rounds": 1})"),
                                                        random);
    EXPECT_EQ(round->get_competitionType(), CompetitionType::BOSS);
    EXPECT_EQ(round->get_competitionRewards()->get_cashReward(), 250);
    EXPECT_EQ(round->get_competitionRewards()->get_fameReward(), 12);
    EXPECT_EQ(round->get_competitionRewards()->get_gemReward(), 0);
    // An empty text counts as no dialogue, so has_value() is enough to tell whether there is
    // something to show.
    EXPECT_FALSE(round->get_competitionDialogue()->get_introDialogue().has_value());
    // The pool is a single string in the row. It is split into IDs and the blanks around each
    // entry are dropped, including the leading one.
    EXPECT_EQ(round->getCompetitionOpponent()->get_dishPool(),
              (std::vector<std::string>{"coq_au_vin", "quiche_au_fromage"}));
    EXPECT_EQ(round->get_judgeIDPool()->size(), 3u);
    EXPECT_EQ(round->getCompetitionIconType(), IconType::ICON);
    // A column that is absent stays without a value, which isAnAllowedChef treats differently from
    // an empty list.
    EXPECT_FALSE(round->get_chefRestrictions().has_value());

    // A missing type falls back to DEFAULT, but a type that is present and unknown, such as
    // "duel", gives no value at all.
    EXPECT_EQ(CompetitionRound::createFromJSON("a", row("{}"), random)->get_competitionType(),
              CompetitionType::DEFAULT);
    EXPECT_FALSE(CompetitionRound::createFromJSON("b", row(R"({"competitionType": "duel"})"), random)
                     ->get_competitionType()
                     .has_value());
}

TEST(Competition, RestrictionsAdmitByGenderIdOrAnyAndNoListAdmitsAll) {
    FixtureTables tables;
    const auto vedori = tables.fetchChefData(ChefID("vedori"));
    const auto maksim = tables.fetchChefData(ChefID("maksim"));
    engine::Random random(1);
    // Sets the list as one string, so each case goes through the same splitting as a table row.
    const auto restricted = [&](const char* list) {
        engine::Json fields = engine::Json::object();
        fields.set("chefRestrictions", list);
        return CompetitionRound::createFromJSON("r", fields, random);
    };
    // One matching entry is enough. Vedori is female in the fixtures and fails "male", but passes
    // by her ID; maksim passes by gender.
    EXPECT_TRUE(restricted("male, vedori")->isAnAllowedChef(*vedori));
    EXPECT_TRUE(restricted("male, vedori")->isAnAllowedChef(*maksim));
    EXPECT_FALSE(restricted("female")->isAnAllowedChef(*maksim));
    // The separator here needs the blank: "male, vedori" admits by either entry, while
    // "maksim,vedori" does not admit maksim although it contains his ID.
    EXPECT_FALSE(restricted("maksim,vedori")->isAnAllowedChef(*maksim));
    EXPECT_TRUE(restricted("any")->isAnAllowedChef(*maksim));
    EXPECT_TRUE(CompetitionRound::createFromJSON("r", row("{}"), random)->isAnAllowedChef(*maksim));
    // An empty list is a list: it admits nobody, unlike no list at all.
    const CompetitionRound empty(
        CompetitionRound::Fields{.competitionID = "r", .chefRestrictions = std::vector<std::string>{}});
    EXPECT_FALSE(empty.isAnAllowedChef(*maksim));
}

TEST(Competition, RoundsAreKeptInOrderAndOutOfRangeNumbersAreSkipped) {
    engine::Random random(1);
    auto competition = std::make_shared<Competition>("rome_cup");
    const auto first = CompetitionRound::createFromJSON("rome_cup", row("{}"), random);
    const auto second = CompetitionRound::createFromJSON("rome_cup_2", row("{}"), random);
    // The second round goes in first, so the array can only come out right if it is ordered by the
    // given number and not by the order of calls.
    competition->addRound(second, 2);
    competition->addRound(first, 1);
    // Round numbers start at 1. Both 0 and 99 are out of range, and the calls leave the
    // competition as it was, with two rounds.
    competition->addRound(CompetitionRound::createFromJSON("bad", row("{}"), random), 0);
    competition->addRound(CompetitionRound::createFromJSON("bad", row("{}"), random), 99);
    ASSERT_EQ(competition->getCompetitionRoundsArray().size(), 2u);
    // Round number 1 sits at array index 0.
    EXPECT_EQ(competition->getCompetitionRoundsArray()[0], first);
    EXPECT_EQ(competition->getCompetitionRound(3), nullptr);
    // createFromJSON is not told about the competition, so it is addRound that links the round
    // back to its parent.
    EXPECT_EQ(first->getCompetitionParent(), competition);
}

TEST(Competition, IngredientRewardIsEachEntryOrNoneWithEqualChance) {
    // A fixed seed keeps the counts the same from run to run, so the tolerance below cannot fail
    // by chance.
    engine::Random random(42);
    std::map<std::string, int> outcomes;
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        // The random goes to the constructor and the getter takes none, so each draw needs a new
        // rewards object.
        const CompetitionRewards rewards(0, 0, 0, std::vector<std::string>{"duck", "lamb", "wine"}, std::nullopt,
                                         random);
        ++outcomes[rewards.get_ingredientReward().value_or("none")];
    }
    // Three ingredients plus "none" make four outcomes.
    ASSERT_EQ(outcomes.size(), 4u);
    for (const auto& [outcome, count] : outcomes) {
        // Each outcome should come up about 8000 / 4 = 2000 times, give or take 400. If "none" had
        // no share of its own, each ingredient would come up about 2667 times and fail.
        EXPECT_NEAR(count, kDraws / 4.0, kDraws / 20.0) << outcome;
    }
    const CompetitionRewards none(0, 0, 0, std::vector<std::string>{}, std::nullopt, random);
    EXPECT_FALSE(none.get_ingredientReward().has_value());
    CompetitionRewards clamped(0, 0, 0, std::nullopt, std::nullopt, random);
    // The first setter is tried below the range and the second above it: 0 is raised to 1 and 5 is
    // lowered to 2.
    clamped.setCashMultiplier(0);
    clamped.setFameMultiplier(5);
    EXPECT_EQ(clamped.getCashRewardMultiplier(), 1);
    EXPECT_EQ(clamped.getFameRewardMultiplier(), 2);
}

TEST(Themes, PreselectedThemesComeFirstAndDrawnNamesNeverRepeat) {
    engine::Random random(3);
    const auto drawer = CompetitionRound::createFromJSON("r", row(R"({
        "preselectedThemes_tag": "cheesy, aromatic", "preselectedThemes_ingredients": "duck, lamb"})"),
                                                         random)
                            ->getCompetitionRound();
    // Four themes are preselected and three are asked for, so both tags and the first ingredient
    // are taken and "lamb" is left out.
    EXPECT_EQ(names(drawer->generateThemes(3, random)), (std::vector<std::string>{"Cheesy", "Aromatic", "Duck"}));

    // The row names the kinds as type, ingredients, geography, tag, yet the themes come back as
    // tag, geography, ingredient, type. The order is fixed by kind, not by the row.
    const auto everyKind = CompetitionRound::createFromJSON("r", row(R"({
        "preselectedThemes_type": "meat", "preselectedThemes_ingredients": "duck",
        "preselectedThemes_geography": "italian", "preselectedThemes_tag": "cheesy"})"),
                                                            random)
                               ->getCompetitionRound()
                               ->getPreselectedThemes(4);
    ASSERT_EQ(names(everyKind), (std::vector<std::string>{"Cheesy", "Italian", "Duck", "Meat"}));
    // Names alone do not show the kind, since a tag and an ingredient can share one, so the casts
    // check the class behind each entry.
    EXPECT_NE(std::dynamic_pointer_cast<ThemeTag>(everyKind[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ThemeGeography>(everyKind[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ThemeIngredient>(everyKind[2]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ThemeRecipeType>(everyKind[3]), nullptr);
    const auto typePoolOnly =
        CompetitionRound::createFromJSON("r", row(R"({"themePool_type": "seafood"})"), random)->getCompetitionRound();
    // When the pool holds fewer themes than asked for, the list is shorter; it is not filled up
    // with repeats.
    EXPECT_EQ(names(typePoolOnly->generateThemes(3, random)), std::vector<std::string>{"Seafood"});

    // "cheese" is in both the tag pool and the ingredient pool, so four entries hold just three
    // different names. A draw of three must therefore use Cheese, Spicy and Meat once each.
    const auto pooled = CompetitionRound::createFromJSON("r", row(R"({
        "themePool_tag": "cheese, spicy", "themePool_ingredient": "cheese", "themePool_type": "meat"})"),
                                                         random)
                            ->getCompetitionRound();
    // The draw is random, so a single pass could miss a repeated name.
    for (int i = 0; i < 50; ++i) {
        const auto drawn = names(pooled->generateThemes(3, random));
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Cheese"), 1);
    }
    EXPECT_TRUE(CompetitionRound::createFromJSON("r", row("{}"), random)
                    ->getCompetitionRound()
                    ->generateThemes(3, random)
                    .empty());
}

TEST(Themes, HitsMatchByIdAndATagThatIsAlsoAnIngredientCountsTwice) {
    FixtureTables tables;
    const auto quiche = tables.createRecipeInstance(RecipeID("quiche_au_fromage"));
    // The quiche is French, tagged cheesy and made with egg, while "spicy" matches nothing. The
    // hits keep the order of the themes passed in.
    const ThemeList themes = {std::make_shared<ThemeGeography>("french"), std::make_shared<ThemeTag>("cheesy"),
                              std::make_shared<ThemeIngredient>("egg"), std::make_shared<ThemeTag>("spicy")};
    EXPECT_EQ(names(quiche->getCompetitionThemeHitArray(themes)),
              (std::vector<std::string>{"French", "Cheesy", "Egg"}));
    // Coq au vin lists wine as tag1 and as ingredient2, so this one theme gives two hits. The size
    // of the array is a count of hits, not of different themes.
    const ThemeList doubled = {std::make_shared<ThemeTag>("wine")};
    EXPECT_EQ(tables.createRecipeInstance(RecipeID("coq_au_vin"))->getCompetitionThemeHitArray(doubled).size(), 2u);
    // Chicken and wine have no ingredient row in the fixtures, so the answer comes from truffle,
    // which is Rare.
    EXPECT_TRUE(
        tables.createRecipeInstance(RecipeID("coq_au_vin"))->containsIngredientOfRarityType(RarityType::RARE, tables));

    School school(5, 10);
    const ThemeList cheesy = {std::make_shared<ThemeTag>("cheesy")};
    // The quiche does have the tag, but the school has not unlocked it yet, and a hit here needs
    // both.
    EXPECT_FALSE(school.hasThemeHit(*quiche, cheesy));
    school.unlockTag(quiche->get_recipeID(), std::make_shared<ThemeTag>("cheesy"));
    // Unlocking the same tag twice keeps one entry, so "Cheesy" appears once in the text below.
    school.unlockTag(quiche->get_recipeID(), std::make_shared<ThemeTag>("cheesy"));
    school.unlockTag(quiche->get_recipeID(), std::make_shared<ThemeTag>("comfort_food"));
    EXPECT_TRUE(school.hasThemeHit(*quiche, cheesy));
    EXPECT_EQ(school.getUnlockedTagsString(quiche->get_recipeID()), "Cheesy, Comfort Food");
}

TEST(Characters, KindsAndPictureNamesComeFromTheTables) {
    auto tables = std::make_shared<FixtureTables>();
    const CharacterUtils characters(tables);
    // The capital letter does no harm because ChefID gives the same string for both spellings.
    EXPECT_EQ(characters.getCharacterType("Vedori"), CharacterType::CHEF);
    EXPECT_EQ(characters.getCharacterType("duchess"), CharacterType::JUDGES);
    // The fixture tables have no row for jimmy, so CharacterUtils must know the announcer by
    // itself.
    EXPECT_EQ(characters.getCharacterType("jimmy"), CharacterType::ANNOUNCER);
    EXPECT_FALSE(characters.getCharacterType("stranger").has_value());
    EXPECT_EQ(characters.getCharacterPortraitPath("jimmy").getItemName(), "announcer_jimmy_portrait");
    // The picture name joins kind, ID, pose and skin with underscores.
    EXPECT_EQ(characters.getCharacterPosePath("maksim", characters.getPoseFileName("maksim", "taunt"), "siberian")
                  .getFullPath(),
              "pose/chef_maksim_taunt_siberian");
    // Without a pose the name falls back to "neutral", and an empty skin adds no trailing
    // underscore.
    EXPECT_EQ(characters.getCharacterPosePath("vedori", std::nullopt, "").getFullPath(), "pose/chef_vedori_neutral");
    EXPECT_EQ(characters.getCharacterFullName("duchess"), "The Duchess");
    // An unknown character has no type but still gets a name, the announcer's, so a name alone
    // does not prove that the character exists.
    EXPECT_EQ(characters.getCharacterFullName("stranger"), "Jimmy");
}

} // namespace
} // namespace brazemire::test
