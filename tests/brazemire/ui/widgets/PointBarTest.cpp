/*
 * Checks a progress bar that shows a level and the next one, fills from 0 to 100 sub-points within
 * a level and earns four medals on the way. Setting an amount marks medals without a signal, while
 * an increase signals each medal as the bar reaches it. The fixture steps the bar's own entity by
 * exact eighths of a second instead of running whole frames, and elapsed counts those steps so
 * that medalTimes can hold exact values. Tests set an amount, start an increase, step it and
 * compare labels, filler and medals.
 */
#include "brazemire/ui/point_bar/PointBar.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/ui/point_bar/PointBarMilestone.h"
#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

// The bar pictures are 353 wide, so either end lies 176.5 from the middle; the places the tests
// expect follow from that.
constexpr const char* kSheet = R"({"texturepacker": 1, "atlases": [{"image": "training_ui.png", "items": [
  {"name": "base_trainingbar_empty", "frame": [0, 0, 353, 26]},
  {"name": "base_trainingbar_filler", "frame": [0, 26, 353, 26]},
  {"name": "base_trainingbar_milestone", "frame": [0, 52, 35, 78]},
  {"name": "base_trainingmedal_slot", "frame": [40, 52, 35, 35]},
  {"name": "base_trainingmedal_filled", "frame": [80, 52, 48, 47]}]}]})";

constexpr const char* kMedal = R"({"textureArray": ["base_trainingmedal_sparkle_1", "base_trainingmedal_sparkle_2",
  "base_trainingmedal_sparkle_3", "base_trainingmedal_sparkle_4"],
  "animations": {"idle": {"frameArray": [0, 1, 2, 3], "fps": 1, "xOffset": 0, "yOffset": 0}}})";

/// An eighth of a second, which adds up exactly and grows the bar by 1.25 sub-points a step.
constexpr double kStep = 0.125;

class PointBarTest : public ::testing::Test {
protected:
    PointBarTest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("widgets", "ui/training/training_ui.json", kSheet);
              packs.addPicture("widgets", "ui/training/training_ui.png", 400, 200);
              packs.addFile("widgets", "ui/animations/medal/medal.json", kMedal);
              // The file names count from 1 to match textureArray, while frameArray counts its
              // entries from 0.
              for (int i = 1; i <= 4; ++i) {
                  packs.addPicture("widgets",
                                   "ui/animations/medal/base_trainingmedal_sparkle_" + std::to_string(i) + ".png", 48,
                                   48);
              }
          }) {
        bar = run.add(std::make_shared<PointBar>(), "bar");
        bar->signalOnReachedMilestone.connect(*bar, [this] { medalTimes.push_back(elapsed); });
        stepBar(1);
    }

    void stepBar(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Raised before the step, because the milestone handler reads it during the step; a
            // medal is thus dated with the end of the step that earned it.
            elapsed += kStep;
            run.step(*bar->entity(), kStep);
        }
    }

    /// Steps until the increase ends; false when it runs on past a minute.
    bool runIncrease() {
        // The bar is asked before each step, so stepping stops with the step that ended the
        // increase and elapsed holds the time it took.
        for (int i = 0; i < 240 && bar->isAnimating(); ++i) {
            stepBar(1);
        }
        return !bar->isAnimating();
    }

    // One flag for each medal, in bar order from the first quarter to the end.
    std::vector<bool> earned() const {
        std::vector<bool> flags;
        for (const auto& milestone : bar->milestones()) {
            flags.push_back(milestone->getIsTriggered());
        }
        return flags;
    }

    // Level 3 with 4 as the next one reads 3|4.
    std::string labels() const { return bar->valueLabel()->text() + "|" + bar->nextValueLabel()->text(); }

    test::WidgetRun run;
    std::shared_ptr<PointBar> bar;
    std::vector<double> medalTimes;
    double elapsed = 0;
};

TEST_F(PointBarTest, ItsMedalsStandAtEveryQuarterOfTheBar) {
    std::vector<double> places;
    for (const auto& milestone : bar->milestones()) {
        places.push_back(milestone->x);
        EXPECT_DOUBLE_EQ(milestone->y, 15);
    }
    // A quarter of 353 is 88.25, so the marks for 25, 50, 75 and 100 stand at -176.5 + 88.25 =
    // -88.25, then 0, 88.25 and 176.5.
    EXPECT_EQ(places, (std::vector<double>{-88.25, 0, 88.25, 176.5}));
    EXPECT_DOUBLE_EQ(bar->filler()->x, -176.5);
}

TEST_F(PointBarTest, SettingShowsTheLevelsTheFillerAndTheMedalsReached) {
    // 60 reaches the marks at 25 and 50 but not the one at 75, and scales the filler to 60 / 100.
    bar->setCurrentAmount(3, 60);
    EXPECT_EQ(labels(), "3|4");
    EXPECT_DOUBLE_EQ(bar->filler()->scaleX, 0.6);
    EXPECT_EQ(earned(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(bar->milestones()[0]->medalSprite()->isVisible()) << "a still medal, not the sparkle";
    EXPECT_FALSE(bar->milestones()[0]->medalAnimation()->isVisible());

    bar->setCurrentAmount(9, 100);
    EXPECT_EQ(labels(), "9|10");
    EXPECT_EQ(earned(), (std::vector<bool>(4, true)));

    // Below the first mark every medal goes; above it the medals not reached keep their state.
    bar->milestones()[2]->reset();
    // The flags are true, true, false, true before this call. Worked out afresh, 30 would leave
    // only the first medal, so the unchanged flags show that the others were not touched.
    bar->setCurrentAmount(2, 30);
    EXPECT_EQ(earned(), (std::vector<bool>{true, true, false, true}));
    bar->setCurrentAmount(2, 10);
    EXPECT_EQ(earned(), (std::vector<bool>(4, false)));
}

TEST_F(PointBarTest, AnIncreaseEarnsItsMedalsAndLevelsUpPastTheEnd) {
    bar->setCurrentAmount(3, 60);
    // The constructor's first step has already put 0.125 on the count.
    elapsed = 0;
    bar->increaseCurrentAmountBy(50);
    // Twelve steps of 1.25 add 15 and bring the bar from 60 to 75 after 1.5 s.
    stepBar(12);
    EXPECT_EQ(medalTimes, (std::vector<double>{1.5})) << "the third medal at 75";
    EXPECT_TRUE(bar->milestones()[2]->medalAnimation()->isVisible()) << "it sparkles";

    // Twenty more steps add 25 and reach 100 at 4 s. That uses 40 of the 50 points, and the 10
    // left over carry the bar into level 4.
    stepBar(20);
    EXPECT_EQ(medalTimes, (std::vector<double>{1.5, 4})) << "the fourth at 100";
    EXPECT_EQ(labels(), "4|5");
    EXPECT_DOUBLE_EQ(bar->getCurrentSubPointAmount(), 0) << "the filler starts again from empty";
    EXPECT_EQ(earned(), (std::vector<bool>(4, true)));
    stepBar(2);
    EXPECT_EQ(earned(), (std::vector<bool>(4, false))) << "the medals clear a quarter of a second later";

    ASSERT_TRUE(runIncrease());
    EXPECT_DOUBLE_EQ(bar->getCurrentSubPointAmount(), 10);
    EXPECT_EQ(labels(), "4|5");
    // The last 10 sub-points take eight steps, one second more after the level-up at 4 s.
    EXPECT_NEAR(elapsed, 5, kStep);
}

TEST_F(PointBarTest, ALongIncreasePassesSeveralLevels) {
    bar->setCurrentAmount(0, 0);
    bar->increaseCurrentAmountBy(250);
    ASSERT_TRUE(runIncrease());
    // 250 passes 100 twice and ends at 50 in level 2. Medals can be earned again in a new level
    // because they clear a quarter of a second after the level-up, when the bar has grown by 2.5
    // and is still short of the mark at 25.
    EXPECT_EQ(medalTimes.size(), 10U) << "four, four and two";
    EXPECT_EQ(labels(), "2|3");
    EXPECT_DOUBLE_EQ(bar->getCurrentSubPointAmount(), 50);
}

TEST_F(PointBarTest, AnIncreaseEndingOnTheEndStaysFullAtItsLevel) {
    struct Case {
        int subPoints;
        double amount;
    };
    // From 60 the steps land exactly on 100; from 61 they pass it.
    for (const Case& c : {Case{60, 40}, Case{61, 39}}) {
        medalTimes.clear();
        // One bar runs both cases, and setting 61 would leave the third and fourth medals of the
        // first case earned, so they would not be signalled again.
        bar->resetMilestones();
        bar->setCurrentAmount(9, c.subPoints);
        // From 61, 31 steps reach 99.75 and one more would give 101, so the bar has to stop at
        // exactly 100.
        bar->increaseCurrentAmountBy(c.amount);
        ASSERT_TRUE(runIncrease());
        // Nothing is left over beyond 100, so the level does not go up and the bar stays full.
        EXPECT_EQ(labels(), "9|10") << c.subPoints;
        EXPECT_DOUBLE_EQ(bar->getCurrentSubPointAmount(), 100) << c.subPoints;
        EXPECT_DOUBLE_EQ(bar->filler()->scaleX, 1) << c.subPoints;
        EXPECT_EQ(medalTimes.size(), 2U) << c.subPoints << ": the third and the fourth";
        EXPECT_TRUE(earned()[3]) << c.subPoints;
    }
}

TEST_F(PointBarTest, AnIncreaseOfNothingEndsAtOnceWithoutAMedal) {
    // 74 is just short of the mark at 75, and the medals at 25 and 50 are already passed; starting
    // an increase must not signal any of them.
    bar->setCurrentAmount(5, 74);
    bar->increaseCurrentAmountBy(0);
    // A single short step has to be enough for the bar to find that nothing remains.
    run.step(*bar->entity(), 1.0 / 60);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_TRUE(medalTimes.empty());
    EXPECT_DOUBLE_EQ(bar->getCurrentSubPointAmount(), 74);
}

} // namespace
} // namespace brazemire
