/*
 * Plays whole kitchen battles over a small set of tables and checks who wins, what is paid out and
 * what the player's recipe and school gain. A test lays out its rounds with battle(), runs one
 * with play(), then reads totals, judges' scores and rewards from the BattleRound it gets back.
 * Longer battles pass the state from makeCarryOverState to the next play(), which carries on the
 * scores, the judges and the battler group. battle() has to come first, because play() works on
 * the rounds it stored.
 */
#include "brazemire/scenes/kitchen_arena/managers/BattleRound.h"

#include "BattleFixture.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// Keeps the themes in the order of the lists and drops no duplicates, so a theme named twice would
// stand in the draw twice.
ThemeList join(std::initializer_list<ThemeList> lists) {
    ThemeList all;
    for (const auto& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

/// Themes a quiche hits once: four points from every judge when cooked at power 6.
const ThemeList kOneQuicheHit =
    join({themes(ThemeKind::TAG, {"cheesy", "sweet"}), themes(ThemeKind::INGREDIENT, {"honey"})});
/// Themes a quiche hits three times: ten from every judge at power 8 or more.
const ThemeList kThreeQuicheHits = join({themes(ThemeKind::TAG, {"cheesy"}), themes(ThemeKind::GEOGRAPHY, {"french"}),
                                         themes(ThemeKind::RECIPE_TYPE, {"baked"})});

// Holds one world, one school with the cook in it and one rival. The tests vary only the rounds,
// the recipe and its power, so each expected total can be worked out from the judges' scales.
class BattleRoundTest : public ::testing::Test {
protected:
    // Skill 8 gives a power multiplier of 8 / 10 + 0.2 = 1.0, so a dish of this cook has the power
    // of its recipe. With another skill the totals expected below would no longer follow from the
    // recipe powers the tests pass in.
    BattleRoundTest() {
        cook = world.chef("cook", Gender::MALE, 8);
        school->addMember(cook, *world.tables, nullptr);
    }

    // Replaces the rounds and the competition of an earlier call, so one test can set up several
    // battles in turn.
    void battle(const std::vector<RoundPlan>& plans) { rounds = makeRounds(plans, world.random, competition); }

    /// One round as the controller plays it, up to the rewards; the player's chef cooks that recipe.
    std::unique_ptr<BattleRound> play(std::shared_ptr<Recipe> recipe,
                                      std::shared_ptr<CarryOverBattleState> carryOver = nullptr,
                                      std::shared_ptr<const PvpCompetition> arena = nullptr) {
        // The setup takes one opponent for each round of the competition, not just for the round
        // being played; here the same rival fills every place.
        auto round = std::make_unique<BattleRound>(
            BattleRound::Setup{rounds, std::vector<std::shared_ptr<Chef>>(rounds.size(), rival), school,
                               std::move(carryOver), std::move(arena)},
            world.context());
        round->startRound();
        const auto& group = round->get_playerBattlerGroup();
        // The battler is looked up by the ID of whatever chef `cook` points at. A test that wants
        // another chef must add that chef to the school and reassign `cook` before it calls
        // play(), since an unknown ID yields null.
        group->setCurrentBattler(group->getBattlerByID(cook->get_chefID().chefIDString));
        // Files the cook under this round's number. The group is carried from round to round, so
        // these entries build up into the list of who cooked in the whole competition.
        group->setSelectedBattler(group->get_currentBattler(), round->get_currentRoundNumber());
        round->onPlayerSelectedRecipe(std::move(recipe));
        round->playCookingStage();
        // Rewards come last because they depend on the outcome that the cooking stage settles.
        round->handlePostBattleRewards();
        return round;
    }

    // Sums over the rounds played so far, carried results included, while playerScores looks at
    // the current round alone.
    static double playerTotal(const BattleRound& round) {
        return round.get_playerDishJudgingResults()->getTotalOfAllJudgesScore();
    }
    static double opponentTotal(const BattleRound& round) {
        return round.get_opponentDishJudgingResults()->getTotalOfAllJudgesScore();
    }
    // Sorted, so that a test states how many judges gave which score without depending on which
    // judge sits where or which one received a tie-break point.
    static std::vector<double> playerScores(const BattleRound& round) {
        std::vector<double> scores;
        for (const auto& judge : round.get_judgesArray()) {
            scores.push_back(
                round.get_playerDishJudgingResults()->getCombinedScoreOfJudge(*judge, round.get_currentRoundNumber()));
        }
        std::sort(scores.begin(), scores.end());
        return scores;
    }
    // Tells who won by the scores. This can differ from getHasPlayerWon, which the auto-win cheat
    // turns to true while the battle winner stays the opponent.
    static bool playerWonOnScores(const BattleRound& round) {
        return round.get_battleWinner() == round.get_playerBattlerGroup()->get_currentBattler();
    }
    // Matches a whole overlay line, so a change to the wording of a message makes the check fail.
    bool logged(const std::string& line) const {
        return std::find(world.overlay.begin(), world.overlay.end(), line) != world.overlay.end();
    }

    // Members are initialised in the order they are declared: the world reads the tables, and the
    // rival is made by the world. Moving `files` or `world` further down would use them before
    // they exist.
    std::shared_ptr<TableFiles> files = smallTables();
    BattleWorld world{*files};
    std::shared_ptr<School> school = std::make_shared<School>(3, 8);
    std::shared_ptr<Chef> cook;
    // The rival's skill has no part in the scores, because an opponent's dish takes the power
    // handed in by the round plan or the arena.
    std::shared_ptr<Chef> rival = world.chef("rival", Gender::FEMALE, 4);
    // Kept next to the rounds so that the competition they refer to lives as long as they do.
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
};

// At power 6 a judge gives 1 point for power and 3 for the one theme hit, so both sides stand at 3
// x 4 = 12. The tie break adds a single point to one of the player's judges, which makes 13 and
// the scores 4, 4 and 5.
TEST_F(BattleRoundTest, ALevelTieInTheLastRoundGivesOneJudgeUnderTenAPointForThePlayer) {
    battle({RoundPlan{.themes = kOneQuicheHit, .opponentPower = 6}});
    const auto round = play(world.recipe("quiche_au_fromage", 6));
    EXPECT_EQ(playerTotal(*round), 13);
    EXPECT_EQ(opponentTotal(*round), 12);
    EXPECT_EQ(playerScores(*round), (std::vector<double>{4, 4, 5}));
    EXPECT_TRUE(logged("Tie detected. Handling tie breaker..."));
    EXPECT_TRUE(playerWonOnScores(*round));
    EXPECT_TRUE(round->getHasPlayerWon());
}

// Power 8 earns 2 points and three theme hits earn 9; the 11 is cut to 10, so both sides reach 3 x
// 10 = 30. No judge has room for another point, and the tie is left as it is.
TEST_F(BattleRoundTest, ATieOfFullMarksStandsAndGoesToThePlayer) {
    battle({RoundPlan{.themes = kThreeQuicheHits, .opponentPower = 8}});
    const auto round = play(world.recipe("quiche_au_fromage", 8));
    EXPECT_EQ(playerTotal(*round), 30);
    EXPECT_EQ(opponentTotal(*round), 30);
    EXPECT_TRUE(logged("Both player and opponent have max scores. Player wins by default."));
    EXPECT_TRUE(playerWonOnScores(*round));
}

// Each judge gives 2 + 3 = 5, which makes 15 a round and 45 after three. The last round's judges
// are all under ten, yet no point is added, so this case can't rest on judges being full. The
// total of 45 also shows that the level scores after rounds one and two drew no tie-break point.
TEST_F(BattleRoundTest, ATieAtThirtyOverSeveralRoundsAlsoStands) {
    battle(std::vector<RoundPlan>(3, RoundPlan{.themes = kOneQuicheHit, .opponentPower = 8}));
    std::shared_ptr<CarryOverBattleState> carried;
    std::unique_ptr<BattleRound> round;
    for (int number = 1; number <= 3; ++number) {
        round = play(world.recipe("quiche_au_fromage", 8), carried);
        carried = round->makeCarryOverState("audio/bgm/Brazemire - Battle Theme 1");
        // Only a round with another one after it leaves a state to carry on; after the last round
        // the result is null.
        EXPECT_EQ(carried == nullptr, number == 3);
        if (carried) {
            EXPECT_EQ(carried->currentRoundNumber, number + 1);
        }
    }
    EXPECT_EQ(playerTotal(*round), 45);
    EXPECT_EQ(opponentTotal(*round), 45);
    EXPECT_TRUE(playerWonOnScores(*round));
}

// The round itself brings 30 to each side and the carried scores take 3 away, leaving 27 each.
// That is below thirty, so full marks don't apply, but all three judges already give ten this
// round and none can take the extra point. The player still wins the level score.
TEST_F(BattleRoundTest, ATieThatNoJudgeCanBreakChangesNothing) {
    // Earlier rounds can add up to less than nothing when awkward rolls are lost.
    battle(std::vector<RoundPlan>(2, RoundPlan{.themes = kThreeQuicheHits, .opponentPower = 8}));
    auto carried = std::make_shared<CarryOverBattleState>();
    // Starting at round 2 of 2 makes the single play() below the last round, the one in which a
    // tie would be broken.
    carried->currentRoundNumber = 2;
    carried->playerDishJudingResults = std::make_shared<DishJudgingResults>();
    carried->opponentDishJudingResults = std::make_shared<DishJudgingResults>();
    for (const char* id : {"anna", "nigel", "gorda"}) {
        carried->judgeIDArray.emplace_back(id);
        const auto judge = std::make_shared<Judge>(world.tables->judges->fetchJudgeData(JudgeID(id)));
        for (const auto& side : {carried->playerDishJudingResults, carried->opponentDishJudingResults}) {
            // All five number arguments are zero, so the -1 in the trait result is the whole score
            // of that judge: 3 x -1 = -3 for each side, filed under round 1.
            side->addJudgeScore(judge, 1,
                                std::make_shared<DishJudgeScores>(0, 0, 0, 0, 0, TraitApplicationResult(-1, {})));
        }
    }
    const auto round = play(world.recipe("quiche_au_fromage", 8), carried);
    EXPECT_EQ(playerTotal(*round), 27);
    EXPECT_EQ(opponentTotal(*round), 27);
    EXPECT_EQ(playerScores(*round), (std::vector<double>{10, 10, 10}));
    EXPECT_TRUE(playerWonOnScores(*round));
}

// Round one ends 12 to 20 and round two brings 20 to 10, so the totals finish at 32 to 30. The
// player loses the first round and still wins the competition, because the later round is decided
// on the sum.
TEST_F(BattleRoundTest, TwoRoundsAreWonOnTheTotalsWithTheSameJudges) {
    battle({RoundPlan{.themes =
                          join({themes(ThemeKind::TAG, {"sweet", "cheesy"}), themes(ThemeKind::INGREDIENT, {"honey"})}),
                      .opponentPower = 0,
                      .dishPool = {"honey_cake"}},
            RoundPlan{.themes =
                          join({themes(ThemeKind::TAG, {"sweet", "meaty"}), themes(ThemeKind::INGREDIENT, {"honey"})}),
                      .opponentPower = 3,
                      .dishPool = {"saltimbocca"}}});
    const auto first = play(world.recipe("quiche_au_fromage", 6));
    EXPECT_EQ(playerTotal(*first), 12);
    EXPECT_EQ(opponentTotal(*first), 20);
    EXPECT_FALSE(playerWonOnScores(*first));
    EXPECT_FALSE(first->getHasPlayerWon());
    // A lost round reports no won battle.
    EXPECT_FALSE(first->handleDuzozoStatsTracking().wonBattle);

    const auto carried = first->makeCarryOverState("audio/bgm/Brazemire - Boss");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->chosenBattleBGM, "audio/bgm/Brazemire - Boss");
    // The carried state makes this the second round, so the second plan's themes and dish pool
    // apply.
    const auto second = play(world.recipe("honey_cake", 3), carried);
    EXPECT_EQ(second->getSeatedJudgeIDs().size(), 3U);
    for (std::size_t seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(second->getSeatedJudgeIDs()[seat].judgeIDString, first->getSeatedJudgeIDs()[seat].judgeIDString);
    }
    // The very same group object goes on, not a copy, which keeps the record of who cooked in
    // round one.
    EXPECT_EQ(second->get_playerBattlerGroup(), first->get_playerBattlerGroup());
    EXPECT_EQ(playerTotal(*second), 32);
    EXPECT_EQ(opponentTotal(*second), 30);
    EXPECT_TRUE(playerWonOnScores(*second));
    EXPECT_TRUE(second->getHasPlayerWon());

    const auto report = second->handleDuzozoStatsTracking();
    ASSERT_TRUE(report.wonBattle);
    EXPECT_EQ(report.wonBattle->opponentChef, rival);
    ASSERT_TRUE(report.wonCompetition);
    // One entry for each round in playing order, so a chef who cooked twice is listed twice.
    EXPECT_EQ(report.wonCompetition->chefs, (std::vector<std::shared_ptr<Chef>>{cook, cook}));
    EXPECT_EQ(report.wonCompetition->fame, 40);
    EXPECT_EQ(second->get_gereratedRewards()->getCashRewardMultiplier(), 1);
}

// At power 3 the player earns nothing for power, and the three hits give 9 from each judge: 27
// against 30.
TEST_F(BattleRoundTest, TheOpponentAheadWinsWithoutATieBreak) {
    battle({RoundPlan{.themes = kThreeQuicheHits, .opponentPower = 8}});
    const auto round = play(world.recipe("quiche_au_fromage", 3));
    EXPECT_EQ(playerTotal(*round), 27);
    EXPECT_EQ(opponentTotal(*round), 30);
    EXPECT_FALSE(logged("Tie detected. Handling tie breaker..."));
    EXPECT_EQ(round->get_battleWinner(), round->get_opponentBattlerGroup()->get_currentBattler());
    EXPECT_FALSE(round->getHasPlayerWon());

    const auto& rewards = round->get_gereratedRewards();
    // A loss pays no cash, gems or ingredient and charges the plan's fameLoss of -5.
    EXPECT_EQ(rewards->get_cashReward(), 0);
    EXPECT_EQ(rewards->get_fameReward(), -5);
    EXPECT_EQ(rewards->get_gemReward(), 0);
    EXPECT_FALSE(rewards->get_ingredientReward());
    // The loss has a rewards object of its own, so the rewards set up for the competition round
    // are not overwritten with zeros.
    EXPECT_NE(rewards, rounds.front()->get_competitionRewards());
}

// The cheat changes the outcome that counts and the rewards, but not the scores: the battle winner
// is still the opponent.
TEST_F(BattleRoundTest, AutoWinBeforeTheScoringCountsTheRoundWonWhileTheScreensShowTheScores) {
    battle({RoundPlan{.themes = kThreeQuicheHits, .opponentPower = 8}});
    // Driven step by step instead of through play(), because the cheat has to be switched on
    // between the choice of recipe and the cooking stage.
    auto round =
        std::make_unique<BattleRound>(BattleRound::Setup{rounds, {rival}, school, nullptr, nullptr}, world.context());
    round->startRound();
    round->onPlayerSelectedRecipe(world.recipe("quiche_au_fromage", 3));
    round->enableCheatAutoWin();
    round->playCookingStage();
    round->handlePostBattleRewards();
    EXPECT_EQ(round->get_battleWinner(), round->get_opponentBattlerGroup()->get_currentBattler());
    EXPECT_TRUE(round->getHasPlayerWon());
    EXPECT_EQ(round->get_gereratedRewards(), rounds.front()->get_competitionRewards());

    // Switched on after the scoring, the cheat has no effect even when the reward step runs again,
    // since the outcome is already settled.
    const auto late = play(world.recipe("quiche_au_fromage", 3));
    late->enableCheatAutoWin();
    late->handlePostBattleRewards();
    EXPECT_FALSE(late->getHasPlayerWon());
}

// Full marks of 30 double the rewards, so the plan's 40 fame is reported as 80.
TEST_F(BattleRoundTest, APerfectWinDoublesCashAndFameAndTheNextPlainWinDoesNot) {
    battle({RoundPlan{.themes = kThreeQuicheHits, .opponentPower = 0, .dishPool = {"saltimbocca"}}});
    const auto perfect = play(world.recipe("quiche_au_fromage", 8));
    EXPECT_EQ(playerTotal(*perfect), 30);
    EXPECT_EQ(perfect->get_gereratedRewards()->getCashRewardMultiplier(), 2);
    EXPECT_EQ(perfect->get_gereratedRewards()->getFameRewardMultiplier(), 2);
    EXPECT_EQ(perfect->handleDuzozoStatsTracking().wonCompetition->fame, 80);

    // Both battles use the same rewards object, so the multipliers must be set back to 1 for a
    // plain win or the doubling would leak into it. For the same reason the checks on `perfect`
    // have to stand before this call: afterwards its rewards read 1 as well.
    const auto plain = play(world.recipe("quiche_au_fromage", 3));
    EXPECT_EQ(playerTotal(*plain), 27);
    EXPECT_EQ(plain->get_gereratedRewards(), perfect->get_gereratedRewards());
    EXPECT_EQ(plain->get_gereratedRewards()->getCashRewardMultiplier(), 1);
    EXPECT_EQ(plain->get_gereratedRewards()->getFameRewardMultiplier(), 1);
}

// Adds one round with three other judges, for the tests of what a recipe gains from being cooked.
// The base constructor has already built the world and the cook when battle() runs here.
class RecipeGainTest : public BattleRoundTest {
protected:
    RecipeGainTest() {
        battle({RoundPlan{
            .judgePool = {"duchess", "pastor", "lola"},
            .themes = join({themes(ThemeKind::TAG, {"earthy", "sweet"}), themes(ThemeKind::GEOGRAPHY, {"french"})})}});
    }
};

// The gains add up to 5 + 0.15 + 0.1 = 5.25, which takes the recipe from 40 to 45.25. Only the
// newly found tag is unlocked; the other themes of the round are not reported as discoveries.
TEST_F(RecipeGainTest, DiscoveredTagsPreferencesAndThemesGrowTheRecipeAfterItsDishIsScored) {
    const auto recipe = world.recipe("coq_au_vin", 40);
    const auto round = play(recipe);
    ASSERT_EQ(round->get_recentlyUnlockedTags().size(), 1U);
    EXPECT_EQ(round->get_recentlyUnlockedTags().front()->get_themeID(), "earthy");
    EXPECT_TRUE(school->containsUnlockedThemeTag(recipe->get_recipeID(), "earthy"));
    EXPECT_EQ(round->get_playerCompetitionTagHitCount(), 2);
    ASSERT_TRUE(round->getRecipeUpgradePoints());
    const RecipeUpgradePoints& gain = *round->getRecipeUpgradePoints();
    EXPECT_EQ(gain.discoveredTagsIncrease, 5);
    EXPECT_DOUBLE_EQ(gain.judgePrefHitIncrease, 0.15);
    EXPECT_DOUBLE_EQ(gain.upgradeThemeHitIncrease, 0.1);
    EXPECT_DOUBLE_EQ(recipe->currentPower, 45.25);
    // The dish was cooked before the gain.
    EXPECT_EQ(round->get_playerDish()->get_power(), 40);

    // The school remembers the tag from the first battle, so cooking the same recipe again
    // discovers nothing and the flat gain of 5 is not paid twice.
    const auto again = play(recipe);
    EXPECT_TRUE(again->get_recentlyUnlockedTags().empty());
    EXPECT_EQ(again->getRecipeUpgradePoints()->discoveredTagsIncrease, 0);
}

// The gains from preferences and themes come to nothing at power 0, while the gain for a
// discovered tag is a flat 5. A recipe can therefore rise from zero only through its discoveries.
TEST_F(RecipeGainTest, ARecipeOfNoPowerGainsOnlyFromItsDiscoveries) {
    const auto recipe = world.recipe("coq_au_vin", 0);
    const auto round = play(recipe);
    EXPECT_EQ(round->getRecipeUpgradePoints()->judgePrefHitIncrease, 0);
    EXPECT_EQ(round->getRecipeUpgradePoints()->upgradeThemeHitIncrease, 0);
    EXPECT_EQ(recipe->currentPower, 5);
}

// The count of hits and the list of discoveries are kept apart: two hits of one tag raise the
// count to 2, but the recipe gains 5 and not 10.
TEST_F(BattleRoundTest, ATagThemeThatHitsTwiceCountsTwiceButIsDiscoveredOnce) {
    battle({RoundPlan{.themes = themes(ThemeKind::TAG, {"wine"})}});
    const auto round = play(world.recipe("coq_au_vin", 40));
    EXPECT_EQ(round->get_playerCompetitionTagHitCount(), 2);
    EXPECT_EQ(round->get_recentlyUnlockedTags().size(), 1U);
    EXPECT_EQ(round->getRecipeUpgradePoints()->discoveredTagsIncrease, 5);
}

// Skill 8 alone would leave the dish at 40, so the 48 means the trait added 0.2 to the multiplier.
// It can only do so if the tag is unlocked before the dish's power is worked out.
TEST_F(BattleRoundTest, ATagDiscoveredThisRoundAlreadyCountsForThisRoundsTraits) {
    const auto naturalist = world.chef("naturalist", Gender::FEMALE, 8, {"naturalist"});
    school->addMember(naturalist, *world.tables, nullptr);
    battle({RoundPlan{.themes = themes(ThemeKind::TAG, {"earthy"})}});
    cook = naturalist;
    const auto round = play(world.recipe("coq_au_vin", 40));
    EXPECT_EQ(round->get_playerDish()->get_power(), 48);
}

// Three different judges sit whatever the pool holds. Gaps are filled with duchess and then nigel,
// passing over a judge who already has a seat: with duchess in the pool, the place of ghost goes
// to nigel.
TEST_F(BattleRoundTest, JudgesMissingFromTheTableOrThePoolAreReplacedSoThatThreeSit) {
    struct Case {
        std::vector<std::string> pool;
        std::vector<std::string> seated;
    };
    // An empty `seated` list marks a case whose judges aren't fixed: from a pool of four known
    // judges, only the number and the absence of duplicates are checked.
    const Case cases[] = {
        {{"anna", "ghost", "gorda"}, {"anna", "duchess", "gorda"}},
        {{"ghost", "duchess", "anna"}, {"anna", "duchess", "nigel"}},
        {{"anna"}, {"anna", "duchess", "nigel"}},
        {{"pastor", "lola", "gorda", "nigel"}, {}},
    };
    for (const auto& c : cases) {
        battle({RoundPlan{.judgePool = c.pool}});
        // The round is never started, because the judges are seated on construction.
        const BattleRound round(BattleRound::Setup{rounds, {rival}, school, nullptr, nullptr}, world.context());
        std::vector<std::string> seated;
        for (const auto& id : round.getSeatedJudgeIDs()) {
            seated.push_back(id.judgeIDString);
        }
        // Sorting makes the seat order irrelevant and puts equal names side by side, which
        // adjacent_find needs to detect a judge seated twice.
        std::sort(seated.begin(), seated.end());
        ASSERT_EQ(seated.size(), 3U);
        EXPECT_EQ(std::adjacent_find(seated.begin(), seated.end()), seated.end());
        if (!c.seated.empty()) {
            EXPECT_EQ(seated, c.seated);
        }
    }
}

// A recorded power is used as it stands, except that a negative one becomes 0. Without a record
// the dish gets 0, which is also the opponentPower of this plan.
TEST_F(BattleRoundTest, AnArenaOpponentCooksAtItsRecordedPowerWhenThereIsOne) {
    battle({RoundPlan{.type = CompetitionType::PVP, .themes = kThreeQuicheHits, .opponentPower = 0}});
    struct Case {
        std::optional<int> recorded;
        int expected;
    };
    for (const Case c : {Case{50, 50}, Case{0, 0}, Case{-4, 0}, Case{std::nullopt, 0}}) {
        auto arena = std::make_shared<PvpCompetition>(*rounds.front());
        arena->setupOpponent(1, "rival", std::nullopt, 10, std::nullopt, c.recorded, false);
        const auto round = play(world.recipe("quiche_au_fromage", 8), nullptr, arena);
        EXPECT_EQ(round->get_opponentDish()->get_power(), c.expected);
    }
}

// An ID that the tables don't know leaves the opponent without a dish. The round has to cope with
// that null dish and count it as 0 points, so the player's score wins.
TEST_F(BattleRoundTest, AnOpponentWithNothingToCookScoresNothingAndTheBattleGoesOn) {
    battle({RoundPlan{.themes = kOneQuicheHit, .dishPool = {"no_such_dish"}}});
    const auto round = play(world.recipe("quiche_au_fromage", 6));
    EXPECT_EQ(round->get_opponentDish(), nullptr);
    EXPECT_EQ(opponentTotal(*round), 0);
    EXPECT_TRUE(round->getHasPlayerWon());
}

// The override takes the place of even the preselected themes and keeps its own order. Its entries
// are bare names, so the kind of each has to be found: "egg" comes out as an ingredient.
TEST_F(BattleRoundTest, DrawnThemesGiveWayToTheDebugList) {
    battle({RoundPlan{.themes = kThreeQuicheHits}});
    world.debug->BATTLE_TAGS_OVERRIDE = {"honey", "egg"};
    BattleRound round(BattleRound::Setup{rounds, {rival}, school, nullptr, nullptr}, world.context());
    round.startRound();
    ASSERT_EQ(round.get_competitionThemesArray().size(), 2U);
    EXPECT_EQ(round.get_competitionThemesArray()[1]->kind(), ThemeKind::INGREDIENT);
    EXPECT_EQ(round.get_competitionThemesArray()[1]->get_themeID(), "egg");
}

} // namespace
} // namespace brazemire::test
