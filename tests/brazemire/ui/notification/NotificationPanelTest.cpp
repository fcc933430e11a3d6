/*
 * Checks the toasts that announce gains and losses: their text, icon, colour, sound, place and
 * lifetime. A push on the panel creates a box under the root, and the tests read it back either
 * from the root's children or from the panel's own list. The two differ while a toast leaves,
 * since the panel gives up its box before the box is gone from the screen. A screen must be
 * showing before a push has any effect, and time moves only when a test runs frames.
 */
#include "brazemire/ui/notification/NotificationPanel.h"

#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationBox.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;
using Texts = std::vector<std::string>;

/// The run's one panel on the root, as the world map puts it there; toasts are found as the root's boxes.
class NotificationPanelTest : public ::testing::Test {
protected:
    // Both members are built before this body runs, so the panel already exists when it is added
    // to the root.
    explicit NotificationPanelTest(platform::PixelSize canvas = {1025, 771}) : screen(canvas) {
        screen.root().addComponent(panel);
    }

    std::vector<std::shared_ptr<NotificationBox>> boxesOnScreen() {
        std::vector<std::shared_ptr<NotificationBox>> shown;
        for (const auto& child : screen.root().children()) {
            // A disposed child may still be in the list while it is walked, so it is left out to
            // count only live toasts.
            if (auto box = child->getComponent<NotificationBox>(); box && !child->isDisposed()) {
                shown.push_back(box);
            }
        }
        return shown;
    }
    Texts textsOnScreen() {
        Texts texts;
        for (const auto& box : boxesOnScreen()) {
            texts.push_back(box->text());
        }
        return texts;
    }
    // Sounds are read from the run's record of missing resources, so a sound shows up here when it
    // is asked for and not found.
    Texts soundsPlayed() { return screen.missingWith("audio/"); }

    ScreenRun screen;
    std::shared_ptr<NotificationPanel> panel = std::make_shared<NotificationPanel>();
};

TEST_F(NotificationPanelTest, AmountsShowSignedInTheirColoursAndZeroShowsNothing) {
    screen.showScreen();
    panel->pushCashNotification(250);
    panel->pushGemNotification(-5);
    panel->pushFameCountNotification(0);
    screen.run->frame();

    const auto boxes = boxesOnScreen();
    // Stops the test before the indexed reads below if a box is missing. The zero push in the
    // middle of the test data accounts for two boxes from three pushes.
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0]->text(), "+250");
    EXPECT_EQ(boxes[0]->textColor(), NotificationPanel::kGainColor);
    EXPECT_EQ(boxes[0]->iconPath(), TexturePackPath("ui/icons/ui_icons", "reward_cash_01"));
    EXPECT_EQ(boxes[1]->text(), "-5");
    EXPECT_EQ(boxes[1]->textColor(), NotificationPanel::kLossColor);
    EXPECT_EQ(boxes[1]->iconPath().getItemName(), "reward_gem_icon");
    EXPECT_EQ(soundsPlayed(), (Texts{"audio/sfx/treasure_light", "audio/sfx/treasure_light"}));

    screen.run->runFor(2.9);
    EXPECT_EQ(boxesOnScreen().size(), 2U) << "both are still leaving";
    // One frame, 2.9 and 0.15 seconds add up to just over three seconds, enough for both toasts to
    // go.
    screen.run->runFor(0.15);
    EXPECT_TRUE(boxesOnScreen().empty()) << "gone at three seconds";
}

TEST_F(NotificationPanelTest, EachOperationPicksItsIconColourAndSound) {
    screen.showScreen();
    struct Case {
        const char* name;
        std::function<void(NotificationPanel&)> push;
        const char* icon;
        std::uint32_t color;
        const char* sound;
    };
    // Colour follows whether the change is good for the player, not its sign: +1 on the villain's
    // meter takes the loss colour and -2 the gain colour. The sound is separate, as a fame loss of
    // -12 still plays the treasure sound.
    const std::vector<Case> cases{
        {"fame", [](NotificationPanel& p) { p.pushFameCountNotification(3); }, "reward_fame",
         NotificationPanel::kGainColor, "audio/sfx/treasure_light"},
        {"pvp fame loss", [](NotificationPanel& p) { p.pushPvpFameCountNotification(-12); }, "pvp_fame",
         NotificationPanel::kLossColor, "audio/sfx/treasure_light"},
        {"villain rises", [](NotificationPanel& p) { p.pushZazevuvedivNotification(1); }, "zazevuvediv",
         NotificationPanel::kLossColor, "audio/sfx/failure_short"},
        {"villain falls", [](NotificationPanel& p) { p.pushZazevuvedivNotification(-2); }, "zazevuvediv",
         NotificationPanel::kGainColor, "audio/sfx/treasure_light"},
        {"resource gem", [](NotificationPanel& p) { p.pushResourceNotification(ResourceType::GEM, 7); },
         "reward_gem_icon", NotificationPanel::kGainColor, "audio/sfx/treasure_light"},
    };
    for (const auto& each : cases) {
        // Clears the sounds of earlier cases, so the check below sees exactly one sound for this
        // push.
        screen.missing.clear();
        each.push(*panel);
        ASSERT_FALSE(panel->boxes().empty()) << each.name;
        // No time passes between cases, so earlier toasts are still listed and the newest is the
        // last.
        const auto& box = panel->boxes().back();
        EXPECT_EQ(box->iconPath().getItemName(), each.icon) << each.name;
        EXPECT_EQ(box->textColor(), each.color) << each.name;
        EXPECT_EQ(soundsPlayed(), Texts{each.sound}) << each.name;
    }
}

TEST_F(NotificationPanelTest, IngredientsTheMeterByResourceAndZeroAmountsShowAndPlayNothing) {
    screen.showScreen();
    // Both amounts are 4, so it is the resource type that keeps these two silent. The meter does
    // show a toast when pushed through its own method.
    panel->pushResourceNotification(ResourceType::INGREDIENT, 4);
    panel->pushResourceNotification(ResourceType::ZAZEVUVEDIV, 4);
    panel->pushCashNotification(0);
    panel->pushZazevuvedivNotification(0);
    panel->pushPvpFameCountNotification(0);
    screen.run->frame();
    EXPECT_TRUE(boxesOnScreen().empty());
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(NotificationPanelTest, ABurstStacksUpwardsAndLeavesOldestFirst) {
    screen.showScreen();
    panel->pushCashNotification(10);
    screen.run->runFor(0.4);
    panel->pushCashNotification(20);
    screen.run->runFor(0.4);
    panel->pushCashNotification(30);
    screen.run->frame();

    const auto boxes = boxesOnScreen();
    ASSERT_EQ(boxes.size(), 3U);
    // Y grows downwards, so each later row has a smaller y. With a first row at 0.75 of the height
    // and 70 between rows, the boxes sit at 578.25, 508.25 and 438.25.
    const double bottom = 771 * NotificationPanel::kFirstRowHeight;
    for (std::size_t row = 0; row < boxes.size(); ++row) {
        EXPECT_DOUBLE_EQ(boxes[row]->y, bottom - NotificationPanel::SPACE_BETWEEN_NOTIFS * static_cast<double>(row));
        EXPECT_DOUBLE_EQ(boxes[row]->x, 1025);
        EXPECT_DOUBLE_EQ(boxes[row]->scaleX, NotificationPanel::SCALE_MULTIPLIER);
    }

    // The first leaves two seconds after its push and is gone one second later; the others follow in turn.
    screen.run->runFor(2.0 - 0.8);
    // A leaving toast empties its slot but the slot stays, so the later toasts keep their index
    // and row.
    EXPECT_EQ(panel->boxes()[0], nullptr) << "the first has begun to leave";
    EXPECT_NE(panel->boxes()[1], nullptr);
    // Now about 3.05 seconds after the first push. The second, pushed at 0.4, goes at 3.4 and the
    // third, pushed at 0.8, at 3.8, so each of the next two steps of 0.4 removes one.
    screen.run->runFor(1.05);
    EXPECT_EQ(textsOnScreen(), (Texts{"+20", "+30"}));
    screen.run->runFor(0.4);
    EXPECT_EQ(textsOnScreen(), (Texts{"+30"}));
    screen.run->runFor(0.4);
    EXPECT_TRUE(textsOnScreen().empty());
    // The emptied slots are dropped once the last toast is gone, so the list ends empty and not
    // full of nulls.
    EXPECT_TRUE(panel->boxes().empty());
}

TEST_F(NotificationPanelTest, PushesBeforeAnyScreenAreIgnored) {
    // showScreen() is left out on purpose, as it is what the other tests call before pushing.
    panel->pushCashNotification(250);
    panel->pushNotification(TexturePackPath("ui/icons/ui_icons", "mystery_ingredient"), "NEW MISSION!", 0xFCDD16, 18,
                            "audio/sfx/treasure_light");
    screen.run->frame();
    EXPECT_TRUE(boxesOnScreen().empty());
    EXPECT_TRUE(panel->boxes().empty());
    EXPECT_TRUE(soundsPlayed().empty()) << "a toast that is not shown makes no sound";
}

/// On a wide screen the layout is scaled up: toasts keep to its rows and grow with it.
class WideNotificationPanelTest : public NotificationPanelTest {
protected:
    WideNotificationPanelTest() : NotificationPanelTest({1920, 1080}) {}
};

TEST_F(WideNotificationPanelTest, BoxesFollowTheLayoutScaleAtTheRightEdge) {
    screen.showScreen();
    panel->pushCashNotification(1);
    panel->pushCashNotification(2);
    screen.run->frame();
    // The height sets the scale: 1080 / 771 is about 1.40, while 1920 / 1025 would be about 1.87.
    const double scale = 1080.0 / 771;
    const auto boxes = boxesOnScreen();
    ASSERT_EQ(boxes.size(), 2U);
    // The right edge is that of the canvas; the layout's own width scaled by 1.40 would end near
    // 1436.
    EXPECT_DOUBLE_EQ(boxes[0]->x, 1920);
    // The second row is 578.25 - 70 = 508.25 in layout units, about 711.9 on this canvas.
    EXPECT_NEAR(boxes[1]->y, (771 * 0.75 - 70) * scale, 1e-9);
    EXPECT_NEAR(boxes[1]->scaleX, scale * NotificationPanel::SCALE_MULTIPLIER, 1e-9);
}

} // namespace
} // namespace brazemire
