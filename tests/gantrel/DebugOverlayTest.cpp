/*
 * Drives the debug overlay in a headless run, through its own methods and through injected keys
 * and taps, and compares its log text as a whole. The overlay needs its font preloaded and setup()
 * called before it keeps lines or can be shown, and several tests turn on what happens before or
 * after that call. The last test adds a StageManager and uses the overlay's log to see quality
 * changes that come and go within one call.
 */
#include "gantrel/debug/DebugOverlay.h"

#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "gantrel/display/StageManager.h"
#include "support/SteppedRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

// Written by setup() itself; as newer lines go on top, it stays at the bottom of the expected
// texts.
constexpr const char* kSetUpLine = ">> Debug Overlay Set Up Done...";

class DebugOverlayTest : public ::testing::Test {
protected:
    // Preloads the font and attaches the overlay but leaves setup() to the tests, since some of
    // them act before it.
    DebugOverlayTest() {
        packs.copyFile("fonts", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        run = std::make_unique<SteppedRun>(packs);
        run->preload({"fonts"});
        overlay = std::make_shared<DebugOverlay>();
        run->root().addComponent(overlay);
    }

    void inject(platform::InputEvent event) {
        run->device().inject(std::move(event));
        // The frame lets the run take in the event, so a test can check its effect as soon as this
        // returns.
        run->frame();
    }
    void releaseKey(const std::string& name) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::KeyUp;
        event.keyName = name;
        inject(event);
    }
    void tap(double x, double y) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::PointerDown;
        event.x = x;
        event.y = y;
        inject(event);
        // inject() takes its event by value, so this one still holds its position and only the
        // type changes for the release.
        event.type = platform::InputEvent::Type::PointerUp;
        inject(event);
    }

    // Declared before the run that is built from it, so it is destroyed after the run.
    TestPacks packs;
    std::unique_ptr<SteppedRun> run;
    std::shared_ptr<DebugOverlay> overlay;
};

TEST_F(DebugOverlayTest, KeepsNothingBeforeSetUpAndPutsTheNewestLineOnTop) {
    overlay->log("lost");
    // Before setup() neither call has a lasting effect: the panel stays hidden, and "lost" is
    // missing from the text later.
    overlay->show();
    EXPECT_FALSE(overlay->getIsShown());
    overlay->setup("fonts/roboto");
    EXPECT_EQ(overlay->text(), kSetUpLine);
    EXPECT_FALSE(overlay->getIsShown()) << "set up, the panel still waits to be shown";
    overlay->log("a");
    overlay->log("b\nsecond line");
    // The ">> " marks an entry, not a line, so the second line of "b" has none.
    EXPECT_EQ(overlay->text(), std::string(">> b\nsecond line\n>> a\n") + kSetUpLine);
    // A second setup() changes nothing, not even adding another set-up line.
    overlay->setup("fonts/other");
    EXPECT_EQ(overlay->text(), std::string(">> b\nsecond line\n>> a\n") + kSetUpLine);
    overlay->clearLog();
    // A cleared log is a single space rather than an empty string.
    EXPECT_EQ(overlay->text(), " ");
}

TEST_F(DebugOverlayTest, AFreezeAskedBeforeSetUpHoldsAfterIt) {
    overlay->setLoggingStatus(false);
    overlay->setup("fonts/roboto");
    overlay->log("ignored");
    // The freeze covers clearing as well as logging, while the set-up line is still written.
    overlay->clearLog();
    EXPECT_EQ(overlay->text(), kSetUpLine);
}

TEST_F(DebugOverlayTest, TheSemicolonTogglesItAndTapsAreReportedOnlyWhileShown) {
    overlay->setup("fonts/roboto");
    auto document = engine::LayoutDocument::parse(brazemire::testing::kPlainLayout, "plain layout");
    ASSERT_TRUE(document.ok());
    run->runtime().layouts().build(document.value(), "Plain", run->root());

    // The overlay is hidden, so this tap leaves no entry; the same tap after the semicolon does.
    tap(100, 50);
    EXPECT_EQ(overlay->text(), kSetUpLine);
    releaseKey("a");
    EXPECT_FALSE(overlay->getIsShown());
    releaseKey(";");
    EXPECT_TRUE(overlay->getIsShown());
    tap(100, 50);
    EXPECT_EQ(overlay->text(), std::string(">> Clicked: Viewport(100, 50) Scene(100, 50)\n") + kSetUpLine);
    releaseKey(";");
    EXPECT_FALSE(overlay->getIsShown());
}

TEST(DebugOverlayOnALargeScreen, WrapsItsScaledUpLogAtTheScreensRightEdge) {
    TestPacks packs;
    packs.copyFile("fonts", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
    SteppedRun run(packs, {1920, 1080});
    run.preload({"fonts"});
    auto document = engine::LayoutDocument::parse(brazemire::testing::kPlainLayout, "plain layout");
    ASSERT_TRUE(document.ok());
    auto layout = run.runtime().layouts().build(document.value(), "Plain", run.root());
    ASSERT_TRUE(layout);
    // Makes sure the layout really is enlarged, as otherwise the scale comparison below would
    // prove little.
    ASSERT_GT(layout->scaleY.get(), 1.2);
    auto overlay = std::make_shared<DebugOverlay>();
    run.root().addComponent(overlay);
    overlay->setup("fonts/roboto");
    std::string words;
    // Sixty words of eleven characters make 660, enough to need wrapping even on a screen 1920
    // wide.
    for (int i = 0; i < 60; ++i) {
        words += "ingredient ";
    }
    overlay->log(words);
    overlay->show();

    const auto& shown = run.root().children();
    const auto panel =
        std::find_if(shown.begin(), shown.end(), [](const auto& child) { return child->name() == "debug overlay"; });
    ASSERT_NE(panel, shown.end());
    auto text = (*panel)->getComponentFromChildren<engine::TextSprite>();
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(text->scaleY.get(), layout->scaleY.get());
    // The natural width is in the text's own units, so it is multiplied by the scale to compare
    // with the screen. It must come out above 1728 and at most 1920.
    const double shownWidth = text->naturalWidth() * text->scaleX.get();
    EXPECT_LE(shownWidth, 1920);
    EXPECT_GT(shownWidth, 1920 * 0.9) << "the log still uses the screen's whole width";
}

TEST_F(DebugOverlayTest, StageManagerKeepsTheHighQualityAcrossForegroundChangesAndResizes) {
    auto manager = std::make_shared<StageManager>();
    run->root().addComponent(manager);
    // Steps a frame before the overlay is set up, so that the log compared below starts with the
    // set-up line and holds only the changes made here.
    run->frame();
    overlay->setup("fonts/roboto");
    engine::Stage& stage = run->runtime().stage();

    stage.setActive(false);
    EXPECT_EQ(manager->quality(), StageQuality::MEDIUM);
    stage.setActive(true);
    EXPECT_EQ(manager->quality(), StageQuality::HIGH);
    // The quality dips to MEDIUM and returns to HIGH within this call, so quality() reads HIGH
    // afterwards and only the log shows the dip.
    stage.setOutputSize({1280, 720});
    EXPECT_EQ(manager->quality(), StageQuality::HIGH);
    // Newest first: read from the bottom up, the entries follow the order of the calls above.
    EXPECT_EQ(overlay->text(), std::string(">> After RESIZED. Switched to HIGH\n"
                                           ">> Mid RESIZED. Switched to MEDIUM\n"
                                           ">> ACTIVATED. Switched to HIGH\n"
                                           ">> DEACTIVATED. Switched to MEDIUM\n") +
                                   kSetUpLine);
}

} // namespace
} // namespace brazemire::gantrel
