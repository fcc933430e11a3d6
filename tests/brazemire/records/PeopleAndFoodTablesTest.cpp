/*
 * Small in-memory tables are loaded through the readers for chefs, traits, enemies, recipes,
 * ingredients, judges, awards, dialogue and tutorials, and the resulting objects are checked field
 * by field. Much of it is about ownership: traits, recipes and awards are built anew for each
 * request, enemies are shared, and chefs sit in between behind a small cache. The rest pins down
 * how loose cells are read, such as numbers written as text, nulls, blanks and unknown words. Chef
 * tests also need the trait table, and market pools draw from the ingredient reader. Random draws
 * use fixed seeds and are checked against wide margins.
 */
#include "RecordsFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/DialogueRecords.h"
#include "brazemire/data/records/EnemyRecords.h"
#include "brazemire/data/records/IngredientPoolRecord.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/data/records/TutorialRecords.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Random.h"

#include <map>

namespace brazemire {
namespace {

using testing::offeredCopy;
using testing::putTable;

// Two ordinary traits and one template, whose "[geo]" is replaced by a geography when a trait such
// as "italian_prodigy" is requested. The tags cover a list of two and a null.
constexpr const char* kTraits = R"({
    "cassanova": {"trait_name": "Cassanova", "power_increase": "20%", "tag": "romantic, sea"},
    "hustler": {"trait_name": "Hustler", "chance_increase": "12.5%", "tag": null},
    "[geo]_prodigy": {"trait_name": "[geo] Prodigy", "power_increase": "10%"}})";

// `files` is gone once this returns, so the trait reader has to take everything it needs while it
// is being built. The default Json means that no newer copy is offered.
std::shared_ptr<TraitRecords> traits() {
    MemoryTableFiles files;
    putTable(files, "traits", kTraits);
    return std::make_shared<TraitRecords>(files, engine::Json());
}

TEST(TraitRecords, EachRequestMakesAFreshTraitAndGeographyTraitsComeFromTheirTemplate) {
    const auto table = traits();
    const auto first = table->createTraitInstance("cassanova");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->getPowerIncrease(), 0.2);
    EXPECT_DOUBLE_EQ(first->getAdjustedPowerIncrease(), 0.2);
    EXPECT_FALSE(first->getIsUnlocked());
    EXPECT_EQ(*first->getTagTriggers(), (std::vector<std::string>{"romantic", "sea"}));
    // Unlocking changes only this object. The next request for the same id starts locked again, so
    // the unlock state is not kept in the table.
    first->setUnlockStatus(true);
    EXPECT_FALSE(table->createTraitInstance("cassanova")->getIsUnlocked()) << "two chefs never share a trait";
    EXPECT_FALSE(table->createTraitInstance("hustler")->getTagTriggers().has_value());
    // "12.5%" is rounded to whole percents first, giving 13 and then 0.13, not 0.125.
    EXPECT_DOUBLE_EQ(table->createTraitInstance("hustler")->getChanceIncrease(), 0.13);

    // No row is called "italian_prodigy". The part before "_prodigy" becomes the geography and the
    // rest leads to the row "[geo]_prodigy", so the trait keeps two ids: the one asked for and the
    // one of its template.
    const auto geo = std::dynamic_pointer_cast<GeoChefTrait>(table->createTraitInstance("italian_prodigy"));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->getTraitID(), "italian_prodigy");
    EXPECT_EQ(geo->getGeoID(), "[geo]_prodigy");
    EXPECT_EQ(geo->getGeographyString(), "italian");
    EXPECT_EQ(geo->replaceGeoTag(geo->getTraitName()), "Italian Prodigy");
    EXPECT_EQ(table->createTraitInstance("french_artiste"), nullptr) << "no artiste template in this table";
    EXPECT_EQ(table->createTraitInstance("unknown"), nullptr);
}

TEST(ChefTrait, PercentTextsBecomeFractionsOfWholePercents) {
    // Halves round upwards, towards positive infinity: 12.5 gives 13 and 2.5 gives 3, but -12.5
    // gives -12. The percent sign is optional, blanks around the number are ignored, and 12.5
    // without quotes is a JSON number rather than a text. A text that doesn't start with a number,
    // such as "%10", counts as zero.
    const std::pair<const char*, double> cases[] = {
        {R"("10%")", 0.1},      {"12.5", 0.13},     {R"("2.5%")", 0.03}, {R"(" 7 %")", 0.07}, {R"("5")", 0.05},
        {R"("-12.5%")", -0.12}, {R"("none")", 0.0}, {R"("")", 0.0},      {"null", 0.0},       {R"("%10")", 0.0},
    };
    for (const auto& [text, fraction] : cases) {
        EXPECT_DOUBLE_EQ(ChefTrait::parsePercentageString(*engine::Json::parse(text)), fraction) << text;
    }
    // A default Json, as for a cell that isn't there, also reads as zero.
    EXPECT_DOUBLE_EQ(ChefTrait::parsePercentageString(engine::Json()), 0.0);

    // Tags are cut at a comma followed by a blank. Without the blank the whole text stays one tag,
    // so a table written that way yields a trigger that matches neither "sea" nor "surf_and_turf".
    const auto trait = ChefTrait::createFromJSON("t", *engine::Json::parse(R"({"tag": "sea,surf_and_turf"})"));
    EXPECT_EQ(*trait->getTagTriggers(), std::vector<std::string>{"sea,surf_and_turf"}) << "only \", \" cuts";
}

// The table holds seven chefs, two more than the cache keeps, so the eviction test can push some
// out. Row "vedori" carries the awkward cells: a trait that doesn't exist, a null and an empty
// recipe, and a number written as text.
class ChefRecordsTest : public ::testing::Test {
protected:
    ChefRecordsTest() {
        putTable(files, "chefs", R"({
            "vedori": {"name": "Vedori", "gender": "Male", "start_skill": "2", "trait_1": "cassanova",
                       "trait_2": "no_such_trait", "start_recipe_1": "quiche_au_fromage", "start_recipe_2": null,
                       "start_recipe_3": "crepes", "start_recipe_4": "", "home": "paris", "isPurchaseable": null},
            "a": {"gender": "female", "isPurchaseable": "true"}, "b": {"gender": "robot", "isPurchaseable": false},
            "c": {"gender": "animal"}, "d": {}, "e": {}, "f": {}})");
    }
    MemoryTableFiles files;
};

TEST_F(ChefRecordsTest, RowsBecomeChefsWithTheirTraitsRecipesAndFlags) {
    ChefRecords chefs(files, traits(), engine::Json(), nullptr);
    // The key in the table is lower case, so this lookup shows that chef ids ignore case.
    const auto vedori = chefs.fetchChefData(ChefID("VEDORI"));
    ASSERT_NE(vedori, nullptr);
    EXPECT_EQ(vedori->get_fullName(), "Vedori");
    EXPECT_EQ(vedori->getGender(), Gender::MALE);
    EXPECT_EQ(vedori->getBaseSkill(), 2);
    // There are three trait slots whatever the row holds. "no_such_trait" leaves a null in slot 1
    // instead of closing the gap, so indexes stay in line with the columns and callers have to
    // check for null.
    ASSERT_EQ(vedori->getTraits().size(), 3u);
    EXPECT_NE(vedori->getTraits()[0], nullptr);
    EXPECT_EQ(vedori->getTraits()[1], nullptr);
    EXPECT_EQ(vedori->getTraitByIndex(1), nullptr);
    // Recipes behave differently from traits: the null and the empty cell are left out, so
    // "crepes" moves from the third column to index 1.
    ASSERT_EQ(vedori->getStartingRecipes().size(), 2u);
    EXPECT_EQ(vedori->getStartingRecipes()[1].get_recipeIDString(), "crepes");
    EXPECT_EQ(vedori->getHomeArray(), (std::vector<std::string>{"paris"}));
    // A null flag counts as not purchaseable, while the text "true" on chef "a" counts like a real
    // boolean.
    EXPECT_FALSE(vedori->getIsPurchaseable());
    EXPECT_TRUE(chefs.fetchChefData(ChefID("a"))->getIsPurchaseable());
    EXPECT_FALSE(chefs.fetchChefData(ChefID("b"))->getIsPurchaseable());
    // An unknown gender word does not cost the row its chef; only the gender is left without a
    // value.
    EXPECT_EQ(chefs.fetchChefData(ChefID("b"))->getGender(), std::nullopt);
    EXPECT_EQ(chefs.fetchChefData(ChefID("nobody")), nullptr);
}

TEST_F(ChefRecordsTest, TheCacheKeepsTheFiveMostRecentlyUsedChefs) {
    ChefRecords chefs(files, traits(), engine::Json(), nullptr);
    const auto vedori = chefs.fetchChefData(ChefID("vedori"));
    EXPECT_EQ(chefs.fetchChefData(ChefID("vedori")), vedori);
    // With vedori already cached, these four fill the five places. The next line's hit moves
    // vedori from oldest to newest, leaving the order a, b, c, d, vedori.
    for (const char* id : {"a", "b", "c", "d"}) {
        chefs.fetchChefData(ChefID(id));
    }
    EXPECT_EQ(chefs.fetchChefData(ChefID("vedori")), vedori) << "a hit makes the oldest the newest";
    const auto a = chefs.fetchChefData(ChefID("a"));
    // The hit on "a" made "b" the oldest, so "e" pushes out "b" and "f" pushes out "c". That
    // leaves d, vedori, a, e, f, and "a" is still the same object.
    chefs.fetchChefData(ChefID("e"));
    chefs.fetchChefData(ChefID("f"));
    EXPECT_EQ(chefs.fetchChefData(ChefID("a")), a);
    // Loading "b" again pushes out "d", and "c" then pushes out vedori, which is the oldest by
    // now. "d" and "e" follow, so the cache ends as a, b, c, d, e.
    EXPECT_NE(chefs.fetchChefData(ChefID("b")), nullptr);
    chefs.fetchChefData(ChefID("c"));
    chefs.fetchChefData(ChefID("d"));
    chefs.fetchChefData(ChefID("e"));
    // The test still holds the first vedori, so a newly built chef cannot land at the same address
    // and the pointers can be compared.
    EXPECT_NE(chefs.fetchChefData(ChefID("vedori")), vedori) << "evicted: a new chef at level 1";

    // Passing true asks for a chef outside the cache. Two such requests give two objects, and
    // neither is the one that an ordinary request returns.
    const auto fresh = chefs.fetchChefData(ChefID("vedori"), true);
    EXPECT_NE(fresh, chefs.fetchChefData(ChefID("vedori"), true));
    EXPECT_NE(fresh, chefs.fetchChefData(ChefID("vedori")));
    // "f" was pushed out of the cache above and still exists, so the answer comes from the table
    // and not from what is cached.
    EXPECT_TRUE(chefs.doesChefExist(ChefID("f")));
    EXPECT_FALSE(chefs.doesChefExist(ChefID("g")));
}

TEST_F(ChefRecordsTest, ASkippedTutorialTeachesVedoriItsRecipesAtOnce) {
    // The last argument is a callback that tells whether the tutorial was skipped. When it says
    // yes, vedori's two recipes from the table are followed by two more that the row doesn't
    // mention.
    ChefRecords chefs(files, traits(), engine::Json(), nullptr, [] { return true; });
    const auto& recipes = chefs.fetchChefData(ChefID("vedori"))->getStartingRecipes();
    ASSERT_EQ(recipes.size(), 4u);
    EXPECT_EQ(recipes[2].get_recipeIDString(), "pan_seared_foie_gras_with_figs_and_port");
    EXPECT_EQ(recipes[3].get_recipeIDString(), "coq_au_vin");
    // The extra recipes go to vedori alone; chef "a" has no recipes in its row and gets none.
    EXPECT_TRUE(chefs.fetchChefData(ChefID("a"))->getStartingRecipes().empty());
}

TEST(EnemyRecords, EnemiesAreOneChefEachWithFixedStats) {
    MemoryTableFiles files;
    putTable(files, "enemies", R"({"vedoz": {"name": "The Vedoz", "type": "Boss"}, "grunt": {"type": "Generic"},
                                   "odd": {"type": "Minion"}})");
    const EnemyRecords enemies(files, engine::Json(), GlobalConfig());
    const auto vedoz = enemies.fetchEnemyData(ChefID("Vedoz"));
    ASSERT_NE(vedoz, nullptr);
    // Both spellings lead to the same object. Unlike chefs, an enemy is not rebuilt, so a change
    // made through one pointer would be seen by everyone who holds it.
    EXPECT_EQ(vedoz, enemies.fetchEnemyData(ChefID("vedoz")));
    EXPECT_EQ(vedoz->getEnemyType(), EnemyType::BOSS);
    // The row gives only a name and a type, so the two eights do not come from the table.
    EXPECT_EQ(vedoz->getBaseSkill(), 8);
    EXPECT_EQ(vedoz->getBaseTenacity(), 8);
    EXPECT_TRUE(vedoz->getTraits().empty());
    // "Minion" is not a known type, yet the enemy is still there and simply has no type.
    EXPECT_EQ(enemies.fetchEnemyData(ChefID("odd"))->getEnemyType(), std::nullopt);
    EXPECT_FALSE(enemies.doesEnemyExist(ChefID("nobody")));
}

TEST(RecipeRecords, EveryLearnerGetsItsOwnRecipe) {
    MemoryTableFiles files;
    putTable(files, "recipes", R"({"coq_au_vin": {"recipeName": "Coq au Vin", "startPower": "15",
        "ingredient1": "chicken", "ingredient2": "wine", "ingredient3": null, "ingredient5": ""}})");
    const RecipeRecords recipes(files, engine::Json());
    const auto one = recipes.createRecipeInstance(RecipeID("coq_au_vin"));
    const auto two = recipes.createRecipeInstance(RecipeID("coq_au_vin"));
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_DOUBLE_EQ(one->currentPower, 15);
    // Upgrading one recipe must leave both the other learner's recipe and the table's own entry at
    // 15. If they shared an object, one player's progress would show up for the next learner.
    one->upgradeByPoints(4);
    EXPECT_DOUBLE_EQ(two->currentPower, 15);
    EXPECT_DOUBLE_EQ(recipes.getRecipeArray().front()->currentPower, 15);
    // The null and the empty ingredient are dropped, so two remain of the four cells given.
    EXPECT_EQ(one->get_ingredientsArray().size(), 2u);
    // Both calls return a reference to one list, so the list is not rebuilt on each call.
    EXPECT_EQ(&recipes.getRecipeArray(), &recipes.getRecipeArray());
    EXPECT_EQ(recipes.createRecipeInstance(RecipeID("ghost_soup")), nullptr);
}

// "truffle" has no "enabled" cell and is therefore disabled, while both "X" and the number 1
// enable a row. The reader is shared so that a pool record can hold on to it as well.
class IngredientTablesTest : public ::testing::Test {
protected:
    IngredientTablesTest() {
        putTable(files, "ingredients", R"({
            "flour": {"ingredientType": "Starches", "rarity": "Staple", "enabled": "X"},
            "egg": {"ingredientType": "proteins", "rarity": "staple", "enabled": "X"},
            "truffle": {"ingredientType": "vegetables", "rarity": "rare"},
            "sweet_potato": {"name": "Yam", "ingredientType": "vegetables", "rarity": "legendary", "enabled": 1}})");
        ingredients = std::make_shared<IngredientRecords>(files, engine::Json());
    }
    MemoryTableFiles files;
    std::shared_ptr<IngredientRecords> ingredients;
};

TEST_F(IngredientTablesTest, DisabledIngredientsAreFoundOnlyWhenAskedFor) {
    EXPECT_NE(ingredients->fetchIngredient("flour"), nullptr);
    EXPECT_EQ(ingredients->fetchIngredient("truffle"), nullptr);
    EXPECT_NE(ingredients->fetchIngredient("truffle", true), nullptr);
    EXPECT_TRUE(ingredients->getIngredientsOfRarity(RarityType::RARE).empty());
    // The second argument lets disabled rows in. Truffle is the only rare ingredient, so the count
    // goes from none to one.
    EXPECT_EQ(ingredients->getIngredientsOfRarity(RarityType::RARE, true).size(), 1u);
    EXPECT_EQ(ingredients->getIngredientsOfRarity(RarityType::STAPLE).size(), 2u);
    // The shown name is built from the id, "sweet_potato" becoming "Sweet Potato"; the row's own
    // name "Yam" is not used.
    EXPECT_EQ(ingredients->fetchIngredient("sweet_potato")->get_ingredientName(), "Sweet Potato");
    // "legendary" is not a known rarity. The ingredient can still be fetched by id but has no
    // rarity.
    EXPECT_EQ(ingredients->fetchIngredient("sweet_potato")->getRarityType(), std::nullopt);
    const auto& types = ingredients->getIngredientTypes();
    // The table uses three types, so the ten here come from a fixed list and not from the rows.
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(types.front(), "all");
    EXPECT_EQ(types.back(), "nuts_and_seeds");
}

TEST_F(IngredientTablesTest, MarketPoolsDrawOnlyEnabledIngredientsWithRepeatsWeighted) {
    const IngredientPoolRecord pools(ingredients);
    engine::Random random(11);
    // One name is disabled and the other unknown, so nothing in this pool can be sold. It has to
    // act just like an empty or absent pool: no ingredient on offer, no list and a null roll.
    const IngredientPoolRecord::Pool rareOnly = std::vector<std::string>{"truffle", "unicorn"};
    EXPECT_FALSE(pools.hasIngredientAtLocation(rareOnly));
    EXPECT_FALSE(pools.fetchIngredientsAtLocation(rareOnly).has_value());
    EXPECT_EQ(pools.rollForRandomIngredientAtLocation(rareOnly, random), nullptr);
    EXPECT_FALSE(pools.hasIngredientAtLocation(std::nullopt));
    EXPECT_EQ(pools.rollForRandomIngredientAtLocation(std::vector<std::string>{}, random), nullptr);

    const IngredientPoolRecord::Pool market = std::vector<std::string>{"flour", "truffle", "flour", "egg"};
    // Truffle is dropped and the repeated flour is kept, which leaves flour, flour and egg.
    EXPECT_EQ(pools.fetchIngredientsAtLocation(market)->size(), 3u);
    int flour = 0;
    for (int i = 0; i < 900; ++i) {
        flour += pools.rollForRandomIngredientAtLocation(market, random)->getIngredientID().get_ingredientIDString() ==
                 "flour";
    }
    // Flour holds two of the three places, so 900 rolls should give about 600. The standard
    // deviation is about 14, which puts the margin of 60 at more than four of them.
    EXPECT_NEAR(flour, 600, 60);
}

TEST(JudgeRecords, RowsGiveThresholdsPreferencesAndReactions) {
    MemoryTableFiles files;
    putTable(files, "judges", R"({"anna": {"name": "Anna", "gender": "FEMALE",
        "preference1": "type: confection", "preference2": "geography: french", "preference3": "tag:fusion",
        "scalePower": 2, "scaleTheme": "3", "scalePreference": 1, "l1_low": 3, "l1_high": 8, "l6_low": 70,
        "l6_high": "115", "good_bg": "BG_Good_1",
        "orgasmic_3_themes_hit": "\"Wow, really!\",\n\"Divine\",\n\"Yes\"",
        "disgust_default": "\"Ugh\""}})");
    const JudgeRecords judges(files, engine::Json());
    EXPECT_EQ(judges.fetchJudgeData(JudgeID("Anna")), nullptr) << "ids are exact";
    const auto anna = judges.fetchJudgeData(JudgeID("anna"));
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->getGender(), Gender::FEMALE);
    EXPECT_EQ(anna->get_scalingFactors().themeScaling, 3);
    // Levels run from 1 to 6 and read the columns numbered alike, so level 1 takes its maximum of
    // 8 from "l1_high". Levels 0 and 7 lie outside and give no threshold instead of the nearest
    // one.
    EXPECT_EQ(anna->getPowerThresholdAtCompetitionLevel(1)->max, 8);
    EXPECT_EQ(anna->getPowerThresholdAtCompetitionLevel(6)->min, 70);
    EXPECT_EQ(anna->getPowerThresholdAtCompetitionLevel(6)->max, 115);
    EXPECT_FALSE(anna->getPowerThresholdAtCompetitionLevel(0).has_value());
    EXPECT_FALSE(anna->getPowerThresholdAtCompetitionLevel(7).has_value());
    const auto& preferences = anna->get_judgePreferences();
    // There are four preference slots though the row fills three. "tag:fusion" lacks the blank
    // after the colon that the first two have, and its slot ends up without a type, as does the
    // fourth.
    ASSERT_EQ(preferences.size(), 4u);
    EXPECT_EQ(preferences[0].get_judgePreferenceType(), JudgePreferenceType::TYPE);
    EXPECT_EQ(preferences[0].get_judgePreferenceValue(), "confection");
    EXPECT_EQ(preferences[1].get_judgePreferenceType(), JudgePreferenceType::GEOGRAPHY);
    EXPECT_EQ(preferences[2].get_judgePreferenceType(), std::nullopt);
    EXPECT_EQ(preferences[3].get_judgePreferenceType(), std::nullopt);
    const auto* wow = anna->getReactionString(JudgeReactionType::ORGASMIC, JudgeReactionTriggerType::THREE_THEMES_HIT);
    ASSERT_NE(wow, nullptr);
    // The cell holds several quoted lines separated by commas and line breaks. The comma inside
    // "Wow, really!" is within quotes and must not split that line in two.
    EXPECT_EQ(*wow, (std::vector<std::string>{"Wow, really!", "Divine", "Yes"}));
    // The row has no default line for a good reaction, so the answer is a null pointer and not an
    // empty list.
    EXPECT_EQ(anna->getReactionString(JudgeReactionType::GOOD, JudgeReactionTriggerType::DEFAULT), nullptr);
    EXPECT_EQ(anna->getGoodBG(), "BG_Good_1");
}

TEST(AwardRecords, EveryLookupBuildsANewAward) {
    MemoryTableFiles files;
    putTable(files, "awards", R"({"the_duzozo": {"name": "The Duzozo", "reward_cash": 5000}, "geo_hero": {}})");
    const AwardRecords awards(files, engine::Json());
    const auto one = awards.getAwardByID("the_duzozo");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, awards.getAwardByID("the_duzozo"));
    EXPECT_EQ(one->getRewardCash(), 5000);
    EXPECT_EQ(awards.getAwardByID("nothing"), nullptr);
    // "geo_hero" is an empty object and still counts as an award.
    EXPECT_EQ(awards.getAllAwards().size(), 2u);
}

TEST(DialogueRecords, LinesAreDrawnFromTheirWordings) {
    MemoryTableFiles files;
    putTable(files, "dialogue", R"({"start_of_new_round": ["a", "b", "c", "d"], "empty": [], "broken": "x"})");
    const DialogueRecords dialogue(files, engine::Json());
    engine::Random random(5);
    std::map<std::string, int> said;
    for (int i = 0; i < 800; ++i) {
        // The result is opened without a check, so a draw that failed here would break the test
        // itself.
        said[*dialogue.fetchRandomDialogue("start_of_new_round", random)]++;
    }
    ASSERT_EQ(said.size(), 4u);
    for (const auto& [line, count] : said) {
        // 800 draws over four wordings make about 200 each, with a standard deviation near 12, so
        // a margin of 50 leaves out only a clearly uneven choice.
        EXPECT_NEAR(count, 200, 50) << line;
    }
    // An empty list, a text in place of a list and a missing key all give no line.
    EXPECT_FALSE(dialogue.fetchRandomDialogue("empty", random).has_value());
    EXPECT_FALSE(dialogue.fetchRandomDialogue("broken", random).has_value());
    EXPECT_FALSE(dialogue.fetchRandomDialogue("missing", random).has_value());

    // An accepted copy replaces the whole table. Its one key can be drawn from, and
    // "start_of_new_round" is gone though the packaged file still has it.
    const DialogueRecords offered(files, offeredCopy(R"({"announcer_intro": ["Hi"]})", "1_0_0"));
    EXPECT_TRUE(offered.fetchRandomDialogue("announcer_intro", random).has_value());
    EXPECT_FALSE(offered.fetchRandomDialogue("start_of_new_round", random).has_value());
}

TEST(TutorialRecords, PagesGoInPageOrderAndRowsWithImpossibleNumbersAreSkipped) {
    MemoryTableFiles files;
    putTable(files, "tutorials", R"([
        {"id": "s3", "section": "start", "sequence": 3, "with_overlay": "yes", "pointer_x": null},
        {"id": "s1", "section": "start", "sequence": "1", "with_overlay": "no", "pointer_x": 400, "pointer_y": 300},
        {"id": "s2", "section": "start", "sequence": 2},
        {"id": "s2b", "section": "start", "sequence": 2},
        {"id": "bad", "section": "start", "sequence": 0},
        {"id": "huge", "section": "start", "sequence": 2000000000},
        {"id": "neg", "section": "other", "sequence": -4}])");
    const TutorialRecords tutorials(files, engine::Json());
    const auto* start = tutorials.getTutorialSequenceBySection("start");
    ASSERT_NE(start, nullptr);
    // Sequence numbers start at 1 and decide the order, whatever the order of the rows. The rows
    // numbered 0 and 2000000000 are skipped, and the two rows numbered 2 share one place, so six
    // rows give three pages.
    ASSERT_EQ(start->size(), 3u);
    EXPECT_EQ((*start)[0]->getTutorialDataID(), "s1");
    EXPECT_EQ((*start)[1]->getTutorialDataID(), "s2b") << "a later row of the same number wins";
    EXPECT_EQ((*start)[2]->getTutorialDataID(), "s3");
    EXPECT_EQ((*start)[0]->getPointerX().number(), 400);
    // A null pointer position stays null and does not become 0, so it can be told apart from a
    // real coordinate.
    EXPECT_TRUE((*start)[2]->getPointerX().isNull());
    // The only row of "other" has an impossible number. The section then doesn't exist at all, so
    // callers get null and not an empty sequence.
    EXPECT_EQ(tutorials.getTutorialSequenceBySection("other"), nullptr);
    EXPECT_EQ(tutorials.getTutorialSequenceBySection("nothing"), nullptr);
}

} // namespace
} // namespace brazemire
