/*
 * Drives the battle controller through whole rounds without real shows, and checks what it hands
 * to the arena: the stages, the seated judges, the state for the next round and the final result.
 * A recording arena keeps each show's finishing callback, and the test calls it to move the
 * controller on. A test first describes its rounds with battle, then starts a controller, chooses
 * a recipe while the intro runs, and ends the shows one by one. The last test stands apart and
 * checks which kitchen pictures are loaded ahead of a round.
 */
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

/// The arena as the controller sees it: it notes what it is asked and lets the test end each show.
class RecordingArena final : public BattleArena {
public:
    void startSequence(BattleStage stage, BattleManager& controller, std::function<void()> onFinished) override {
        (void)controller;
        stages.push_back(stage);
        // The callback is kept instead of called, so a show lasts until the test ends it with
        // finish.
        pending = std::move(onFinished);
    }
    void setupJudgeActor(int seat, const JudgeID& judgeID) override {
        seats.push_back(std::to_string(seat) + " " + judgeID.judgeIDString);
    }
    // The state is kept as handed over, so a test can pass the same object to the next round's
    // controller.
    void switchToNextRound(std::shared_ptr<CarryOverBattleState> state) override { nextRounds.push_back(state); }
    void returnToWorld(std::shared_ptr<BattleResultState> result) override { results.push_back(result); }
    std::shared_ptr<DuzozoStatsManager> getDuzozoStatsManager() const override { return nullptr; }

    /// Ends the show that runs now.
    void finish() {
        ASSERT_TRUE(pending) << "no show is running";
        // Taken out before it is called, because ending one show may start the next, which stores
        // a new callback in pending. Clearing pending afterwards would lose that one.
        auto done = std::move(pending);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
        // check above to work next time.
        pending = nullptr;
        done();
    }

    std::vector<BattleStage> stages;
    std::vector<std::string> seats;
    std::function<void()> pending;
    std::vector<std::shared_ptr<CarryOverBattleState>> nextRounds;
    std::vector<std::shared_ptr<BattleResultState>> results;
};

/// Themes a quiche hits three times: ten from every judge at power 8 or more.
ThemeList threeQuicheHits() {
    // One theme each by tag, by geography and by recipe type, which makes the three hits.
    ThemeList all = themes(ThemeKind::TAG, {"cheesy"});
    for (const auto& more : {themes(ThemeKind::GEOGRAPHY, {"french"}), themes(ThemeKind::RECIPE_TYPE, {"baked"})}) {
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

// Holds what outlasts a single round: the world, the player with his school, the rival and the
// recording arena. Controllers are made per round by startRound, as each arena scene would have
// its own.
class BattleManagerTest : public ::testing::Test {
protected:
    BattleManagerTest() : run(packs) {
        cook = world.chef("cook", Gender::MALE, 8);
        for (const char* recipe : {"quiche_au_fromage", "saltimbocca"}) {
            cook->learnRecipe(world.recipe(recipe));
        }
        auto school = std::make_shared<School>(3, 8);
        school->addMember(cook, *world.tables, nullptr);
        player->setSchool(school);
        rival = world.chef("rival", Gender::FEMALE, 5);
    }

    // Call before startRound, which hands the entry filled here to the controller. The same rival
    // is entered once per round, so the opponent list is as long as the list of rounds.
    void battle(const std::vector<RoundPlan>& plans) {
        entry.competitionsData = makeRounds(plans, world.random, competition);
        entry.player = player;
        entry.opponentArray.assign(plans.size(), rival);
    }

    /// A new arena scene's controller, started and past its one-second wait.
    std::shared_ptr<BattleManager> startRound(std::shared_ptr<CarryOverBattleState> carryOver = nullptr) {
        auto controller = std::make_shared<BattleManager>(arena, entry, std::move(carryOver));
        // Given before the controller joins the entity, so the rules context is there by the time
        // the round begins.
        controller->setRulesContextMaker([this] { return world.context(); });
        auto holder = engine::Entity::create("arena");
        run.root().addChild(holder);
        holder->addComponent(controller);
        // The extra 0.1 seconds carries the run past the delay, so the intro has been requested on
        // return.
        run.runFor(BattleManager::kIntroDelaySeconds + 0.1);
        return controller;
    }

    /// What the recipe choice does: the chef's battler cooks the recipe of that id.
    void choose(BattleManager& controller, const std::string& recipeID) {
        const auto& group = controller.get_playerBattlerGroup();
        auto battler = group->getBattlerByID("cook");
        // The battler is made current and marked as selected for this round before the recipe is
        // reported, so the controller finds him in place when it hears of the choice.
        group->setCurrentBattler(battler);
        group->setSelectedBattler(battler, controller.get_currentRoundNumber());
        controller.onPlayerSelectedRecipe(cook->getRecipe(RecipeID(recipeID)));
    }

    /// Every show of the round to its end, and the wait after the results.
    void playToTheEnd() {
        // Four shows: intro, cooking, judges' reaction and results. A recipe must have been chosen
        // before this, because the dish is scored when the intro ends.
        for (int show = 0; show < 4; ++show) {
            arena->finish();
        }
        run.runFor(BattleManager::kRoundEndDelaySeconds + 0.1);
    }

    BattleWorld world{*smallTables()};
    // Must come before run, which takes packs when it is built.
    testing::TestPacks packs;
    testing::SteppedRun run;
    std::shared_ptr<RecordingArena> arena = std::make_shared<RecordingArena>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Chef> cook;
    std::shared_ptr<Chef> rival;
    std::shared_ptr<Competition> competition;
    BattleEntry entry;
};

TEST_F(BattleManagerTest, ARoundPlaysItsShowsInOrderScoredBeforeTheCookingShow) {
    battle({{.themes = threeQuicheHits(), .opponentPower = 5}});
    auto controller = startRound();
    ASSERT_EQ(arena->stages, std::vector<BattleStage>{BattleStage::INTRO});
    EXPECT_EQ(controller->get_competitionThemesArray().size(), 3U) << "the themes are drawn as the intro starts";
    EXPECT_EQ(arena->seats.size(), 3U);
    choose(*controller, "quiche_au_fromage");
    // Choosing a recipe alone makes no dish; that happens when the intro ends, just before the
    // cooking show starts.
    EXPECT_FALSE(controller->get_playerDish());

    arena->finish();
    EXPECT_EQ(arena->stages.back(), BattleStage::COOKING);
    ASSERT_TRUE(controller->get_playerDish()) << "the cooking show knows the scores it shows";
    EXPECT_TRUE(controller->getRecipeUpgradePoints().has_value());
    EXPECT_FALSE(controller->get_gereratedRewards()) << "rewards wait for the results";

    arena->finish();
    EXPECT_EQ(arena->stages.back(), BattleStage::JUDGES_REACTION);
    arena->finish();
    EXPECT_EQ(arena->stages.back(), BattleStage::RESULTS);
    EXPECT_TRUE(controller->get_gereratedRewards());
    arena->finish();
    EXPECT_TRUE(arena->results.empty()) << "the way back waits a moment after the results";
    run.runFor(BattleManager::kRoundEndDelaySeconds + 0.1);

    ASSERT_EQ(arena->results.size(), 1U);
    EXPECT_TRUE(arena->nextRounds.empty());
    const BattleResultState& result = *arena->results.front();
    EXPECT_TRUE(result.hasPlayerWon);
    EXPECT_EQ(result.competitionLastBattledWith, entry.competitionsData.back());
    EXPECT_EQ(result.rewardsWon, controller->get_gereratedRewards());
    // The plan names no cash reward, and 100 is what such a round pays.
    EXPECT_EQ(result.rewardsWon->get_cashReward(), 100);
    ASSERT_EQ(result.chefsUsed.size(), 1U);
    EXPECT_EQ(result.chefsUsed.front().chefIDString, "cook");
    ASSERT_EQ(result.dishesUsed.size(), 1U);
    EXPECT_EQ(result.dishesUsed.front(), controller->get_playerDish());
    EXPECT_FALSE(result.recruitedChefID.has_value());

    controller->onBattleEnded();
    // Waits as long as the first result took, so a second one would have arrived by now.
    run.runFor(BattleManager::kRoundEndDelaySeconds + 0.1);
    EXPECT_EQ(arena->results.size(), 1U) << "a second request to end the battle does nothing";
}

TEST_F(BattleManagerTest, TheNextRoundKeepsJudgesMusicAndScoresAndGreysTheCookedRecipe) {
    battle({{.themes = threeQuicheHits(), .opponentPower = 5}, {.themes = threeQuicheHits(), .opponentPower = 5}});
    auto first = startRound();
    choose(*first, "quiche_au_fromage");
    // A copy, because the arena's list is cleared before the second round fills it again.
    const std::vector<std::string> firstSeats = arena->seats;
    const std::string track = first->get_cookingBattleThemeString();
    EXPECT_FALSE(track.empty());
    playToTheEnd();
    EXPECT_TRUE(arena->results.empty());
    ASSERT_EQ(arena->nextRounds.size(), 1U);
    const auto state = arena->nextRounds.front();
    EXPECT_EQ(state->currentRoundNumber, 2);
    EXPECT_EQ(state->chosenBattleBGM, track);
    // The very same group object is carried over, which is how the second round still knows what
    // the cook has made.
    EXPECT_EQ(state->playerBattlerGroup, first->get_playerBattlerGroup());
    // Taken as a number now, before the second round is played and adds to the record.
    const double afterOne = first->get_playerDishJudgingResults()->getTotalOfAllJudgesScore();

    arena->seats.clear();
    // The carried state is what makes this round 2; without it the controller would start the
    // battle from its first round.
    auto second = startRound(state);
    EXPECT_EQ(second->get_currentRoundNumber(), 2);
    EXPECT_EQ(arena->seats, firstSeats) << "the same judges sit in the same seats";
    EXPECT_EQ(second->get_cookingBattleThemeString(), track);
    EXPECT_EQ(second->getCurrentCompetition(), entry.competitionsData[1]);
    EXPECT_TRUE(second->get_playerBattlerGroup()->getBattlerByID("cook")->hasBeenSelectedBefore(
        *cook->getRecipe(RecipeID("quiche_au_fromage"))));
    choose(*second, "saltimbocca");
    playToTheEnd();

    ASSERT_EQ(arena->results.size(), 1U);
    EXPECT_GT(second->get_playerDishJudgingResults()->getTotalOfAllJudgesScore(), afterOne)
        << "the second round adds to the first round's record";
    EXPECT_EQ(arena->results.front()->competitionLastBattledWith, entry.competitionsData[1]);
}

TEST_F(BattleManagerTest, TheCheatWinsTheRewardsOnlyWhenItComesBeforeTheScoring) {
    // The plan has no themes for the dish to hit and sets the opponent's power to 200, against a
    // dish lowered to 1, so only the cheat can bring a win.
    battle({{.opponentPower = 200, .cashReward = 250}});
    // A dish the judges cannot like against one they love.
    cook->getRecipe(RecipeID("saltimbocca"))->currentPower = 1;
    auto controller = startRound();
    choose(*controller, "saltimbocca");
    // Comes while the intro is still running, so it is in force when the intro's end brings the
    // scoring.
    controller->enableCheatAutoWin();
    EXPECT_EQ(world.overlay.back(), "Cheat: Enabling auto win... CHEATER!");
    playToTheEnd();
    ASSERT_EQ(arena->results.size(), 1U);
    EXPECT_TRUE(arena->results.front()->hasPlayerWon);
    EXPECT_EQ(arena->results.front()->rewardsWon->get_cashReward(), 250);
    // The cheat changes the result and its rewards but not the judges' verdict, so the winner
    // shown and hasPlayerWon disagree on purpose.
    EXPECT_NE(controller->get_battleWinner(), controller->get_playerBattlerGroup()->get_currentBattler())
        << "the arena still shows who the judges preferred";

    // Emptied so that the single result expected below is the late round's.
    arena->results.clear();
    auto late = startRound();
    choose(*late, "saltimbocca");
    // Ending the intro scores the dish, so the cheat on the next line comes too late. Three shows
    // are then left, which is why playToTheEnd with its four cannot be used.
    arena->finish();
    late->enableCheatAutoWin();
    for (int show = 0; show < 3; ++show) {
        arena->finish();
    }
    run.runFor(BattleManager::kRoundEndDelaySeconds + 0.1);
    ASSERT_EQ(arena->results.size(), 1U);
    EXPECT_FALSE(arena->results.front()->hasPlayerWon) << "after the scoring the cheat changes nothing";
}

TEST_F(BattleManagerTest, ARecruitJoinsTheSchoolOnceAndTheResultNamesHim) {
    battle({{.type = CompetitionType::RECRUIT, .themes = threeQuicheHits(), .opponentPower = 5}});
    auto controller = startRound();
    choose(*controller, "quiche_au_fromage");
    // Ends the intro, the cooking and the judges' reaction, which leaves the results show running
    // while the recruit is taken on.
    for (int show = 0; show < 3; ++show) {
        arena->finish();
    }
    const std::size_t before = player->getSchool()->getRecruitedChefsArray().size();
    controller->recruitNewChef(rival);
    // The repeated call must not add him again: the school grows by one, not two.
    controller->recruitNewChef(rival);
    EXPECT_EQ(player->getSchool()->getRecruitedChefsArray().size(), before + 1);
    // Ends the results show; the recruit has to be known by now for the result to name him.
    arena->finish();
    run.runFor(BattleManager::kRoundEndDelaySeconds + 0.1);
    ASSERT_EQ(arena->results.size(), 1U);
    EXPECT_EQ(arena->results.front()->recruitedChefID, std::optional<std::string>("rival"));
}

TEST(BattleKitchenTest, AKitchenReadAheadHoldsTheFirstVenueBehindAndThisRoundsTablesOnceItProceeds) {
    testing::TestPacks packs;
    const std::string backdrop = BattleManager::kBackgroundPrefix;
    const std::string chefTable = BattleManager::kChefTablePrefix;
    const std::string judgeTable = BattleManager::kJudgeTablePrefix;
    // The lab has no judges' table of its own.
    const std::vector<std::string> pictures{backdrop + "dojo",   backdrop + "lab",       backdrop + "default",
                                            chefTable + "dojo",  chefTable + "lab",      chefTable + "default",
                                            judgeTable + "dojo", judgeTable + "default", backdrop + "dojo_night"};
    // The dojo_night backdrop belongs to neither round and only shares the start of its name with
    // dojo, so it must stay unloaded. A match by prefix alone would let it in.
    for (const auto& picture : pictures) {
        packs.addPicture(BattleManager::kArenaPack, picture + ".png", 8, 4);
    }
    testing::SteppedRun run(packs);
    // Comes before the preload, so that the venue pictures are left out of it and a texture is
    // held only once something has asked for it.
    run.assets().loadOnFirstUse(BattleManager::kArenaPack,
                                AssetPacksManager::copyOf(AssetPacksManager::kitchenVenuePictures));
    run.preload({BattleManager::kArenaPack});
    const auto pack = run.assets().loadPack(BattleManager::kArenaPack).outcome()->value();

    BattleEntry entry;
    // Round 1 is cooked in the dojo and round 2 in the lab, so the pictures held tell which round
    // each was taken from.
    for (const char* art : {"dojo", "lab"}) {
        CompetitionRound::Fields fields;
        fields.kitchenArt = art;
        entry.competitionsData.push_back(std::make_shared<CompetitionRound>(std::move(fields)));
    }
    std::vector<std::vector<std::string>> heldWhenProceeding;
    // Asks for round 2: the backdrop comes from the first round's dojo, the chefs' table from this
    // round's lab, and the judges' table falls back to default because the lab has none.
    BattleManager::readKitchenAhead(run.assets(), entry, 2, [&] {
        // Looked up inside the callback, to see what is held at the moment the battle may go on
        // and not what arrives later.
        std::vector<std::string> held;
        for (const auto& picture : pictures) {
            if (pack->texture(picture)) {
                held.push_back(picture);
            }
        }
        heldWhenProceeding.push_back(held);
    });
    run.runFor(1);
    // The outer list has one entry per call, so this also checks that the callback ran exactly
    // once.
    EXPECT_EQ(heldWhenProceeding,
              std::vector<std::vector<std::string>>({{backdrop + "dojo", chefTable + "lab", judgeTable + "default"}}));
}

} // namespace
} // namespace brazemire::test
