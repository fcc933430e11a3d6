/*
 * Pushes the versus splash over a running screen and follows it on a simulated clock, from the
 * arrival of its pack through the emblem's appearance to its single callback and its removal.
 * Times are measured from the frame in which the splash gets its entity, since loading comes
 * first.
 */
#include "brazemire/scenes/versus_intro_scene/VersusIntroScene.h"

#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire {
namespace {

using testing::ScreenRun;

constexpr double kFrame = 1.0 / 60;

constexpr const char* kSplashLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [
  {"name": "versus_layer", "objects": [
    {"name": "versus_icon", "type": "image", "picture": "versus_icon", "anchor": "center", "x": 512, "y": 385}]}]})";

// The scene's layout travels in the same pack as its picture. Naming that pack as required makes
// the push load it before the splash appears.
void addSplash(testing::TestPacks& packs) {
    packs.addPicture("versus", "versus_icon.png", 110, 100);
    packs.addFile("versus", "VersusIntroScene.scene", kSplashLayout);
    packs.catalogue().setRequiredPacks("VersusIntroScene", {"versus"});
}

TEST(VersusIntroSceneTest, TheEmblemPopsUpAtOneSecondAndTheSplashCallsBackOnceAtThreeAndAQuarter) {
    ScreenRun screen({1025, 771}, addSplash);
    screen.showScreen();
    int calls = 0;
    double calledAt = -1;
    auto splash = std::make_shared<VersusIntroScene>(std::weak_ptr<BattleManager>(), [&] {
        ++calls;
        calledAt = screen.run->now();
    });
    ASSERT_TRUE(screen.manager->pushScene(splash));
    // The push loads the splash's pack first; its own clock starts when it arrives.
    double arrivedAt = -1;
    // Waits at most 600 frames, or 10 seconds, so a pack that fails to load ends in the assertion
    // below and not in an endless loop.
    for (int i = 0; i < 600 && arrivedAt < 0; ++i) {
        screen.run->frame();
        if (splash->entity()) {
            arrivedAt = screen.run->now();
        }
    }
    ASSERT_GE(arrivedAt, 0);
    auto layout = splash->entity()->getComponentFromParents<engine::SceneLayout>();
    // A raw pointer into the splash's layout, so it must not be read once the splash has been
    // disposed of.
    engine::Sprite* icon = layout->findEntity("versus_icon")->sprite();
    screen.run->runFor(0.9);
    EXPECT_DOUBLE_EQ(icon->scaleX.get(), 0);
    screen.run->runFor(0.4);
    EXPECT_NEAR(icon->scaleX.get(), 1, 0.05);
    EXPECT_EQ(calls, 0);
    // Brings the time since arrival to about 3.4 seconds, just past the callback.
    screen.run->runFor(2.1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt - arrivedAt, VersusIntroScene::kDoneAtSeconds, 3 * kFrame);
    screen.run->runFor(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(splash->isDisposed());
    // The splash removes itself alone; the screen under it must remain.
    EXPECT_FALSE(screen.screen->isDisposed());
}

} // namespace
} // namespace brazemire
