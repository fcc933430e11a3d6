/*
 * Checks when a reported problem brings up the crash screen and what the screen says. Reports go
 * through the runtime's services and not straight to the catcher, so the tests cover the catcher's
 * subscription as well as its text. The outcome is read from the overlay on the same root entity.
 * Nothing is shown until setup() has been called on the catcher.
 */
#include "brazemire/debug/ErrorCatcher.h"

#include "brazemire/ProductInfo.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

// The order of the members matters: packs() fills the folder while run is being constructed, so
// folder must be declared before run. It is also destroyed after it, which keeps the pack files in
// place for as long as the run lives.
struct CrashWorld {
    CrashWorld() : run(packs()) {
        run.preload({"loading_scene"});
        run.root().addComponent(overlay);
        run.root().addComponent(catcher);
    }
    brazemire::testing::TestPacks& packs() {
        folder.copyFile("loading_scene", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        return folder;
    }
    void report(const std::string& text) { run.runtime().services().reportProblem(text); }

    brazemire::testing::TestPacks folder;
    brazemire::testing::SteppedRun run;
    std::shared_ptr<gantrel::DebugOverlay> overlay = std::make_shared<gantrel::DebugOverlay>();
    std::shared_ptr<ErrorCatcher> catcher = std::make_shared<ErrorCatcher>();
};

TEST(ErrorCatcher, StaysSilentUntilSetUpAndForTheExcludedErrors) {
    CrashWorld world;
    world.report("Something broke");
    EXPECT_FALSE(world.overlay->getHasBeenSetup());
    world.catcher->setup();
    // This exact text is left out, while the next test shows that the same number followed by more
    // words is not. Matching on the beginning alone would break that one.
    world.report("Error #1009");
    EXPECT_FALSE(world.overlay->getHasBeenSetup());
}

TEST(ErrorCatcher, ShowsTheCrashScreenOnceAndKeepsItFrozen) {
    CrashWorld world;
    world.catcher->setup();
    world.report("Error #1009: the pantry is empty");
    ASSERT_TRUE(world.overlay->getHasBeenSetup());
    EXPECT_TRUE(world.overlay->getIsShown());
    const std::string rule(52, '=');
    // Log lines start with ">> ", but the error's own text begins on a fresh line without it.
    const std::string top = ">> " + rule + "\n>> Ohnoes! You ran into an error!!!\n>> " + rule +
                            "\n>> It would really help us if you can send us a screenshot of this screen\n>> to " +
                            std::string(ProductInfo::kSupportEmail) +
                            " so our devs can take a look at it. Thanks!\n>> " + rule +
                            "\n>> Build Version: " + std::string(ProductInfo::kBuildVersionLabel) +
                            "\n>> \nError #1009: the pantry is empty\n>> ";
    const std::string screen = world.overlay->text();
    // Only the beginning is compared, as long as the expected text; the end is checked separately
    // below.
    EXPECT_EQ(screen.substr(0, top.size()), top);
    EXPECT_EQ(screen.back(), ' ') << "the space the cleared log left stays at the bottom";

    world.overlay->hide();
    world.report("A second problem");
    EXPECT_TRUE(world.overlay->getIsShown()) << "a later error brings the screen back";
    // The screen returns with the first error's text unchanged, so the second problem is not added
    // to it.
    EXPECT_EQ(world.overlay->text(), screen);
}

} // namespace
} // namespace brazemire
