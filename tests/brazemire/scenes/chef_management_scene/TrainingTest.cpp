/*
 * Tests chef training from the rules down to the pop-up: how a stat gain becomes points and
 * levels, which trainings a chef is offered, and what a chosen training costs, grants, saves and
 * shows. The rule tests call static functions of the training tab on a chef directly. The others
 * call openTab() first and hand trainings to the tab's click handler without going through its
 * list. The fixture answers each question the tab asks with yes and keeps the text, so a test can
 * read what the player was told. An open outcome blocks the next choice, so tests that train twice
 * close the pop-up in between.
 */
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultsPopUp.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSectionTab.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "brazemire/ui/point_bar/PointBar.h"
#include "brazemire/ui/point_bar/PointBarMilestone.h"
#include "engine/Color.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

/// The arrows the tabs hook to and the window the scene's swiper watches.
constexpr const char* kSceneLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "BaseLayer",
  "objects": [
    {"name": "background_window", "type": "fill", "x": 0, "y": 0, "width": 1025, "height": 771, "fill": "#fff6e3"},
    {"name": "up_arrow", "type": "fill", "x": 960, "y": 200, "width": 50, "height": 50, "fill": "#f28c28"},
    {"name": "down_arrow", "type": "fill", "x": 960, "y": 500, "width": 50, "height": 50, "fill": "#f28c28"}]}]})";

// Puts shared fields in front of the ones given. The shared part ends in a comma, so the given
// fields must not be empty. They may repeat a shared key, as "chef_level_max": 101 does, and the
// tests count on the later value winning.
std::shared_ptr<TrainingData> training(const std::string& id, const std::string& fields) {
    return TrainingData::createFromJSON(
        id, engine::Json::parse(R"({"title": "Class", "effect": "++Skill", "chef_restriction": "any",
            "chef_level_min": 1, "chef_level_max": 10, "fame_min": 1, "fame_max": 6, "training_art": "class",
            "success_message": "\"[[player_chef_name]] did well.\"", "fail_message": "\"[[player_chef_name]] did not.\"", )" +
                                fields + "}")
                .value());
}

// Holds a player with 100 cash and maksim as the only recruit, on a layout with the window and the
// two arrows.
class TrainingTest : public ::testing::Test {
protected:
    TrainingTest() : screen({1025, 771}, {}, kSceneLayout) {
        engine::Entity& root = screen.root();
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        root.addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
        auto holder = engine::Entity::create("player");
        screen.screen->entity()->addChild(holder);
        holder->addComponent(player);
        screen.run->frames(3);
        player->getSchool()->addMember(tables->fetchChefData(ChefID("maksim")), *tables, nullptr);
        // Fetched back from the school so that the tests change the member the player really has,
        // the same one the tab looks up by id.
        chef = player->getSchool()->fetchMember(ChefID("maksim"));
        // Set after the player's first frames, so that every price in the tests is taken from a
        // known 100.
        player->getCashResource().setAmount(100);
    }

    /// The tab on the scene's base layer, as chef management puts it, with its notices noted.
    void openTab() {
        tab = std::make_shared<TrainingSectionTab>(
            player, ChefID("maksim"),
            [this](const TrainingSectionTab::Notice& notice, const std::function<void(bool)>& then) {
                // Header and body are joined by " / " for comparing. A notice with a callback is a
                // question and gets a yes at once, within the same call, while one without is only
                // noted.
                notices.push_back(notice.header + " / " + notice.body);
                if (then) {
                    then(true);
                }
            });
        tab->signalOnTrainingSuccess.connect(*tab, [this] { ++successes; });
        auto holder = engine::Entity::create("training tab");
        // The tab needs a parent in the layout and a few frames to start before it is shown.
        screen.screenLayout()->layer("BaseLayer")->addChild(holder);
        holder->addComponent(tab);
        screen.run->frames(3);
        tab->show();
        // The pop-up sets its bars a moment after its start.
        screen.run->runFor(0.5);
    }
    // Reads back what the save manager wrote. With nothing stored yet it gives an empty value, so
    // two calls can be compared even before the first save.
    engine::Json saved() {
        const auto text = store->get(SaveManager::kPlayerSaveData);
        return text ? engine::Json::parse(*text).value() : engine::Json();
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Chef> chef;
    std::shared_ptr<TrainingSectionTab> tab;
    std::vector<std::string> notices;
    int successes = 0;
};

// Main and sub points act as one running number with 100 sub points to a main point. From 3/90 a
// gain of 20 makes 110, which carries to 4/10. Reaching main 10 pins the sub points at 100, so
// 9/90 and 20 end at 10/100.
TEST_F(TrainingTest, StatGainsRaiseAMainPointAtMostOnceAndCountEveryQuarterAsALevel) {
    struct Case {
        int main;
        int sub;
        int gain;
        int mainAfter;
        int subAfter;
        int levels;
    };
    // Levels are the multiples of 25 passed between the old and the new sum. From 90, a gain of
    // 125 reaches 215, which passes 100, 125, 150, 175 and 200: five levels. The main point still
    // rises only once, from 5 to 6, and 15 sub points stay. At 10/100 a gain of 30 passes 125, so
    // a full stat still gives a level.
    for (const Case& c : {Case{3, 90, 20, 4, 10, 1}, Case{9, 90, 20, 10, 100, 1}, Case{2, 0, 2, 2, 2, 0},
                          Case{10, 100, 30, 10, 100, 1}, Case{5, 90, 125, 6, 15, 5}, Case{4, 24, 1, 4, 25, 1}}) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.sub) + "+" + std::to_string(c.gain));
        // Reset for each case, so that the level afterwards shows that case's gain alone.
        chef->setCurrentLevel(10);
        // A reference into the chef, so the call changes the chef's own skill and the checks below
        // read the result.
        TraitPoint& skill = chef->getCurrentSkill();
        skill.set(c.main, c.sub);
        TrainingSectionTab::applyTraitPointIncrease(*chef, skill, c.gain);
        EXPECT_EQ(skill.mainPoint, c.mainAfter);
        EXPECT_EQ(skill.subPoint, c.subAfter);
        EXPECT_EQ(chef->getCurrentLevel(), 10 + c.levels);
    }
    // From 0 a gain of 99 passes 25, 50 and 75, worth three levels, but only one is left below the
    // maximum.
    chef->setCurrentLevel(Chef::kMaxLevel - 1);
    chef->getCurrentTenacity().set(1, 0);
    TrainingSectionTab::applyTraitPointIncrease(*chef, chef->getCurrentTenacity(), 99);
    EXPECT_EQ(chef->getCurrentLevel(), Chef::kMaxLevel);
}

TEST_F(TrainingTest, TheOfferFollowsLevelFameTraitsSlotsAndRestriction) {
    // Takes the shared limits, level 1 to 10 and fame 1 to 6, and is the plain case the others
    // differ from.
    const auto plain = training("class_1", R"("cash_cost": 50, "success_chance": "80%", "success_skill": 20)");
    const auto others = training("class_x", R"("chef_restriction": "vedori, jiro", "success_chance": "80%")");
    const auto listed = training("class_y", R"("chef_restriction": "vedori, any", "success_chance": "80%")");
    const auto trait2 = training("meditation_30", R"("chef_level_max": 101, "success_others": "UNLOCK_TRAIT_2")");
    const auto slot = training("library_10", R"("chef_level_max": 101, "success_others": "UNLOCK_RECIPE_SLOT")");
    const auto famous = training("class_26", R"("fame_min": 2, "success_skill": 20)");
    // The last argument is the player's fame. The training that needs 2 is refused at 1 and
    // offered at 2.
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*plain, *chef, 1));
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(*others, *chef, 1)) << "a list of other chefs hides it";
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*listed, *chef, 1)) << "\"any\" anywhere admits every chef";
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(*famous, *chef, 1));
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*famous, *chef, 2));
    const auto vedori = tables->fetchChefData(ChefID("vedori"));
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*trait2, *vedori, 1));
    // Trait indexes count from zero, so index 1 is the second trait. Once it is unlocked, the
    // training that unlocks it has nothing left to give.
    vedori->unlockTraitByIndex(1);
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(*trait2, *vedori, 1));
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*slot, *chef, 1));
    // With every slot open, the slot training goes for the same reason.
    chef->setSlotCountTo(chef->getRecipeSlotMaxCount());
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(*slot, *chef, 1));
    // One above the plain training's highest level of 10.
    chef->setCurrentLevel(11);
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(*plain, *chef, 1));
    chef->setCurrentLevel(Chef::kMaxLevel);
    // It is enough that one of these two is offered. Neither names a stat gain, and both reach up
    // to level 101.
    EXPECT_TRUE(TrainingSectionTab::isOfferedTo(*trait2, *chef, 1) ||
                TrainingSectionTab::isOfferedTo(
                    *training("reset", R"("chef_level_max": 101, "success_others": "RESET_STATS")"), *chef, 1))
        << "at the top level only trainings without stat gains remain";
    // Has the same level range as the reset training above, so its tenacity gain is what rules it
    // out.
    EXPECT_FALSE(TrainingSectionTab::isOfferedTo(
        *training("gym_top", R"("chef_level_max": 101, "success_tenacity": 5)"), *chef, 1));
}

TEST_F(TrainingTest, ACashTrainingPaysRollsSavesAndShowsItsOutcomeOnce) {
    openTab();
    // Shown on purpose, so that their vanishing behind the outcome can be seen.
    tab->showArrows();
    const auto downArrow = screen.screenLayout()->find<engine::Sprite>("down_arrow");
    ASSERT_TRUE(downArrow);
    chef->getCurrentSkill().set(3, 90);
    // A chance of 100% takes the luck out of the roll. The two gains differ so that the result
    // tells which was used: success turns 3/90 into 4/10, a failure would leave 3/92.
    const auto sure = training("class_1", R"("cash_cost": 50, "success_chance": "100%", "success_skill": 20,
        "fail_skill": 2)");
    tab->onTrainingButtonClicked(sure);
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 50);
    EXPECT_EQ(chef->getCurrentSkill().mainPoint, 4);
    EXPECT_EQ(chef->getCurrentSkill().subPoint, 10);
    EXPECT_EQ(successes, 1);
    ASSERT_TRUE(tab->getTrainingResultsPopUp()->isVisible());
    // The training's text has a placeholder and its own quotation marks. The label shows the
    // chef's name in place of the first and leaves out the second.
    EXPECT_EQ(tab->getTrainingResultsPopUp()->messageLabel()->text(), "Maksim did well.");
    EXPECT_EQ(tab->getTrainingResultsPopUp()->getSkillIncreaseLabel()->text(), "+20");
    // The new balance is in the store while the outcome is still open, so closing the pop-up is
    // not what saves it.
    EXPECT_EQ(saved()["cashResourceAmount"].integer(), 50);
    EXPECT_FALSE(downArrow->isVisible()) << "the list's arrows go while its outcome covers it";

    // While the outcome shows, a second choice is ignored; once closed, a short purse is told so and pays nothing.
    tab->onTrainingButtonClicked(sure);
    EXPECT_EQ(successes, 1);
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();
    EXPECT_FALSE(tab->getTrainingResultsPopUp()->isVisible());
    EXPECT_TRUE(downArrow->isVisible());
    // Less than the price of 50, so the tab must give its notice and leave all 30.
    player->getCashResource().setAmount(30);
    tab->onTrainingButtonClicked(sure);
    EXPECT_EQ(notices, (std::vector<std::string>{"Not enough money! / Could not afford training cost of 50"}));
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 30);
    EXPECT_EQ(successes, 1);
}

TEST_F(TrainingTest, AnOutcomeClosedWhileTheSpendsToastStandsOverTheArrowsBringsThemBackOnceItHasGone) {
    auto toasts = std::make_shared<NotificationPanel>();
    screen.root().addComponent(toasts);
    openTab();
    tab->showArrows();
    // Pays for exactly the three trainings of 50 chosen below.
    player->getCashResource().setAmount(150);
    const auto downArrow = screen.screenLayout()->find<engine::Sprite>("down_arrow");
    ASSERT_TRUE(downArrow);
    const auto sure = training("class_1", R"("cash_cost": 50, "success_chance": "100%", "success_skill": 5)");
    const auto& outcome = *tab->getTrainingResultsPopUp();
    const double toastSeconds = NotificationPanel::kOnScreenSeconds + NotificationPanel::kExitSeconds;

    tab->onTrainingButtonClicked(sure);
    ASSERT_TRUE(toasts->isShowing()) << "the spend is told";
    screen.run->runFor(1);
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();
    EXPECT_FALSE(downArrow->isVisible()) << "the toast still stands where the arrow is";
    // One second of the toast has already passed, so a full toast time from here is sure to
    // outlast it.
    screen.run->runFor(toastSeconds);
    EXPECT_FALSE(toasts->isShowing());
    EXPECT_TRUE(downArrow->isVisible());

    // A second outcome opened before the first toast has gone still covers the list when that toast leaves.
    tab->onTrainingButtonClicked(sure);
    screen.run->runFor(1);
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();
    // Chosen one second into the previous toast. The arrows are still due to return when that
    // toast goes, and the open outcome has to hold them back.
    tab->onTrainingButtonClicked(sure);
    ASSERT_TRUE(outcome.isVisible());
    screen.run->runFor(toastSeconds);
    EXPECT_FALSE(downArrow->isVisible()) << "the outcome covers the list";
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();
    EXPECT_TRUE(downArrow->isVisible()) << "no toast is left to wait for";
}

TEST_F(TrainingTest, AGemTrainingWithoutANetworkSaysNotConnectedAtOnceAndSpendsNothing) {
    screen.root().addComponent(std::make_shared<LoginManager>());
    // Switched off before the tab opens, so the device is offline from the start of the purchase.
    screen.run->device().switchedReachability().setOn(false);
    openTab();
    player->getGemResource().setAmount(20);
    // Taken after the gems are set and before the click, so it can be compared with the store at
    // the end.
    const auto before = saved();
    tab->onTrainingButtonClicked(training("brainboost_1", R"("gem_cost": 5, "success_chance": "100%")"));
    // The order counts: the tab asks about the price first, the fixture says yes, and only then is
    // the missing connection reported.
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "Use gems? / Are you sure you want to pay 5 gems?",
                           "Not connected! / You need to be online to proceed. Connect to the internet and try again.",
                       }));
    // Checked on each of 60 frames and not just at the end, so a waiting screen that opens and
    // closes again is caught too.
    for (int frame = 0; frame < 60; ++frame) {
        screen.run->frame();
        EXPECT_TRUE(screen.manager->isTopScene(*screen.screen)) << "no overlay over the tab";
    }
    EXPECT_EQ(player->getGemResource().getCurrentAmount(), 20);
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 100);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(tab->getTrainingResultsPopUp()->isVisible());
    EXPECT_EQ(saved(), before);
}

TEST_F(TrainingTest, ATrainingThatCanGiveNothingIsRefusedBeforeItsPriceIsTaken) {
    openTab();
    // Three ways to be worthless: a chance of 0%, a chance of 10% times the skill when the skill
    // is 0, and a stat increase that names no stat to raise.
    for (const auto& useless : {training("class_0", R"("cash_cost": 40, "success_chance": "0%", "success_skill": 5)"),
                                training("class_s", R"("cash_cost": 40, "success_chance": "10%*skill")"),
                                training("class_i", R"("cash_cost": 40, "success_chance": "90%",
                                    "success_others": "INCREASE_STAT")")}) {
        SCOPED_TRACE(useless->getTrainingID());
        // Cleared each time round, so a count of one means this training gave exactly one notice.
        notices.clear();
        // Only this chance depends on the chef, and it comes to nothing at skill 0. The skill
        // stays at 0 for the last training, whose chance is a fixed 90%.
        if (useless->getTrainingID() == "class_s") {
            chef->getCurrentSkill().set(0, 0);
        }
        tab->onTrainingButtonClicked(useless);
        EXPECT_EQ(player->getCashResource().getCurrentAmount(), 100);
        EXPECT_EQ(notices.size(), 1U);
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(tab->getTrainingResultsPopUp()->isVisible());
    }
}

TEST_F(TrainingTest, RewardsAreGrantedWithoutARollAndNamedOnTheRewardLayout) {
    openTab();
    // Level and creativity are moved well away from their starting values, so that the reset has
    // something to undo.
    chef->setCurrentLevel(30);
    chef->getCurrentCreativity().set(6, 40);
    tab->onTrainingButtonClicked(training("resetattribs_x", R"("cash_cost": 10, "chef_level_max": 101,
        "success_chance": "100%", "success_others": "RESET_STATS")"));
    EXPECT_EQ(chef->getCurrentLevel(), 1);
    EXPECT_EQ(chef->getCurrentCreativity().mainPoint, chef->getBaseCreativity());
    EXPECT_EQ(chef->getCurrentCreativity().subPoint, 0);
    // Refers to the tab's one pop-up, which is used again for the next outcome, so the same
    // reference serves for both trainings.
    const auto& popUp = *tab->getTrainingResultsPopUp();
    EXPECT_FALSE(popUp.isStatResult());
    EXPECT_EQ(popUp.secondLine()->text(), "Stats and level have been reset!");
    EXPECT_FALSE(popUp.thirdLine()->isVisible());
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();

    // Only the server's record brings a recipe slot: a cash training that names one grants none, as the
    // record would take it back at the next start.
    const int slots = chef->getRecipeSlotCount();
    tab->onTrainingButtonClicked(training("library_10", R"("cash_cost": 10, "chef_level_max": 101,
        "success_chance": "100%", "success_others": "UNLOCK_RECIPE_SLOT")"));
    EXPECT_EQ(chef->getRecipeSlotCount(), slots);
    EXPECT_EQ(popUp.secondLine()->text(), "Maksim now has " + std::to_string(slots) + " recipe slots!");
    // The slot training counts as a success too, although the number of slots has not changed.
    EXPECT_EQ(successes, 2);
}

TEST_F(TrainingTest, AStatAtItsMaximumShowsMaxAndAFullBar) {
    openTab();
    // The highest a stat can be, so the gain of 30 cannot add a point.
    chef->getCurrentSkill().set(10, 100);
    tab->onTrainingButtonClicked(
        training("class_1", R"("cash_cost": 0, "success_chance": "100%", "success_skill": 30)"));
    const auto& popUp = *tab->getTrainingResultsPopUp();
    EXPECT_EQ(popUp.getSkillIncreaseLabel()->text(), "MAX!");
    EXPECT_EQ(engine::rgbOf(popUp.getSkillIncreaseLabel()->color()), 0xD9483BU);
    EXPECT_DOUBLE_EQ(popUp.getSkillPointBar()->getCurrentSubPointAmount(), 100);
    EXPECT_EQ(chef->getCurrentSkill().mainPoint, 10);
    // The sum goes from 100 to 130 and passes 125, which is worth one level.
    EXPECT_EQ(chef->getCurrentLevel(), 2) << "a maxed stat still gives levels";
    // This training raises only skill, so the label of another stat stays hidden.
    EXPECT_FALSE(popUp.getCreativityIncreaseLabel()->isVisible());
}

TEST_F(TrainingTest, ALevelGainedOnTheBarsIsAnnouncedTwoSecondsLater) {
    openTab();
    chef->setCurrentLevel(4);
    // From 3/90 a gain of 20 passes 100 and no other multiple of 25, so the chef goes from level 4
    // to 5 and ends at 4/10.
    chef->getCurrentSkill().set(3, 90);
    tab->onTrainingButtonClicked(
        training("class_1", R"("cash_cost": 0, "success_chance": "100%", "success_skill": 20)"));
    const auto& popUp = *tab->getTrainingResultsPopUp();
    // Long enough for the bar to pass the mark and show the level, and still before the
    // announcement. The 2.5 seconds that follow cover its two second delay.
    screen.run->runFor(1.5);
    EXPECT_TRUE(popUp.levelUpHeader()->isVisible());
    EXPECT_EQ(popUp.currentLevelAmount(), 5);
    screen.run->runFor(2.5);
    EXPECT_TRUE(popUp.secondLine()->isVisible());
    EXPECT_EQ(popUp.secondLine()->text(), "Maksim has levelled up from 4 to 5!");

    // Another chef's outcome starts with none of the medals this one earned.
    tab->getTrainingResultsPopUp()->onCloseButtonClicked();
    // Carries on from 4/10, so a gain of 60 ends at 4/70 and passes both 25 and 50 on the way.
    tab->onTrainingButtonClicked(
        training("class_1", R"("cash_cost": 0, "success_chance": "100%", "success_skill": 60)"));
    screen.run->runFor(8);
    // Counts the medals that have been triggered and skips empty entries. It reads the bar afresh
    // on each call, so it serves both before and after the change of chef.
    auto earned = [&popUp] {
        int count = 0;
        for (const auto& medal : popUp.getSkillPointBar()->milestones()) {
            count += medal && medal->getIsTriggered() ? 1 : 0;
        }
        return count;
    };
    // Without a medal earned first, the zero below would prove nothing.
    ASSERT_GT(earned(), 0);
    tab->setCurrentChef(ChefID("vedori"));
    EXPECT_EQ(earned(), 0);
}

} // namespace
} // namespace brazemire
