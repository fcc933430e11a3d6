/*
 * Checks what ModuleSwitchPlans decides when the game moves between scenes: which asset packs and
 * recipe pictures to load, which chef objects to fight, and which packs to release afterwards. The
 * fixture supplies lookup functions over a shared table, a second table for new chefs, one enemy
 * and a small school, and each test hands these to a planning call and compares the returned
 * lists. The extraPacks of a campaign plan go back into packsReleasedAfterBattle, so loading and
 * releasing are tested against the same list. Chefs are often compared by pointer, because the
 * tests must tell a kept chef from a copy with the same id.
 */
#include "brazemire/managers/module_managers/ModuleSwitchPlans.h"

#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionDialogue.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

// The list comes in by value, so the caller's base list stays as it was. Vectors compare in order,
// so the place where the extra names are joined is part of each expectation.
Names with(Names list, const Names& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// The parse result is dereferenced without a check, so pass only text known to be valid JSON.
engine::Json parse(const char* text) {
    return *engine::Json::parse(text);
}

// Tests fill this by position, so the order of the members must not change without changing every
// braced list below. An absent namePool and an empty one are separate inputs, and both are used.
struct RoundSetup {
    std::optional<std::string> opponent;
    std::optional<Names> namePool;
    Names dishes;
    std::optional<std::string> introSpeaker;
    std::optional<std::string> outroSpeaker;
    std::optional<std::vector<JudgeID>> judges;
};

std::shared_ptr<CompetitionRound> makeRound(const RoundSetup& setup) {
    CompetitionRound::Fields fields;
    fields.competitionID = "test_competition";
    fields.judgeIDPool = setup.judges;
    fields.competitionOpponent =
        std::make_shared<CompetitionOpponent>(setup.opponent, setup.namePool, 40, setup.dishes);
    // One speaker is enough to create the dialogue, and the other then stays absent. With neither,
    // the field is left as Fields sets it up, which gives the tests a round without speakers.
    if (setup.introSpeaker || setup.outroSpeaker) {
        fields.competitionDialogue = std::make_shared<CompetitionDialogue>(
            setup.introSpeaker, "Welcome!", std::nullopt, std::nullopt, std::nullopt, setup.outroSpeaker, "Well done!");
    }
    return std::make_shared<CompetitionRound>(std::move(fields));
}

std::vector<JudgeID> judges(std::initializer_list<const char*> ids) {
    std::vector<JudgeID> pool;
    for (const char* id : ids) {
        pool.emplace_back(id);
    }
    return pool;
}

/// The fixture's chefs and recipes, one enemy ("luigi"), and a school of Vedori alone, who knows the quiche.
class ModuleSwitchPlansTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so shared, school and tables
    // already exist when this body uses them. Several lookups capture this, so they belong to this
    // one fixture object.
    ModuleSwitchPlansTest() : school(3, 5) {
        Chef::Row row;
        row.chefID = "luigi";
        row.fullName = "Luigi";
        enemy = std::make_shared<Chef>(std::move(row), *shared->config());
        school.addMember(shared->fetchChefData(ChefID("vedori")), *shared, nullptr);
        // Every call returns the same enemy object, so a name or recipe given to it by one plan is
        // still there for the next.
        tables.enemy = [this](const ChefID& id) { return id.chefIDString == "luigi" ? enemy : nullptr; };
        // Gold for Maksim is the one known skin. The arena cases send gold for other chefs too, to
        // see it dropped.
        tables.knownSkin = [](const ChefID& id, const std::string& skin) {
            return id.chefIDString == "maksim" && skin == "gold";
        };
        tables.enemyName = [](const ChefID& id) {
            return id.chefIDString == "luigi" ? std::optional<std::string>("Luigi") : std::nullopt;
        };
        tables.chef = [this](const ChefID& id) { return shared->fetchChefData(id); };
        tables.freshChef = [this](const ChefID& id) {
            ++freshChefsMade;
            // The table forgets its chefs before each fetch, so that a call does not get the
            // object made for an earlier one. It is a separate table from shared, whose chefs must
            // keep their identity for the pointer comparisons.
            fresh.forgetChefs();
            return fresh.fetchChefData(id);
        };
        tables.recipe = [this](const RecipeID& id) { return shared->createRecipeInstance(id); };
    }

    std::shared_ptr<Chef> vedori() { return school.fetchMember(ChefID("vedori")); }

    std::shared_ptr<test::FixtureTables> shared = std::make_shared<test::FixtureTables>();
    test::FixtureTables fresh;
    std::shared_ptr<Chef> enemy;
    School school;
    OpponentTables tables;
    // The fixed seed makes the draws repeatable. Each name pool in these tests also holds at most
    // one name, so no expected name hangs on the draw.
    engine::Random random{7};
    int freshChefsMade = 0;
};

TEST_F(ModuleSwitchPlansTest, TheWorldMapFromTheTitleLoadsTheRecruitedChefsTheirPicturesAndTheSavedMusic) {
    // The expected lists start from the manager's own scene list, so the test checks what the plan
    // adds and in which order, not the contents of that list.
    const auto worldList = AssetPacksManager::copyOf(AssetPacksManager::worldMapSceneToLoad);

    // Empty Json values stand for having neither a save nor a music pool. The plan must still give
    // the scene's packs, and it falls back to the quiche picture.
    const auto newGame = ModuleSwitchPlans::planTitleToWorld(engine::Json(), engine::Json());
    EXPECT_EQ(newGame.packs, worldList);
    EXPECT_EQ(newGame.recipePictures, Names{"quiche_au_fromage"});

    // Jiro has no isDismissed key at all and is still expected among the packs, so a missing key
    // counts as not dismissed. Maksim is dismissed, so neither his pack nor his ratatouille may
    // appear.
    const auto save = parse(R"({"recruitedChefs": [
      {"chefID": "vedori", "isDismissed": false,
       "completeLearnedRecipes": [{"recipeID": "quiche_au_fromage"}, {"recipeID": "coq_au_vin"}]},
      {"chefID": "maksim", "isDismissed": true, "completeLearnedRecipes": [{"recipeID": "ratatouille"}]},
      {"chefID": "jiro", "completeLearnedRecipes": []}]})");
    // Six tracks lead to four packs: "Middle East" and "Flying" add nothing. The other four appear
    // in lower case behind "bgm_", in the order of the pool.
    const auto pool = parse(R"(["Europe", "Asia", "Middle East", "Flying", "Latin", "Tropical"])");
    const auto continued = ModuleSwitchPlans::planTitleToWorld(save, pool);
    EXPECT_EQ(continued.packs,
              with(worldList, {"vedori", "jiro", "bgm_europe", "bgm_asia", "bgm_latin", "bgm_tropical"}))
        << "a dismissed chef brings nothing; tracks without a pack of their own add none";
    EXPECT_EQ(continued.recipePictures, (Names{"quiche_au_fromage", "coq_au_vin"}));
}

TEST_F(ModuleSwitchPlansTest, ACampaignBattleLoadsEachRoundsOpponentItsNewPicturesSpeakersAndTheJudges) {
    // Three rounds against a recruitable chef; Vedori herself introduces the show and need not be loaded.
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
    // Only round 1 gets the three judges and the later rounds name Lola, so her absence from the
    // packs shows that later judges are not loaded here.
    for (int round = 1; round <= 3; ++round) {
        rounds.push_back(makeRound({"maksim",
                                    Names{"Maksim the Bold"},
                                    {"quiche_au_fromage", "coq_au_vin"},
                                    "vedori",
                                    "chairman",
                                    round == 1 ? judges({"duchess", "anna", "nigel"}) : judges({"lola"})}));
    }
    const auto plan = ModuleSwitchPlans::planBattle(rounds, school, tables, random);

    ASSERT_EQ(plan.opponents.size(), 3U);
    // Both comparisons are on pointers: all three rounds share the table's own Maksim, so the name
    // given to him for the battle sits on that kept object.
    EXPECT_EQ(plan.opponents[0], shared->fetchChefData(ChefID("maksim"))) << "the chef as the table keeps it";
    EXPECT_EQ(plan.opponents[0], plan.opponents[2]);
    EXPECT_EQ(plan.opponents[0]->get_fullName(), "Maksim the Bold");
    // Round 1 adds Maksim and the chairman, rounds 2 and 3 add Maksim again, and the judges follow
    // at the end. Vedori, the intro speaker, is left out as a member of the school.
    EXPECT_EQ(plan.extraPacks, (Names{"maksim", "chairman", "maksim", "maksim", "duchess", "anna", "nigel"}))
        << "one entry a round, speakers once, the first round's judges";
    EXPECT_EQ(plan.opponentPictures, Names{"coq_au_vin"}) << "the school holds the quiche already";

    // Winning recruits the chef: none of the three entries is released, and the arena's packs come first.
    const auto afterRecruit = ModuleSwitchPlans::packsReleasedAfterBattle(plan.extraPacks, "maksim", &school);
    const auto arenaList = AssetPacksManager::copyOf(AssetPacksManager::kitchenArenaSceneToDispose);
    // Of the seven extra entries the three for Maksim drop out, which leaves the chairman and
    // three judges. He has not been added to the school here, so the recruit's name alone is what
    // keeps his pack.
    EXPECT_EQ(afterRecruit, with(arenaList, {"chairman", "duchess", "anna", "nigel", "to_dispose_opponent_recipes"}));
    // With no recruit and no Maksim in the school, all seven entries are released, repeats
    // included.
    const auto afterLoss = ModuleSwitchPlans::packsReleasedAfterBattle(plan.extraPacks, std::nullopt, &school);
    EXPECT_EQ(afterLoss, with(arenaList, with(plan.extraPacks, {"to_dispose_opponent_recipes"})));
}

// Each round has its own controller and only the last one's recruit reaches the result: a chef won in the
// first round of two must still keep the pack the next battle draws him from.
TEST_F(ModuleSwitchPlansTest, AChefRecruitedBeforeTheLastRoundKeepsHisPackThoughTheResultNamesNobody) {
    // Maksim is both the opponent and the outro speaker of the first round, yet he is expected
    // once in extraPacks: a speaker who is already listed adds no second entry.
    const std::vector<std::shared_ptr<CompetitionRound>> rounds = {
        makeRound({"maksim", Names{"Maksim"}, {"coq_au_vin"}, std::nullopt, "maksim", judges({"anna"})}),
        makeRound({"luigi", Names{"Luigi"}, {"coq_au_vin"}, std::nullopt, std::nullopt, std::nullopt}),
    };
    const auto plan = ModuleSwitchPlans::planBattle(rounds, school, tables, random);
    ASSERT_EQ(plan.extraPacks, (Names{"maksim", "luigi", "anna"}));
    const auto arenaList = AssetPacksManager::copyOf(AssetPacksManager::kitchenArenaSceneToDispose);

    // Adding the planned opponent plays the part of winning him in round one. The release call
    // below still gets no recruit name, so it has to find him through the school.
    school.addMember(plan.opponents[0], *shared, nullptr);
    EXPECT_EQ(ModuleSwitchPlans::packsReleasedAfterBattle(plan.extraPacks, std::nullopt, &school),
              with(arenaList, {"luigi", "anna", "to_dispose_opponent_recipes"}))
        << "the second round was lost: the result names no recruit, yet Maksim is in the school";

    school.removeMember(ChefID("maksim"));
    EXPECT_EQ(ModuleSwitchPlans::packsReleasedAfterBattle(plan.extraPacks, std::nullopt, &school),
              with(arenaList, {"maksim", "luigi", "anna", "to_dispose_opponent_recipes"}))
        << "a dismissed chef is no member: his pack goes";
}

TEST_F(ModuleSwitchPlansTest, ACampaignOpponentComesFromTheEnemiesFirstAndNeverIsThePlayersOwnChef) {
    const std::string vedoriName = vedori()->get_fullName();
    // The name and the recipe count are taken before planning, so that the checks at the end can
    // show that the player's own chef came through unchanged.
    const auto vedoriRecipes = vedori()->getCompleteLearnedRecipes().size();
    // A dismissed chef is still the school's: fighting him must not change him either.
    school.addMember(shared->fetchChefData(ChefID("maksim")), *shared, nullptr);
    school.removeMember(ChefID("maksim"));
    // Passing true includes dismissed chefs in the array. Maksim was added last, so he is at the
    // back.
    const auto dismissed = school.getRecruitedChefsArray(true).back();
    // An earlier battle against the same shared enemy gave him a name from its pool.
    enemy->setFullName("Luigi the Lesser");
    // The four rounds cover four sources of an opponent: the enemy table, an id that nobody knows,
    // a current member of the school and a dismissed one. The last two offer a new name and a
    // dish, which would show up on the school's chefs if those objects were used directly.
    std::vector<std::shared_ptr<CompetitionRound>> rounds = {
        makeRound({"luigi", Names{}, {"coq_au_vin"}, std::nullopt, std::nullopt, judges({"duchess"})}),
        makeRound({"nobody_we_know", std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt}),
        makeRound({"vedori", Names{"Evil Twin"}, {"coq_au_vin"}, std::nullopt, std::nullopt, std::nullopt}),
        makeRound({"maksim", Names{"Masked Maksim"}, {"coq_au_vin"}, std::nullopt, std::nullopt, std::nullopt}),
    };
    const auto plan = ModuleSwitchPlans::planBattle(rounds, school, tables, random);

    ASSERT_EQ(plan.opponents.size(), 4U);
    EXPECT_NE(plan.opponents[3], dismissed);
    EXPECT_EQ(plan.opponents[3]->get_fullName(), "Masked Maksim");
    EXPECT_EQ(dismissed->get_fullName(), "Maksim") << "the dismissed chef keeps his name";
    EXPECT_EQ(plan.opponents[0], enemy);
    EXPECT_EQ(enemy->get_fullName(), "Luigi") << "an empty name pool keeps the record's name";
    EXPECT_TRUE(enemy->getRecipe(RecipeID("coq_au_vin")));
    // Index 1 is the unknown id, which falls back to Vedori, and index 2 asks for her by id.
    // Neither may be the object that the school holds.
    for (std::size_t i : {1U, 2U}) {
        EXPECT_EQ(plan.opponents[i]->get_chefID().chefIDString, "vedori");
        EXPECT_NE(plan.opponents[i], vedori()) << "round " << i + 1;
    }
    EXPECT_EQ(plan.opponents[2]->get_fullName(), "Evil Twin");
    EXPECT_EQ(vedori()->get_fullName(), vedoriName) << "the player's chef is neither renamed";
    EXPECT_EQ(vedori()->getCompleteLearnedRecipes().size(), vedoriRecipes) << "nor taught the opponent's dishes";
    // Four rounds give only two opponent packs, since the two Vedori rounds add none. The duchess
    // comes from the first round, the only one with judges.
    EXPECT_EQ(plan.extraPacks, (Names{"luigi", "maksim", "duchess"}))
        << "the school's Vedori keeps her pack; the dismissed Maksim's is not loaded";
}

TEST_F(ModuleSwitchPlansTest, AnArenaBattleTakesOnlyIdsOurTablesKnow) {
    // One arena battle: what the other side sent, what the plan must hold, and what the round must
    // report once planning has replaced ids it does not accept. An absent sentChef marks the
    // game's own opponent.
    struct Case {
        const char* what;
        std::optional<std::string> sentChef;
        std::optional<std::string> sentRecipe;
        const char* opponent;
        Names extraPacks;
        Names pictures;
        /// What the battle then reads from the round: chef, skin and dish.
        std::optional<std::string> roundChef;
        std::optional<std::string> roundSkin;
        std::optional<std::string> roundRecipe;
    };
    // Gold is sent every time. It survives for Maksim, and also where no chef was sent, since that
    // round is left as it was set up; it is cleared for Vedori and for the replaced id. The quiche
    // picture is listed in the first case although the school holds that dish, unlike in a
    // campaign battle. Chef and dish are judged apart, so a bad dish id does not cost a known chef
    // his place or his skin.
    const std::vector<Case> cases = {
        {"a matched player's chef that we know, and a dish the school holds",
         "maksim",
         "quiche_au_fromage",
         "maksim",
         {"maksim", "duchess"},
         {"quiche_au_fromage"},
         "maksim",
         "gold",
         "quiche_au_fromage"},
        {"the player's own chef: a copy, whose pack stays after the battle, without a skin the store lacks for her",
         "vedori",
         "coq_au_vin",
         "vedori",
         {"duchess"},
         {"coq_au_vin"},
         "vedori",
         std::nullopt,
         "coq_au_vin"},
        {"ids that are no ids of ours become the row's opponent and dish",
         "../../save",
         "../x",
         "luigi",
         {"luigi", "duchess"},
         {"coq_au_vin"},
         "luigi",
         std::nullopt,
         "coq_au_vin"},
        {"a known chef with a dish we lack keeps its skin",
         "maksim",
         "../x",
         "maksim",
         {"maksim", "duchess"},
         {"coq_au_vin"},
         "maksim",
         "gold",
         "coq_au_vin"},
        {"the game's own opponent",
         std::nullopt,
         std::nullopt,
         "luigi",
         {"luigi", "duchess"},
         {"coq_au_vin"},
         std::nullopt,
         "gold",
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Planning rewrites the ids kept in the round, so each case starts with a new one. Its own
        // row names Luigi and the coq au vin, which are the replacements expected for unusable
        // ids.
        PvpCompetition round(*makeRound(
            {"luigi", Names{"Luigi Prime"}, {"coq_au_vin"}, std::nullopt, std::nullopt, judges({"duchess"})}));
        // The 3 and the 55 are read back below as level and recipe power, to show that replacing
        // ids leaves them alone. The last argument is true just when no chef was sent.
        round.setupOpponent(3, c.sentChef, "gold", 100, c.sentRecipe, 55, !c.sentChef);
        const auto plan = ModuleSwitchPlans::planPvpBattle(round, school, tables, random);
        ASSERT_EQ(plan.opponents.size(), 1U) << c.what;
        EXPECT_EQ(plan.opponents[0]->get_chefID().chefIDString, c.opponent) << c.what;
        EXPECT_NE(plan.opponents[0], vedori()) << c.what;
        EXPECT_NE(plan.opponents[0], shared->fetchChefData(ChefID(c.opponent))) << c.what << ": never the kept chef";
        EXPECT_EQ(plan.extraPacks, c.extraPacks) << c.what;
        EXPECT_EQ(plan.opponentPictures, c.pictures) << c.what;
        EXPECT_EQ(round.getOpponentChefId(), c.roundChef) << c.what;
        EXPECT_EQ(round.getOpponentSkinId(), c.roundSkin) << c.what;
        EXPECT_EQ(round.getOpponentRecipeId(), c.roundRecipe) << c.what;
        EXPECT_EQ(round.getOpponentRecipePower(), 55) << c.what;
        EXPECT_EQ(round.getCompetitionLevel(), 3) << c.what;
    }
    // Each round above offered the pool name "Luigi Prime", which a campaign battle would have
    // used.
    EXPECT_EQ(enemy->get_fullName(), "Luigi") << "in the arena the opponent keeps its name";
}

TEST_F(ModuleSwitchPlansTest, AnOpponentNobodyKnowsIsAFreshVedori) {
    // No setupOpponent call is made, so the plan has only the round's own row to go by, and
    // "ghost" is in neither the enemy table nor the chef table.
    PvpCompetition round(*makeRound({"ghost", std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt}));
    const auto plan = ModuleSwitchPlans::planPvpBattle(round, school, tables, random);
    ASSERT_EQ(plan.opponents.size(), 1U);
    EXPECT_EQ(plan.opponents[0]->get_chefID().chefIDString, "vedori");
    EXPECT_NE(plan.opponents[0], vedori());
    // Vedori's pack is not asked for because the school has her already, and this round has no
    // judges or speakers to add.
    EXPECT_TRUE(plan.extraPacks.empty());
    EXPECT_TRUE(plan.opponentPictures.empty()) << "a dish pool without dishes loads no picture";
}

TEST_F(ModuleSwitchPlansTest, TheAwardsShowLoadsEachOutsideNomineeOnceAndTheDishesTheSchoolLacks) {
    // A null dish leaves the nominated recipe unset, as for an award that goes to the chef alone.
    const auto nominee = [this](std::shared_ptr<Chef> chef, const char* dish) {
        auto made = std::make_shared<AwardNominee>(std::move(chef), false);
        if (dish != nullptr) {
            made->setNominatedRecipe(shared->createRecipeInstance(RecipeID(dish)));
        }
        return made;
    };
    auto dishes = std::make_shared<AwardCategory>(nullptr);
    dishes->setupNominees({nominee(vedori(), "quiche_au_fromage"), nominee(enemy, "coq_au_vin"),
                           nominee(shared->fetchChefData(ChefID("maksim")), "coq_au_vin")});
    auto top = std::make_shared<AwardCategory>(nullptr);
    // Luigi is nominated here a second time and must not be listed twice. Neither nominee has a
    // dish, so planning must cope with an unset recipe.
    top->setupNominees({nominee(enemy, nullptr), nominee(vedori(), nullptr)});

    const auto plan = ModuleSwitchPlans::planAwardsShow({dishes, top}, school);
    // The order follows the first appearance across the categories. Vedori is skipped as a member
    // of the school, and the coq au vin, nominated twice, gives one picture.
    EXPECT_EQ(plan.nomineePacks, (Names{"luigi", "maksim"}));
    EXPECT_EQ(plan.recipePictures, Names{"coq_au_vin"}) << "the school's own quiche is loaded already";
}

} // namespace
} // namespace brazemire
