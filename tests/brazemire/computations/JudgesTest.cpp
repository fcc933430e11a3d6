/*
 * Checks how a judge's preferences are matched against a recipe, how one dish's points from one
 * judge add up to a score, and how those scores are stored per judge and round. The fixture builds
 * a world from the small tables and one judge, anna, whose four preferences drive the hit tests.
 * The later tests feed hand-made scores into a DishJudgingResults and read back sums per judge,
 * per round and overall. Each judging test starts with its own empty results, so the order of
 * calls matters only inside a test.
 */
#include "BattleFixture.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/JudgeManager.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

class JudgesTest : public ::testing::Test {
protected:
    std::shared_ptr<TableFiles> files = smallTables();
    // Built from files, so files has to be declared first: members are initialised in declaration
    // order.
    BattleWorld world{*files};
    std::shared_ptr<Judge> anna = std::make_shared<Judge>(
        makeJudge("anna", Gender::FEMALE, {"type: confection", "tag: fusion", "tag: cheesy", "geography: french"}));
};

// Flattens hits into strings so that whole lists can be compared at once; an empty optional, which
// marks a preference that was not met, becomes "-".
std::vector<std::string> valuesOf(const std::vector<std::optional<JudgePreference>>& hits) {
    std::vector<std::string> values;
    values.reserve(hits.size());
    for (const auto& hit : hits) {
        values.push_back(hit ? hit->get_judgePreferenceValue() : "-");
    }
    return values;
}

TEST_F(JudgesTest, PreferenceHitsKeepTheJudgesOrderAndOptionallyTheirPlaces) {
    const auto cheesecake = world.recipe("cheesecake_parisien");
    EXPECT_EQ(valuesOf(anna->getPreferenceHitArray(*cheesecake)),
              (std::vector<std::string>{"confection", "cheesy", "french"}));
    // With true, a missed preference keeps its place as an empty entry: the fusion tag at index 1
    // shows as "-", so an index in the result is also an index into the judge's preferences.
    EXPECT_EQ(valuesOf(anna->getPreferenceHitArray(*cheesecake, true)),
              (std::vector<std::string>{"confection", "-", "cheesy", "french"}));
    // Only a confection of another land: the list ends at the last preference met.
    EXPECT_EQ(valuesOf(anna->getPreferenceHitArray(*world.recipe("honey_cake"), true)),
              std::vector<std::string>{"confection"});
    // With no preference met there is no last hit to end at, so even the list that keeps places is
    // empty.
    EXPECT_TRUE(anna->getPreferenceHitArray(*world.recipe("saltimbocca"), true).empty());
}

TEST_F(JudgesTest, EveryKindOfPreferenceMatchesItsOwnPartOfTheRecipeExactly) {
    struct Case {
        std::string preference;
        std::string recipe;
        bool hit;
    };
    // Matching is exact and case-sensitive, as the cheesy and Cheesy pair shows. An unknown kind
    // such as colour counts as a miss and does not fail.
    const Case cases[] = {
        {"tag: cheesy", "quiche_au_fromage", true},
        {"tag: Cheesy", "quiche_au_fromage", false},
        {"ingredient: egg", "quiche_au_fromage", true},
        {"ingredient: egg", "coq_au_vin", false},
        {"type: stew", "coq_au_vin", true},
        {"type: meat", "coq_au_vin", false},
        {"geography: french", "coq_au_vin", true},
        {"geography: italian", "coq_au_vin", false},
        {"colour: red", "coq_au_vin", false},
    };
    for (const auto& c : cases) {
        // Each judge holds a single preference, so the size of the hit list is 1 for a match and 0
        // for a miss.
        const Judge judge(makeJudge("judge", Gender::MALE, {c.preference}));
        EXPECT_EQ(judge.getPreferenceHitArray(*world.recipe(c.recipe)).size(), c.hit ? 1U : 0U)
            << c.preference << " on " << c.recipe;
    }
}

TEST_F(JudgesTest, AllJudgesHitsPutTheLastJudgeFirst) {
    const auto first = std::make_shared<Judge>(makeJudge("a", Gender::MALE, {"type: stew", "x: y", "tag: wine"}));
    const auto second = std::make_shared<Judge>(makeJudge("b", Gender::MALE, {"x: y", "geography: french"}));
    std::vector<std::string> values;
    // The judges are walked from last to first, but each judge's own preferences stay in order: b
    // gives french, then a gives stew and wine. The unmet "x: y" leaves no gap here.
    for (const auto& hit : Judge::getPreferenceHitArrayForAllJudges({first, second}, *world.recipe("coq_au_vin"))) {
        values.push_back(hit.get_judgePreferenceValue());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"french", "stew", "wine"}));
}

TEST(DishJudgeScoresTest, TheScoreIsCappedAboveOnly) {
    const TraitApplicationResult twoPoints(2, {});
    const TraitApplicationResult lostAwkward(-1, {});
    // 2 + 9 + 1 + 3 + 1 and the trait's 2 make 18, which is cut to 10. There is no lower bound, so
    // a lone trait loss of 1 stays at -1.
    EXPECT_EQ(DishJudgeScores(2, 9, 1, 3, 1, twoPoints).getFinalScore(), 10);
    EXPECT_EQ(DishJudgeScores(0, 0, 0, 0, 0, lostAwkward).getFinalScore(), -1);
    EXPECT_EQ(DishJudgeScores().getFinalScore(), 0);
    DishJudgeScores tied(1, 3, 0);
    // Adds one point to the first argument's value: 1 becomes 2, and the score goes from 1 + 3 + 0
    // = 4 to 5.
    tied.increasePowerPoints();
    EXPECT_EQ(tied.get_powerPoints(), 2);
    EXPECT_EQ(tied.getFinalScore(), 5);
}

TEST_F(JudgesTest, JudgingRecordsKeepOneEntryPerJudgeAndRoundByJudgeID) {
    DishJudgingResults results;
    const auto nigel = std::make_shared<Judge>(makeJudge("nigel", Gender::MALE));
    results.addJudgeScore(anna, 1, std::make_shared<DishJudgeScores>(1, 3));
    results.addJudgeScore(nigel, 1, std::make_shared<DishJudgeScores>(2));
    // A second score for the same judge and round replaces the first. Anna's round 1 is now worth
    // 2 + 3 = 5, not 4 and not 9.
    results.addJudgeScore(anna, 1, std::make_shared<DishJudgeScores>(2, 3));
    // Another object for the same judge, as a later round makes, finds the same entries.
    const auto annaAgain = std::make_shared<Judge>(makeJudge("anna", Gender::FEMALE));
    results.addJudgeScore(annaAgain, 2, std::make_shared<DishJudgeScores>(0, 6));

    EXPECT_EQ(results.getJudgesArray().size(), 2U);
    EXPECT_EQ(results.getJudgeAtIndex(0), anna);
    EXPECT_EQ(results.getJudgeAtIndex(1), nigel);
    // An index past the end gives null, as does a judge and round without a score; the combined
    // score for such a pair counts as 0.
    EXPECT_EQ(results.getJudgeAtIndex(2), nullptr);
    EXPECT_TRUE(results.isJudgeAlreadyIncluded(*annaAgain));
    EXPECT_EQ(results.getCombinedScoreOfJudge(*anna, 1), 5);
    EXPECT_EQ(results.getCombinedScoresFromJudgeForAllRounds(*anna), 11);
    // Anna's 5 and 6 plus nigel's 2.
    EXPECT_EQ(results.getTotalOfAllJudgesScore(), 13);
    EXPECT_EQ(results.getDishJudgesScore(*nigel, 2), nullptr);
    EXPECT_EQ(results.getCombinedScoreOfJudge(*nigel, 2), 0);
}

TEST_F(JudgesTest, ThreeRoundsOfTheMostFromEveryJudgeTotalNinetyAndArePerfectOnlyForThreeRounds) {
    DishJudgingResults results;
    std::vector<std::shared_ptr<Judge>> seated;
    for (const char* id : {"anna", "nigel", "gorda"}) {
        seated.push_back(std::make_shared<Judge>(makeJudge(id, Gender::FEMALE)));
    }
    for (int round = 1; round <= 3; ++round) {
        for (const auto& judge : seated) {
            // 2 + 9 + 3 is 14 and is capped at 10, so three judges over three rounds give 3 * 3 *
            // 10 = 90.
            results.addJudgeScore(judge, round, std::make_shared<DishJudgeScores>(2, 9, 3));
        }
    }
    EXPECT_EQ(results.getTotalOfAllJudgesScore(), 90);
    EXPECT_TRUE(results.reachesPerfectScore(3));
    EXPECT_FALSE(results.reachesPerfectScore(4));
    // Without judges the total 0 would equal a maximum of 0, yet empty results are not perfect.
    EXPECT_FALSE(DishJudgingResults().reachesPerfectScore(0));
    // One point short from one judge in one round.
    results.addJudgeScore(seated[0], 2, std::make_shared<DishJudgeScores>(2, 4, 3));
    // The replaced entry is worth 2 + 4 + 3 = 9, which brings the total to 89.
    EXPECT_FALSE(results.reachesPerfectScore(3));
    EXPECT_EQ(JudgeManager::getJudgeWithID(seated, JudgeID("nigel")), seated[1]);
    EXPECT_EQ(JudgeManager::getJudgeWithID(seated, JudgeID("duchess")), nullptr);
}

} // namespace
} // namespace brazemire::test
