/*
 * Plays the sprite and label animations on a stepped run and reads the result after a known
 * stretch of time. The fixture hangs one entity with a sprite under the run's root, and the
 * count-up tests add label entities of their own. Animations belong to the entity they are started
 * on, so disposing it, or starting another that takes over its runner, ends them. Tolerances are
 * worked out from the frame length.
 */
#include "brazemire/tools/AnimationUtils.h"

#include "engine/Entity.h"
#include "engine/ScriptHandle.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

constexpr double kFrame = 1.0 / 60;

/// An entity with a sprite under the root of a stepped run.
class AnimationUtilsTest : public ::testing::Test {
protected:
    AnimationUtilsTest() : run(packs) {
        run.root().addChild(entity);
        entity->addComponent(sprite);
    }

    /// The texts a label shows at the given times from now, each read once that time has passed.
    std::vector<std::string> labelAt(const engine::TextSprite& label, const std::vector<double>& times) {
        std::vector<std::string> shown;
        const double start = run.now();
        for (const double at : times) {
            // Times are measured from the start and not from the last reading, so rounding does
            // not add up. The extra half frame puts the reading past a step due at that very
            // moment: for 0.1 it is taken at about 0.108.
            run.runFor(start + at + kFrame / 2 - run.now());
            shown.push_back(label.text());
        }
        return shown;
    }

    // Must be declared before the run, which is constructed from it.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<engine::Entity> entity = engine::Entity::create("animated");
    std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
};

TEST_F(AnimationUtilsTest, ACountUpShowsItsFirstStepAtOnceAndEndsOnTheTarget) {
    struct Case {
        int start;
        int target;
        std::vector<double> times;
        std::vector<std::string> shown;
    };
    // A step falls every tenth of a second, the first at once. From 0 to 100 each step adds 10, so
    // the tenth, at 0.9 s, reaches 100. From 0 to 11 the step of 1.1 is rounded up to 2, and the
    // sixth stops at 11 instead of 12. A target at or below the start leaves the start showing.
    const std::vector<Case> cases{
        {0, 100, {0, 0.1, 0.85, 0.95, 1.05}, {"10", "20", "90", "100", "100"}},
        {0, 11, {0, 0.1, 0.4, 0.5, 2}, {"2", "4", "10", "11", "11"}},
        {7, 7, {0, 1}, {"7", "7"}},
        {50, 20, {0, 1}, {"50", "50"}},
    };
    for (const Case& c : cases) {
        auto holder = engine::Entity::create("label");
        run.root().addChild(holder);
        auto label = std::make_shared<engine::TextSprite>(nullptr);
        holder->addComponent(label);
        AnimationUtils::playCountUpAnimation(*holder, *label, c.start, c.target, 1, 10);
        EXPECT_EQ(labelAt(*label, c.times), c.shown) << c.start << " to " << c.target;
    }
}

TEST_F(AnimationUtilsTest, ACountUpStopsWithItsEntity) {
    auto label = std::make_shared<engine::TextSprite>(nullptr);
    auto holder = engine::Entity::create("label");
    run.root().addChild(holder);
    holder->addComponent(label);
    AnimationUtils::playCountUpAnimation(*holder, *label, 0, 100, 1);
    // A quarter of the way through, so further steps would change the text if the count outlived
    // its entity. The label is still held here and can be read after the disposal.
    run.runFor(0.25);
    holder->dispose();
    const std::string last = label->text();
    run.runFor(1);
    EXPECT_EQ(label->text(), last);
}

TEST_F(AnimationUtilsTest, TwoQuickNudgesGoDownTwiceAndComeBackInTwoSteps) {
    sprite->y = 100;
    AnimationUtils::playSpriteClickedAnimation(*entity, *sprite);
    run.runFor(0.05);
    AnimationUtils::playSpriteClickedAnimation(*entity, *sprite);
    // Nudges add up as offsets: 100, 110, 120. Each is taken back on its own timer, so at 0.12 s
    // the first has been undone while the second, then 0.07 s old, still holds.
    EXPECT_DOUBLE_EQ(sprite->y, 120);
    run.runFor(0.07);
    EXPECT_DOUBLE_EQ(sprite->y, 110);
    run.runFor(0.07);
    EXPECT_DOUBLE_EQ(sprite->y, 100);
}

TEST_F(AnimationUtilsTest, APopInStartsFromNothingAfterItsDelay) {
    // Starts at full size, so the zero read below can only come from the call itself.
    sprite->setScale(1);
    AnimationUtils::playPopInAnimation(*entity, *sprite, 2, 0);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 0) << "even with no delay, nothing grows within the call";
    run.runFor(0.5 + 2 * kFrame);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 2);
    EXPECT_DOUBLE_EQ(sprite->scaleY, 2);
}

TEST_F(AnimationUtilsTest, ARotationTurnsOnceAPeriodForAsLongAsItsEntityLives) {
    AnimationUtils::rotateContinuously(*entity, *sprite, 1);
    run.runFor(0.5);
    // A turn a second is 6 degrees a frame, so the tolerance is one frame here and two after the
    // restart of the turn.
    EXPECT_NEAR(sprite->rotation, 180, 6);
    run.runFor(1);
    EXPECT_NEAR(sprite->rotation, 180, 12) << "the second turn begins where the first began";
    entity->dispose();
    run.runFor(2);
}

TEST_F(AnimationUtilsTest, BlinkingSwingsBetweenItsAlphasUntilAShakeTakesItsRunner) {
    // The runner takes its first step on the frame after the call, so the swing trails by up to a frame.
    constexpr double kOneFrameOfSwing = 0.6 / 0.5 * kFrame + 1e-9;
    AnimationUtils::blinkContinuosly(*entity, *sprite, 0.5, 0.2, 0.8);
    run.runFor(0.5);
    EXPECT_NEAR(sprite->alpha, 0.2, kOneFrameOfSwing);
    run.runFor(0.5);
    EXPECT_NEAR(sprite->alpha, 0.8, kOneFrameOfSwing);
    run.runFor(0.5);
    EXPECT_NEAR(sprite->alpha, 0.2, kOneFrameOfSwing);

    sprite->setXY(40, 60);
    auto shake = AnimationUtils::shakeSprite(*entity, *sprite, 5, 3, 0.5);
    ASSERT_TRUE(shake);
    // Read after the shake has begun, so that any later change could only come from the blink
    // still running.
    const double alphaWhenReplaced = sprite->alpha;
    run.runFor(0.25);
    EXPECT_DOUBLE_EQ(sprite->alpha, alphaWhenReplaced) << "the blink takes no further steps";
    EXPECT_LE(std::abs(sprite->x - 40), 5);
    EXPECT_LE(std::abs(sprite->y - 60), 3);
    // Brings the total to 0.75 s, past the shake's 0.5 s, when the sprite is back exactly where it
    // stood.
    run.runFor(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 40);
    EXPECT_DOUBLE_EQ(sprite->y, 60);
}

TEST_F(AnimationUtilsTest, AShakeStoppedEarlyLeavesTheSpriteWhereItIs) {
    sprite->setXY(40, 60);
    auto shake = AnimationUtils::shakeSprite(*entity, *sprite, 50, 50, 2);
    run.runFor(0.2);
    // Only 0.2 s into a 2 s shake. Disposing the handle skips the return to the starting point,
    // which happens when a shake runs to its end.
    const engine::Point shaken{sprite->x, sprite->y};
    shake->dispose();
    run.runFor(0.2);
    EXPECT_EQ((engine::Point{sprite->x, sprite->y}), shaken);
}

} // namespace
} // namespace brazemire
