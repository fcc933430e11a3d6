/*
 * Checks scripts, which are steps such as delays, calls and animations run by a ScriptRunner,
 * together with the animated values and eases they use. The runner sits on a holder entity and
 * moves on only when the tree is walked, so run() starts nothing by itself. The fixture steps the
 * tree in sixtieths of a second, which lets a test state durations as frame counts: 0.5 s is 30
 * frames. The last tests use AnimatedValue and the eases directly, without a tree.
 */
#include "engine/Script.h"

#include "engine/AnimatedValue.h"
#include "engine/DeferredRelease.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "engine/TreeWalk.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The holder is a child of the root so that tests can dispose it while the walk from the
        // root goes on.
        root->addChild(holder);
        holder->addComponent(runner);
    }
    void TearDown() override { DeferredRelease::releaseAll(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            walk.update(*root, kFrame);
            DeferredRelease::releaseAll();
            ++frameCount;
        }
    }
    /// Runs frames until `done` holds, and answers how many it took; gives up after a minute.
    int framesUntil(const std::function<bool()>& done) {
        // Counts from 1 and asks after each frame, so the answer is the number of frames run; 3600
        // frames are 60 s.
        for (int i = 1; i <= 3600; ++i) {
            frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    TreeWalk walk;
    std::shared_ptr<Entity> root = Entity::create("root");
    std::shared_ptr<Entity> holder = Entity::create("holder");
    std::shared_ptr<ScriptRunner> runner = std::make_shared<ScriptRunner>();
    std::vector<std::string> heard;
    int frameCount = 0;
};

TEST_F(ScriptTest, DelaysRunSideBySideInTheOrderTheyEnd) {
    // Started first but due last: the order heard follows the ends of the delays and not the calls
    // to run().
    runner->run(script::sequenceOf(script::delay(0.5), script::call([&] { heard.push_back("0.5"); })));
    runner->run(script::sequenceOf(script::delay(0.2), script::call([&] { heard.push_back("0.2"); })));
    frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"0.2", "0.5"}));
    EXPECT_EQ(runner->runningCount(), 0u);
}

TEST_F(ScriptTest, SixtyFramesMakeASecond) {
    bool fired = false;
    runner->run(script::sequenceOf(script::delay(1), script::call([&] { fired = true; })));
    // 1/60 has no exact binary form, so sixty of them need not add up to exactly 1. Demanding 60
    // frames, not 61, means the delay has to cope with that rounding.
    EXPECT_EQ(framesUntil([&] { return fired; }), 60);
}

TEST_F(ScriptTest, ADelayOfZeroRunsAtTheFirstUpdateNeverInsideRun) {
    bool fired = false;
    runner->run(script::sequenceOf(script::delay(0), script::call([&] { fired = true; })));
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
}

TEST_F(ScriptTest, LeftoverTimeCarriesIntoTheNextStep) {
    // Three delays of 0.01 s fit into one frame of 1/60 s only because each hands its leftover on.
    runner->run(script::sequenceOf(script::delay(0.005), script::delay(0.005), script::delay(0.005),
                                   script::call([&] { heard.push_back("done"); })));
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"done"});
}

TEST_F(ScriptTest, StoppingOrDisposingCancelsWhatIsPending) {
    auto handle = runner->run(script::sequenceOf(script::delay(0.1), script::call([&] { heard.push_back("a"); })));
    runner->run(script::sequenceOf(script::delay(0.1), script::call([&] { heard.push_back("b"); })));
    // Cancels only the script behind this handle; b, with the same delay, still fires within the
    // ten frames, which are about 0.167 s.
    handle->dispose();
    frames(10);
    EXPECT_EQ(heard, std::vector<std::string>{"b"});
    // Disposing a handle again must do no harm.
    handle->dispose();

    runner->run(script::sequenceOf(script::delay(0.1), script::call([&] { heard.push_back("c"); })));
    runner->stopAll();
    frames(10);
    EXPECT_EQ(heard, std::vector<std::string>{"b"});

    runner->run(script::sequenceOf(script::delay(0.1), script::call([&] { heard.push_back("d"); })));
    holder->dispose();
    frames(10);
    EXPECT_EQ(heard, std::vector<std::string>{"b"});
    // A disposed runner still answers with a handle, already disposed, so callers need no null
    // check.
    EXPECT_TRUE(runner->run(script::call([] {}))->isDisposed()) << "a disposed runner runs nothing";
}

TEST_F(ScriptTest, AStepMayDisposeItsOwnEntity) {
    // The second call takes no time and would follow in the same update, but the disposal by the
    // first has to stop the script between the two steps.
    runner->run(
        script::sequenceOf(script::call([&] { holder->dispose(); }), script::call([&] { heard.push_back("after"); })));
    frames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(root->children().empty());
}

TEST_F(ScriptTest, AScriptStartedByAStepRunsInTheSameUpdate) {
    runner->run(script::call([&] {
        heard.push_back("outer");
        // The new script joins the update in progress, after the step that started it, so it loses
        // no frame.
        runner->run(script::call([&] { heard.push_back("inner"); }));
    }));
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ScriptTest, RepeatsRunAGivenNumberOfTimesOrForever) {
    int counted = 0;
    runner->run(script::repeat(script::sequenceOf(script::delay(0.1), script::call([&] { ++counted; })), 3));
    int forever = 0;
    // A count of -1 repeats without end.
    runner->run(script::repeat(script::call([&] { ++forever; }), -1));
    frames(60);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(forever, 60) << "an instant step repeats once a frame, not endlessly within one";
}

TEST_F(ScriptTest, AnimationsEndExactlyOnTheirTarget) {
    auto sprite = std::make_shared<Sprite>();
    holder->addComponent(sprite);
    // The fade takes 30 frames and the move the 15 after it. Half of the linear fade leaves alpha
    // at 0.5 after the first 15.
    runner->run(script::sequenceOf(script::animateTo(*sprite, sprite->alpha, 0, 0.5),
                                   script::animateBy(*sprite, sprite->x, 10, 0.25, ease::expoOut)));
    frames(15);
    EXPECT_NEAR(sprite->alpha, 0.5, 1e-9);
    frames(15);
    // Compared exactly, unlike the halfway value: the last step must land on the target itself,
    // without a rounding remainder.
    EXPECT_EQ(sprite->alpha.get(), 0);
    frames(15);
    EXPECT_EQ(sprite->x.get(), 10);
}

TEST_F(ScriptTest, AShakeJumpsAroundItsPlaceAndComesBack) {
    auto sprite = std::make_shared<Sprite>();
    holder->addComponent(sprite);
    sprite->setXY(100, 50);
    Random random(4);
    runner->run(script::shake(5, 3, 0.5, random));
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_LE(std::abs(sprite->x - 100), 5);
        EXPECT_LE(std::abs(sprite->y - 50), 3);
        // Collected over the frames, because a single jump may happen to leave x at 100.
        moved = moved || sprite->x != 100;
    }
    EXPECT_TRUE(moved);
    // 40 frames in all outlast the 30 of the shake, so the sprite must be back at its exact place.
    frames(20);
    EXPECT_EQ(sprite->x.get(), 100);
    EXPECT_EQ(sprite->y.get(), 50);
}

TEST(AnimatedValueTest, SetEndsAnAnimationAndZeroDurationEndsAtOnce) {
    AnimatedValue value(2);
    value.animateTo(10, 1);
    value.update(0.5);
    // Halfway from 2 to 10 is 2 + 8 * 0.5 = 6.
    EXPECT_EQ(value.get(), 6);
    value.set(1);
    EXPECT_FALSE(value.isAnimating());
    value.update(1);
    EXPECT_EQ(value.get(), 1);
    // With no duration the value is 1 + 4 = 5 straight away, before any update.
    value.animateBy(4, 0);
    EXPECT_EQ(value.get(), 5);
    EXPECT_FALSE(value.isAnimating());
}

TEST(AnimatedValueTest, AnNewAnimationStartsFromWhereTheOldOneWas) {
    AnimatedValue value(0);
    value.animateTo(10, 1);
    value.update(0.5);
    // Starts from 5, the value reached so far, so half a second later it stands at 2.5. The next
    // 0.6 s overrun the remaining 0.5 s, and the value stops at 0 without going past it.
    value.animateTo(0, 1);
    value.update(0.5);
    EXPECT_EQ(value.get(), 2.5);
    value.update(0.6);
    EXPECT_EQ(value.get(), 0);
}

TEST(EaseTest, EasesStartAtZeroAndEndAtOne) {
    for (Ease function :
         {ease::linear, ease::expoIn, ease::expoOut, ease::expoInOut, ease::sineIn, ease::sineOut, ease::sineInOut,
          ease::bounceIn, ease::bounceOut, ease::bounceInOut, ease::backIn, ease::backOut, ease::backInOut}) {
        // Looser than the check at 1, because an exponential ease need not begin at exactly 0: 2
        // to the power of -10 is about 0.00098, just within 0.001.
        EXPECT_NEAR(function(0), 0, 1e-3);
        EXPECT_NEAR(function(1), 1, 1e-9);
    }
    // The two are mirror images: 2 to the power of -5 is 0.03125, so halfway through, expoOut has
    // reached 0.96875 and expoIn only 0.03125.
    EXPECT_DOUBLE_EQ(ease::expoOut(0.5), 1 - std::pow(2.0, -5));
    EXPECT_DOUBLE_EQ(ease::expoIn(0.5), std::pow(2.0, -5));
    EXPECT_LT(ease::backIn(0.2), 0) << "back pulls away first";
    EXPECT_GT(ease::backOut(0.8), 1) << "and overshoots at the end";
}

} // namespace
} // namespace brazemire::engine
