/*
 * Runs a dialogue window on a full stepped screen and checks how its lines turn, how it opens and
 * closes, which figures and faces it shows, and where its box sits on screens of different shapes.
 * WindowOnScreen builds the screen and adds the window, and the fixtures derive from it with a
 * canvas size. show() starts a set of lines, and a tap turns them once a guard time has passed.
 * The tap after the last line starts a slide out, and the close callback, if one was given, runs
 * when that slide ends. Tests therefore step time between a show, its taps and the callback.
 */
#include "brazemire/ui/dialogue/DialogueWindow.h"

#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "engine/AssetLoader.h"
#include "engine/FillSprite.h"
#include "engine/Texture.h"
#include "engine/TextureSheet.h"
#include "gantrel/text/HighlightableTextSprite.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;

/// The window's box, two poses and a portrait sheet with Vedori's face and one other.
void addWindowPictures(brazemire::testing::TestPacks& packs) {
    packs.addPicture("boot", "ui/chat/chatbox_bg.png", 820, 210);
    packs.addPicture("boot", "pose/chef_vedori_neutral.png", 160, 360);
    packs.addPicture("boot", "pose/chef_maksim_taunt.png", 180, 380);
    packs.addPicture("boot", "portraits/portraits.png", 240, 120);
    // Frames are x, y, width and height, so the two faces lie side by side in the 240 by 120
    // picture. Vedori's has to be there because it is the fallback for an unknown face.
    packs.addFile("boot", "portraits/portraits.json",
                  R"({"texturepacker": 1, "atlases": [{"image": "portraits.png", "items": [
                      {"name": "chef_vedori_portrait", "frame": [0, 0, 120, 120]},
                      {"name": "chef_maksim_portrait", "frame": [120, 0, 120, 120]}]}]})");
}

std::shared_ptr<DialogueSet> linesOf(std::initializer_list<const char*> lines) {
    auto set = std::make_shared<DialogueSet>();
    for (const char* line : lines) {
        set->pushString(line);
    }
    return set;
}

/// A window on a screen of its own, put in place by its first frame.
struct WindowOnScreen {
    // The pictures are passed to the screen's constructor because the "boot" pack they go into is
    // preloaded there.
    explicit WindowOnScreen(platform::PixelSize canvas) : screen(canvas, addWindowPictures) {
        // Has to come before the window is added: the screen that becomes the window's parent does
        // not exist until this call.
        screen.showScreen();
        window = std::make_shared<DialogueWindow>(screen.root().getComponent<engine::AssetLoader>(),
                                                  screen.run->assets().getFont("fonts/roboto"));
        auto windowEntity = engine::Entity::create("window");
        windowEntity->addComponent(window);
        screen.screen->entity()->addChild(windowEntity);
        screen.run->frame();
        window->signalOnSwitchedToNextDialogue.connect(*window, [this] { ++advances; });
    }

    ScreenRun screen;
    std::shared_ptr<DialogueWindow> window;
    // Counts the window's announcements, including the one for the tap after the last line, so a
    // set of three lines ends at 3.
    int advances = 0;
};

class DialogueWindowTest : public ::testing::Test, protected WindowOnScreen {
protected:
    // The default canvas gives gtest the constructor without arguments that it needs, and lets the
    // wide and tall fixtures pass a size of their own.
    explicit DialogueWindowTest(platform::PixelSize canvas = {1025, 771}) : WindowOnScreen(canvas) {}

    // The point is well above the box at the foot of the screen, so it also shows that a tap need
    // not hit the window.
    void tapAnywhere() { screen.tap(200, 200); }
    // The small extra keeps a tap from landing on the very frame the guard ends.
    void pastTheGuard() { screen.run->runFor(DialogueWindow::kTapGuardSeconds + 0.05); }
    std::string shownText() { return window->textSprite()->text(); }
    // Textures are compared as pointers, so a test passes only if the window uses the same texture
    // object that the assets return for the name.
    std::shared_ptr<engine::Texture> picture(const char* name) { return screen.run->assets().getTexture(name); }
    std::shared_ptr<engine::Texture> portrait(const char* item) {
        return screen.run->assets().getSheet("portraits/portraits")->texture(item);
    }
};

TEST_F(DialogueWindowTest, LinesTurnOnePerTapAfterTheGuardAndTheOwnerHearsOfTheEndAfterTheSlide) {
    int closed = 0;
    window->show(linesOf({"One.", "Two.", "Three."}), std::nullopt, std::nullopt, true, [&] { ++closed; });
    EXPECT_EQ(shownText(), "One.");
    tapAnywhere();
    EXPECT_EQ(shownText(), "One.") << "the tap that opened the window does not turn its first line";
    EXPECT_EQ(advances, 0);

    pastTheGuard();
    tapAnywhere();
    EXPECT_EQ(shownText(), "Two.");
    tapAnywhere();
    EXPECT_EQ(shownText(), "Three.");
    EXPECT_EQ(advances, 2);
    // Two taps turned the lines and this third one starts the slide, so the callback must still be
    // waiting right after it.
    tapAnywhere();
    EXPECT_EQ(advances, 3) << "the tap after the last line is announced too";
    EXPECT_EQ(closed, 0);
    screen.run->runFor(DialogueWindow::kSlideSeconds + 0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(window->y, 771, 1e-6) << "back out of view below the screen";
    // A closed window no longer listens, so this tap must change neither count.
    tapAnywhere();
    EXPECT_EQ(advances, 3);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogueWindowTest, ASetWithNothingToSayShowsThePlaceholderAndTheFirstTapCloses) {
    // A null set and an empty one are treated alike. The placeholder stands in as a single line,
    // so one tap is announced once and closes the window.
    for (const auto& set : {std::shared_ptr<DialogueSet>(), std::make_shared<DialogueSet>()}) {
        int closed = 0;
        advances = 0;
        window->show(set, std::nullopt, std::nullopt, true, [&] { ++closed; });
        EXPECT_EQ(shownText(), DialogueWindow::kPlaceholderLine);
        pastTheGuard();
        tapAnywhere();
        screen.run->runFor(DialogueWindow::kSlideSeconds + 0.05);
        EXPECT_EQ(advances, 1);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(DialogueWindowTest, WithoutACloseCallbackTheWindowStaysAndStopsListening) {
    window->show(linesOf({"Only line."}));
    // One second is enough for both the slide up and the guard, so the taps that follow are heard.
    screen.run->runFor(1);
    const double shownAt = window->y;
    EXPECT_LT(shownAt, 771 - 100) << "it came up into view";
    tapAnywhere();
    // The first tap ended the set and stopped the listening, so this one is not announced.
    tapAnywhere();
    screen.run->runFor(1);
    EXPECT_EQ(advances, 1);
    EXPECT_DOUBLE_EQ(window->y, shownAt);
    EXPECT_FALSE(window->isListening());
}

TEST_F(DialogueWindowTest, AWindowPutAwayDropsItsLinesAndTheCloseAlreadyUnderWay) {
    // Put away mid-set, and put away after the last line's tap but before the slide has ended: neither owner
    // hears of a close, and the next set's lines are the next owner's alone.
    for (const bool afterLastTap : {false, true}) {
        int closed = 0;
        advances = 0;
        window->show(linesOf({"One.", "Two."}), std::nullopt, std::nullopt, true, [&] { ++closed; });
        pastTheGuard();
        tapAnywhere();
        // The second tap starts the closing slide, so the window is then put away with a callback
        // pending; otherwise it is put away with "Two." still showing.
        if (afterLastTap) {
            tapAnywhere();
        }
        window->hide(true);
        // Waits as long as the dropped slide would have taken, so that a late callback would be
        // caught.
        screen.run->runFor(DialogueWindow::kSlideSeconds + 0.05);
        EXPECT_EQ(closed, 0) << afterLastTap;

        int nextClosed = 0;
        window->show(linesOf({"Next one.", "Next two."}), std::nullopt, std::nullopt, true, [&] { ++nextClosed; });
        pastTheGuard();
        tapAnywhere();
        // One tap must move exactly one line. Left-over listening from the first set would have
        // turned past it.
        EXPECT_EQ(shownText(), "Next two.") << afterLastTap;
        // The last line is showing but has not been tapped, so even after a slide's length the new
        // owner must hear nothing.
        screen.run->runFor(DialogueWindow::kSlideSeconds + 0.05);
        EXPECT_EQ(closed, 0) << afterLastTap;
        EXPECT_EQ(nextClosed, 0) << afterLastTap;
        window->hide(true);
    }
}

TEST_F(DialogueWindowTest, AWindowShownInTheFrameItWasAddedComesUpAndTalks) {
    auto fresh = std::make_shared<DialogueWindow>(screen.root().getComponent<engine::AssetLoader>(),
                                                  screen.run->assets().getFont("fonts/roboto"));
    auto freshEntity = engine::Entity::create("fresh window");
    freshEntity->addComponent(fresh);
    screen.screen->entity()->addChild(freshEntity);
    int closed = 0;
    // No frame is stepped between adding the window and this call, so show() has to work before
    // the window's first update.
    fresh->show(linesOf({"At once.", "Then this."}), std::nullopt, std::nullopt, true, [&] { ++closed; });
    screen.run->runFor(1);
    EXPECT_NEAR(fresh->y + fresh->naturalHeight() * fresh->scaleY, 771, 1e-6) << "up on the bottom edge";
    // The mask is shown when there is no portrait.
    EXPECT_TRUE(fresh->dialogueMask()->isVisible());
    const auto& parts = freshEntity->children();
    // If the call and the first update had each built the parts, two entities of this name would
    // be found.
    EXPECT_EQ(
        std::count_if(parts.begin(), parts.end(), [](const auto& part) { return part->name() == "dialogue_text"; }), 1)
        << "built once, though shown before its first update";

    tapAnywhere();
    EXPECT_EQ(fresh->textSprite()->text(), "Then this.");
    tapAnywhere();
    screen.run->runFor(DialogueWindow::kSlideSeconds + 0.05);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogueWindowTest, ASecondShowSoonAfterTheFirstListensOnce) {
    window->show(linesOf({"First set."}), std::nullopt, std::nullopt, true, [] {});
    screen.run->runFor(0.3);
    window->show(linesOf({"A.", "B.", "C."}), std::nullopt, std::nullopt, true, [] {});
    // The next tap comes 0.7 s after the first show but only 0.4 s after the second, and it is the
    // second that counts.
    screen.run->runFor(0.4);
    tapAnywhere();
    EXPECT_EQ(shownText(), "A.") << "still guarded: the second show restarted the wait";
    pastTheGuard();
    tapAnywhere();
    // A window listening twice would have gone straight to "C." here.
    EXPECT_EQ(shownText(), "B.") << "one tap, one line";
    EXPECT_EQ(advances, 1);
}

TEST_F(DialogueWindowTest, PosesFallBackToVedoriAndStandOnTheChosenSide) {
    // One pose is named per line. The second names a picture that no pack has, so that line falls
    // back to Vedori's neutral pose. The false puts the figure on the right.
    window->show(linesOf({"Hi.", "There."}), std::nullopt,
                 std::vector<std::string>{"pose/chef_maksim_taunt", "pose/chef_nobody_neutral"}, false, [] {});
    ASSERT_TRUE(window->stillSprite());
    EXPECT_EQ(window->stillSprite()->texture(), picture("pose/chef_maksim_taunt"));
    EXPECT_DOUBLE_EQ(window->stillSprite()->scaleX, -1) << "mirrored on the right";
    screen.run->runFor(1);
    // Figures come to rest at three quarters of the width on the right, x 768.75, and at one
    // quarter on the left, x 256.25.
    EXPECT_NEAR(window->stillSprite()->x, 0.75 * 1025, 1e-6);
    tapAnywhere();
    EXPECT_EQ(window->stillSprite()->texture(), picture("pose/chef_vedori_neutral"));

    window->show(linesOf({"Left now."}), std::nullopt, std::vector<std::string>{"pose/chef_maksim_taunt"}, true);
    EXPECT_DOUBLE_EQ(window->stillSprite()->scaleX, 1) << "a later show on the left is drawn unmirrored";
    screen.run->runFor(1);
    EXPECT_NEAR(window->stillSprite()->x, 0.25 * 1025, 1e-6);

    window->show(linesOf({"No pose."}));
    // The sprite is kept and only hidden when a show names no poses.
    EXPECT_FALSE(window->stillSprite()->isVisible());
}

TEST_F(DialogueWindowTest, APoseStandsBehindTheBoxAndGoesWithTheWindow) {
    window->show(linesOf({"Hi."}), std::nullopt, std::vector<std::string>{"pose/chef_maksim_taunt"}, true, [] {});
    ASSERT_TRUE(window->stillSprite());
    // Held here so that the entity can still be asked about its disposal after the window has
    // gone.
    std::shared_ptr<engine::Entity> pose = window->stillSprite()->entity();
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->parent(), window->entity()->parent()) << "beside the box, not inside it";
    EXPECT_LT(pose->indexInParent(), window->entity()->indexInParent()) << "drawn before the box, so behind it";

    // The figure is a sibling of the window, so it is not disposed as one of its children; the
    // window has to see to it.
    window->entity()->dispose();
    screen.run->frame();
    EXPECT_TRUE(pose->isDisposed()) << "no figure is left standing without its window";
}

TEST_F(DialogueWindowTest, PortraitsFallBackToVedoriOnlyWhenAskedAndGoWhenAShowHasNone) {
    window->show(linesOf({"Maksim speaks."}), TexturePackPath("portraits/portraits", "chef_maksim_portrait"));
    ASSERT_TRUE(window->facePortraitSprite());
    EXPECT_EQ(window->facePortraitSprite()->texture(), portrait("chef_maksim_portrait"));
    EXPECT_FALSE(window->dialogueMask()->isVisible());

    // The sheet has no such face, and by default Vedori's is used in its place.
    window->show(linesOf({"Nobody speaks."}), TexturePackPath("portraits/portraits", "chef_nobody_portrait"));
    EXPECT_EQ(window->facePortraitSprite()->texture(), portrait("chef_vedori_portrait"));

    // Puts Maksim's face back first, so that an unchanged portrait can be told from a fallback to
    // Vedori's.
    window->show(linesOf({"Still Vedori."}), TexturePackPath("portraits/portraits", "chef_maksim_portrait"));
    window->show(linesOf({"No fallback."}), TexturePackPath("portraits/portraits", "chef_nobody_portrait"),
                 std::nullopt, true, nullptr, false);
    EXPECT_EQ(window->facePortraitSprite()->texture(), portrait("chef_maksim_portrait"))
        << "without the fallback nothing changes";

    window->show(linesOf({"The announcer, unseen."}));
    EXPECT_FALSE(window->facePortraitSprite()->isVisible()) << "an earlier face does not stay for a show without";
    EXPECT_TRUE(window->dialogueMask()->isVisible());
    EXPECT_GT(window->textSprite()->wrapWidth(), 0.86 * window->naturalWidth()) << "the text takes the room";
}

TEST_F(DialogueWindowTest, QuotedWordsAreHighlightedAndTheParserSeesEveryLine) {
    window->setTextParsingFunction([](const std::string& line) { return line + "!"; });
    // The quotes mark words to highlight and are taken out of the text. The parser's exclamation
    // mark is added as well, and the two quoted words give two overlays.
    window->show(linesOf({"The theme is \"Hearty Stew\""}));
    EXPECT_EQ(shownText(), "The theme is Hearty Stew!");
    EXPECT_EQ(window->textSprite()->textOverlays().size(), 2U) << "one red overlay per quoted word";
}

TEST_F(DialogueWindowTest, TheBoxFitsNarrowStagesAndGrowsNoMoreThanNineTenths) {
    // About 0.767, which is under the nine-tenths cap, so here the width decides the size.
    EXPECT_NEAR(window->scaleX, 1025.0 / 1337, 1e-9);
    EXPECT_DOUBLE_EQ(window->scaleX, window->scaleY);
}

class WideDialogueWindowTest : public DialogueWindowTest {
protected:
    WideDialogueWindowTest() : DialogueWindowTest({1920, 1080}) {}
};

TEST_F(WideDialogueWindowTest, TheBoxStopsAtNineTenthsAndSitsOnTheLayoutsBottomEdge) {
    EXPECT_DOUBLE_EQ(window->scaleX, DialogueWindow::kMaxScale);
    window->show(linesOf({"Wide."}));
    screen.run->runFor(1);
    // On a 16:9 screen the layout fills the full height, so its bottom edge at 771 is also the
    // screen's.
    EXPECT_NEAR(window->y + window->naturalHeight() * window->scaleY, 771, 1e-6);
}

TEST_F(DialogueWindowTest, TheBoxCoversAsMuchOfThePoseOnAWideScreenAsOnTheLayoutsOwn) {
    // How far up the figure the box's top edge reaches, as a share of the figure's drawn height.
    auto coveredShare = [](WindowOnScreen& on) {
        on.window->show(linesOf({"Hi."}), std::nullopt, std::vector<std::string>{"pose/chef_vedori_neutral"}, false);
        on.screen.run->runFor(1);
        const auto& pose = *on.window->stillSprite();
        // The window's position is that of its anchor, so the scaled anchor is taken off to get
        // the top edge. The feet below are found the same way, from the figure's anchor down to
        // its lower end.
        const double boxTop = on.window->y - on.window->anchorY * on.window->scaleY;
        const double feet = pose.y + (pose.naturalHeight() - pose.anchorY) * pose.scaleY;
        EXPECT_LT(pose.scaleX, 0) << "mirrored on the right at any size";
        return (feet - boxTop) / (pose.naturalHeight() * pose.scaleY);
    };
    const double onTheLayoutsScreen = coveredShare(*this);
    EXPECT_DOUBLE_EQ(window->stillSprite()->scaleY, 1);
    // A second, separate run beside the fixture's own, so both sizes are measured within one test.
    WindowOnScreen wide({1920, 1080});
    EXPECT_GT(wide.window->scaleY, window->scaleY);
    // The share stays equal only if the figure grows by the same factor as the box.
    EXPECT_NEAR(coveredShare(wide), onTheLayoutsScreen, 1e-9);
}

class TallDialogueWindowTest : public DialogueWindowTest {
protected:
    TallDialogueWindowTest() : DialogueWindowTest({1280, 1024}) {}
    /// A 5:4 screen shows the 1025 x 771 layout whole across and more of it below and above.
    static double screenBottom() { return 771 / 2.0 + 1024 / (1280 / 1025.0) / 2; }
};

TEST_F(TallDialogueWindowTest, TheBoxSitsOnTheScreensBottomEdgeAndHidesWhollyBelowIt) {
    const auto topOf = [this] { return window->y - window->anchorY * window->scaleY; };
    // Read before any show. A window parked at 771, the layout's edge, would still show a strip on
    // this screen.
    EXPECT_GE(topOf(), screenBottom() - 1e-6) << "put away, nothing of it shows";
    window->show(linesOf({"Tall."}));
    screen.run->runFor(1);
    EXPECT_NEAR(window->y + (window->naturalHeight() - window->anchorY) * window->scaleY, screenBottom(), 1e-6);
    window->hide(true);
    // No time is stepped after the call, so this way of hiding has to move the box out of view at
    // once.
    EXPECT_GE(topOf(), screenBottom() - 1e-6);
}

} // namespace
} // namespace brazemire
