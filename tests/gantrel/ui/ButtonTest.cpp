/*
 * Drives a Button and a HoldDownButton with injected pointer events and counts what they emit.
 * Each press, move or release runs one frame, and other waits step more frames, so all timing is
 * in simulated sixtieths of a second. ButtonOnRoot counts clicks, while HoldRun notes the frame of
 * each firing. The button tests cover the click limit, the shrink and its delayed restore; the
 * hold tests cover the first delay, the repeat and what ends it.
 */
#include "gantrel/ui/Button.h"

#include "engine/RuntimeServices.h"
#include "gantrel/ui/ControlRun.h"
#include "gantrel/ui/HoldDownButton.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::ControlRun;

/// A button with the orange face whose top-left corner is at (100, 100) of the root.
struct ButtonOnRoot {
    explicit ButtonOnRoot(ControlRun& run)
        : button(std::make_shared<Button>(run.assets().getTexture("ui/buttons/button_bg_orange"))) {
        button->setXY(100, 100);
        run.place(button);
        // The handler keeps this object's address, so the struct must stay where it was built; a
        // copy would not receive the clicks.
        button->signalOnClicked.connect(*button, [this] { ++clicks; });
        run.frame();
    }
    static constexpr double kInsideX = 150;
    static constexpr double kInsideY = 120;

    std::shared_ptr<Button> button;
    int clicks = 0;
};

struct TapTimes {
    std::vector<double> seconds;
    int clicks;
};

TEST(Button, ClicksAtMostOnceASecond) {
    // The second is counted from the last click that was accepted, and ignored taps do not extend
    // it. In the third case 0 clicks, 0.5 is too early, 1.1 clicks, 1.6 is too early, and 2.2
    // clicks, although it comes only 0.6 after the tap before it.
    const TapTimes cases[] = {
        {{0, 0.3, 1.2}, 2},
        {{0, 0.3, 0.9}, 1},
        {{0, 0.5, 1.1, 1.6, 2.2}, 3},
    };
    for (const TapTimes& each : cases) {
        ControlRun run;
        ButtonOnRoot placed(run);
        // Setting up has already moved the clock, so the tap times are offsets from here.
        const double start = run.now();
        for (double at : each.seconds) {
            run.runUntil(start + at);
            run.tap(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
        }
        EXPECT_EQ(placed.clicks, each.clicks) << "taps " << each.seconds.size() << " ending at " << each.seconds.back();
    }
}

TEST(Button, DisabledStillShrinksAndClicksButShowsItByAlpha) {
    ControlRun run;
    ButtonOnRoot placed(run);
    Button& button = *placed.button;

    button.alpha.set(0.8);
    button.enableClicking();
    EXPECT_DOUBLE_EQ(button.alpha, 0.8) << "enabling an enabled button leaves the caller's alpha";

    button.disableClicking();
    // Disabling twice is the same as once: the alpha does not drop further, and a single enable
    // undoes it.
    button.disableClicking();
    EXPECT_FALSE(button.getClickingEnabledStatus());
    EXPECT_DOUBLE_EQ(button.alpha, Button::kDisabledAlpha);

    run.press(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    EXPECT_DOUBLE_EQ(button.scaleX, 0.75);
    EXPECT_DOUBLE_EQ(button.scaleY, 0.75);
    run.release(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    EXPECT_EQ(placed.clicks, 1) << "a disabled button still emits";

    // Enabling a disabled button sets the alpha to 1 and does not bring back the 0.8 it had
    // before.
    button.enableClicking();
    EXPECT_TRUE(button.getClickingEnabledStatus());
    EXPECT_DOUBLE_EQ(button.alpha, 1);
}

TEST(Button, EveryShrinkIsUndoneByItsOwnRestore) {
    ControlRun run;
    ButtonOnRoot placed(run);
    Button& button = *placed.button;
    button.setScale(0.8);

    run.press(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    run.release(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    run.press(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    // A press takes away a fixed 0.25 instead of multiplying: 0.8 - 0.25 - 0.25 = 0.3.
    EXPECT_NEAR(button.scaleX, 0.3, 1e-9) << "pressed again before the first restore";

    // Collects the distinct scales over a third of a second. Each restore adds back its own 0.25,
    // so the steps are 0.3, 0.55 and 0.8; a restore to a remembered scale would show other values.
    std::vector<double> seen;
    for (int i = 0; i < 20; ++i) {
        run.frame();
        if (seen.empty() || std::abs(seen.back() - button.scaleX) > 1e-9) {
            seen.push_back(button.scaleX);
        }
    }
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_NEAR(seen[1], 0.55, 1e-9);
    EXPECT_NEAR(seen[2], 0.8, 1e-9);
    EXPECT_NEAR(button.scaleY, 0.8, 1e-9);
}

TEST(Button, ReleaseElsewhereDoesNotClickAndTheShrinkStillEnds) {
    ControlRun run;
    ButtonOnRoot placed(run);
    run.press(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    run.release(900, 700);
    // Long enough for the delayed restore, which must come even though the release was far off the
    // button.
    run.runFor(0.2);
    EXPECT_EQ(placed.clicks, 0);
    EXPECT_DOUBLE_EQ(placed.button->scaleX, 1);
}

TEST(Button, DisposedWhilePressedLeavesNothingBehind) {
    ControlRun run;
    ButtonOnRoot placed(run);
    run.press(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    run.release(ButtonOnRoot::kInsideX, ButtonOnRoot::kInsideY);
    placed.button->entity()->dispose();
    // Longer than both the restore delay and the one-second click limit, so a call that outlived
    // the entity would show. The test's own pointer keeps the button readable.
    run.runFor(1.5);
    EXPECT_DOUBLE_EQ(placed.button->scaleX, 0.75) << "the restore went with the button's entity";
}

/// The frames on which a hold-down sprite fired, counted from the press.
struct HoldRun {
    explicit HoldRun(ControlRun& run) : run(run) {
        picture->setXY(300, 300);
        auto entity = run.place(picture);
        entity->addComponent(holder);
        // The frame count is raised after each frame, so a firing is noted with the number of
        // frames completed before it.
        holder->signalOnTriggered.connect(*holder, [this] { firedAt.push_back(frames); });
        run.frame();
    }
    void hold(double seconds, double releaseX = 320, double releaseY = 320) {
        run.press(320, 320);
        // The press has already run one frame.
        frames = 1;
        // Rounded, because a product such as 0.45 * 60 may fall just under 27 and would be cut to
        // 26.
        const auto total = static_cast<int>(std::lround(seconds * 60));
        while (frames < total) {
            run.frame();
            ++frames;
        }
        run.release(releaseX, releaseY);
        ++frames;
    }

    // Must stay declared before the picture, whose initialiser loads its texture through this
    // reference.
    ControlRun& run;
    std::shared_ptr<engine::ImageSprite> picture =
        std::make_shared<engine::ImageSprite>(run.assets().getTexture("ui/buttons/button_bg_orange"));
    std::shared_ptr<HoldDownButton> holder = std::make_shared<HoldDownButton>();
    std::vector<int> firedAt;
    int frames = 0;
};

TEST(HoldDownButton, AShortTapFiresNothing) {
    ControlRun run;
    HoldRun held(run);
    held.hold(0.45);
    // The hold lasted 27 frames, short of the first firing; the extra second would reveal one that
    // came late.
    run.runFor(1);
    EXPECT_TRUE(held.firedAt.empty());
    EXPECT_FALSE(held.holder->isHeldDown());
}

TEST(HoldDownButton, RepeatsFromAboutSixTenthsUntilAReleaseAnywhere) {
    ControlRun run;
    HoldRun held(run);
    held.hold(2, 900, 700);
    ASSERT_FALSE(held.firedAt.empty());
    const double first = held.firedAt.front() / 60.0;
    // The limits put the first firing between frames 33 and 39.
    EXPECT_GT(first, 0.55);
    EXPECT_LT(first, 0.65);
    for (std::size_t i = 1; i < held.firedAt.size(); ++i) {
        const int gap = held.firedAt[i] - held.firedAt[i - 1];
        // Four or five frames are about 0.067 to 0.083 seconds between firings.
        EXPECT_TRUE(gap == 4 || gap == 5) << "gap of " << gap << " frames";
    }
    EXPECT_LE(held.firedAt.back(), held.frames);

    const std::size_t fired = held.firedAt.size();
    run.runFor(1);
    EXPECT_EQ(held.firedAt.size(), fired) << "a release off the sprite ends the hold";
    EXPECT_FALSE(held.holder->isTriggerMode());
}

TEST(HoldDownButton, MovingOffTheSpriteKeepsRepeating) {
    ControlRun run;
    HoldRun held(run);
    run.press(320, 320);
    run.move(900, 700);
    run.runFor(1);
    EXPECT_FALSE(held.firedAt.empty());
    EXPECT_TRUE(held.holder->isHeldDown());
}

TEST(HoldDownButton, OnAnEntityWithoutASpriteIsReportedAndNeverFires) {
    ControlRun run;
    std::vector<std::string> problems;
    auto& services = run.run().runtime().services();
    // Connected before the component is added, so a report made while it is being added is caught
    // too.
    services.signalProblem.connect(services, [&problems](const std::string& problem) { problems.push_back(problem); });
    auto holder = std::make_shared<HoldDownButton>();
    auto entity = engine::Entity::create("bare");
    run.root().addChild(entity);
    entity->addComponent(holder);
    int fired = 0;
    holder->signalOnTriggered.connect(*holder, [&fired] { ++fired; });
    run.press(10, 10);
    run.runFor(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(holder->isHeldDown());
    // Comparing the whole list also demands that the problem is reported exactly once, not again
    // with the press or later frames.
    EXPECT_EQ(problems, std::vector<std::string>{"Should have a Sprite object"});
}

} // namespace
} // namespace brazemire::gantrel
