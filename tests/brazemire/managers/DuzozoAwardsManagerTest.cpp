/*
 * Feeds day changes to the awards manager and checks in which years, and how long after the day
 * change, it asks for an invitation. The factory passed to the manager notes the year when an
 * invitation is built, while the journal notes when a scene starts, so a wait between the two can
 * be seen. The year held is written to the save store at once, ahead of the delayed invitation,
 * and a later manager reads it back.
 */
#include "brazemire/managers/DuzozoAwardsManager.h"

#include "CampaignRun.h"
#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/managers/CalendarManager.h"
#include "gantrel/SceneProbes.h"
#include "gantrel/scenes/SceneManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

class DuzozoAwardsManagerTest : public ::testing::Test {
protected:
    // The scene layouts go in through the fill callback because they must be present before the
    // run starts.
    DuzozoAwardsManagerTest()
        : run([](testing::TestPacks& packs) {
              packs.addScene("Invitation", "duzozo");
              packs.addScene("Other", "other");
          }) {
        run.screen.showScreen();
    }

    std::shared_ptr<DuzozoAwardsManager> startAwards() {
        awards = run.add(std::make_shared<DuzozoAwardsManager>([this](int year) {
            invitedFor.push_back(year);
            return std::make_shared<gantrel::testing::Probe>("Invitation", journal);
        }));
        return awards;
    }
    // Calls the handler directly with an amount of 0, so the year and the day alone decide whether
    // the awards are due.
    void advance(int year, double day) { awards->onDayChanged(DayChange(year, day, 0)); }

    CampaignRun run;
    gantrel::testing::Journal journal;
    std::shared_ptr<DuzozoAwardsManager> awards;
    std::vector<int> invitedFor;
};

TEST_F(DuzozoAwardsManagerTest, TheInvitationComesASecondAfterTheAwardDayAndOnceAYear) {
    startAwards();
    advance(1, 169.9);
    run.screen.run->runFor(2);
    EXPECT_TRUE(invitedFor.empty());

    advance(1, 170);
    EXPECT_EQ(run.stored(SaveManager::kYearDuzozoLastHeld).integer(), 1) << "held before the player answers";
    // 0.9 and then 0.2 seconds bracket the one-second delay: nothing at 0.9, the invitation by
    // 1.1.
    run.screen.run->runFor(0.9);
    EXPECT_TRUE(invitedFor.empty());
    run.screen.run->runFor(0.2);
    EXPECT_EQ(invitedFor, (std::vector<int>{1}));
    run.screen.run->runFor(1);
    EXPECT_EQ(journal.count("Invitation"), 1);

    advance(1, 171);
    advance(2, 30);
    run.screen.run->runFor(2);
    EXPECT_EQ(invitedFor, (std::vector<int>{1}));
    // A fast travel that jumps over the award day still brings next year's.
    advance(2, 171.5);
    run.screen.run->runFor(1.1);
    EXPECT_EQ(invitedFor, (std::vector<int>{1, 2}));
}

TEST_F(DuzozoAwardsManagerTest, TheHeldYearCarriesToTheNextWorldMap) {
    // The record has to be stored before startAwards, whose frames let the manager read it.
    run.storeRecord(SaveManager::kYearDuzozoLastHeld, "3");
    startAwards();
    advance(3, 175);
    advance(4, 170.2);
    run.screen.run->runFor(1.1);
    EXPECT_EQ(invitedFor, (std::vector<int>{4}));
}

TEST_F(DuzozoAwardsManagerTest, LeavingTheMapWithinTheSecondDropsTheInvitationButKeepsTheYearHeld) {
    startAwards();
    advance(1, 170);
    // Disposing the entity drops the pending invitation, but year 1 is already stored, so the
    // manager started next stays silent on day 172.
    awards->entity()->dispose();
    run.screen.run->runFor(2);
    EXPECT_TRUE(invitedFor.empty());

    startAwards();
    advance(1, 172);
    run.screen.run->runFor(2);
    EXPECT_TRUE(invitedFor.empty());
}

TEST_F(DuzozoAwardsManagerTest, TheInvitationWaitsForAScreenThatIsStillArriving) {
    startAwards();
    auto calendar = run.add(std::make_shared<CalendarManager>());
    calendar->loadSaveData(engine::Json::parse(R"({"currentYear":1,"currentDay":169.9})").value());
    awards->listenToCalendarManager(*calendar);
    calendar->increaseAfterTravel();
    // One cell takes 169.9 to 170 and starts the delay. The other scene is pushed at 0.95 seconds,
    // so the invitation is built at about 1.0 while that scene is still arriving, and starts after
    // it.
    run.screen.run->runFor(0.95);
    ASSERT_TRUE(run.screen.manager->pushScene(std::make_shared<gantrel::testing::Probe>("Other", journal)));
    run.screen.run->runFor(0.1);
    ASSERT_EQ(invitedFor.size(), 1U);
    run.screen.run->runFor(2);
    EXPECT_EQ(journal.started, (std::vector<std::string>{"Other", "Invitation"}));
}

} // namespace
} // namespace brazemire::test
