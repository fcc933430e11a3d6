/*
 * Puts the whole game component on a stepped run's root and follows its start, once to the splash
 * and once with a pack that cannot be read. The first test notes the simulated time at which the
 * packs, the first scene and the splash appear, compares the gaps with the game's own delays and
 * then checks the services left on the root. The second listens to the problem and failure signals
 * and expects a message but no scene. Adding the component to the root sets the start going, so
 * packs are altered and signals connected before that.
 */
#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/Brazemire.h"
#include "brazemire/StartupFixture.h"
#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/debug/ErrorCatcher.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/TimestampManager.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/tools/JsonConditionalParser.h"
#include "engine/AssetLoader.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/display/StageManager.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;
// The tolerance for measured gaps. Moments are noticed only at the end of a frame, so a true gap
// of 1 second can be measured as about 0.983.
constexpr double kFrame = 1.0 / 60;

TEST(Startup, ReachesTheLoadingScreenASecondAfterItsPacksAndTheSplashASecondAfterThat) {
    testing::StartupPacks startup;
    // Declared before the run, and so destroyed after it and after the component that was handed
    // this store.
    auto store = platform::KeyValueStore::openInMemory();
    brazemire::testing::SteppedRun run(startup.packs);
    run.root().addComponent(std::make_shared<Brazemire>(Brazemire::Stores{*store}));

    // Negative means not seen yet, so the loop notes only the first frame on which the pack is
    // loaded. The limit of 5 simulated seconds ends the loop if no scene ever appears.
    double packsLoadedAt = -1;
    while (run.director().scenes().empty() && run.now() < 5) {
        run.frame();
        if (packsLoadedAt < 0 && run.assets().isPackLoaded("loading_scene")) {
            packsLoadedAt = run.now();
            EXPECT_TRUE(run.assets().isPackLoaded("bootstrap"));
        }
    }
    // Without this stop, a pack that was never seen would leave -1 here and make the gap below
    // look a second longer than the whole run, so the check would pass.
    ASSERT_GE(packsLoadedAt, 0);
    const double firstSceneAt = run.now();
    EXPECT_GE(firstSceneAt - packsLoadedAt, Brazemire::kFirstSwitchDelaySeconds - kFrame);
    EXPECT_EQ(testing::stackOf(run.director()), Names{"LoadingScene"});
    EXPECT_FALSE(run.assets().isPackLoaded("splash_scene")) << "the splash's pack is read behind the loading screen";
    EXPECT_TRUE(run.assets().isPackLoaded("common")) << "the splash's large shared pack is read during the wait";

    run.frames(3);
    auto layout = run.director().topScene()->getComponentFromChildren<engine::SceneLayout>();
    ASSERT_TRUE(layout);
    const auto flipbooks = layout->findAllOfClass(animated_sprite::AnimatedSpriteObject::kClassPath);
    ASSERT_EQ(flipbooks.size(), 1U) << "the registry knows the flipbook class the loading screen places";
    EXPECT_EQ(flipbooks[0]->name(), "animated_sprite");
    auto message = layout->find<engine::TextSprite>("message_label");
    ASSERT_TRUE(message);
    EXPECT_NE(std::find(LoadingScene::kCannedTexts.begin(), LoadingScene::kCannedTexts.end(), message->text()),
              LoadingScene::kCannedTexts.end())
        << "without the tips table the loading screen shows one of its own lines: " << message->text();

    double splashAt = -1;
    // Runs the full four seconds instead of stopping at the splash, because the loading scene must
    // also have left the stack by the end. The splash is searched for in the stack since both
    // scenes may be on it during the fade. If it never appears, splashAt stays -1 and the negative
    // gap fails the check.
    while (run.now() < firstSceneAt + 4) {
        run.frame();
        const Names stack = testing::stackOf(run.director());
        if (splashAt < 0 && std::find(stack.begin(), stack.end(), "SplashScene") != stack.end()) {
            splashAt = run.now();
        }
    }
    EXPECT_GE(splashAt - firstSceneAt, gantrel::SceneManager::kSwitchWaitWhenMissingSeconds - kFrame);
    EXPECT_EQ(testing::stackOf(run.director()), Names{"SplashScene"})
        << "the fade has ended and the loading screen gone";

    // The game's services in the order the start-up relies on; the second font fetcher took the first's place.
    engine::Entity& root = run.root();
    const std::vector<engine::ComponentKind> order{
        Brazemire::kKind,
        gantrel::SceneManager::kKind,
        gantrel::AudioPlayer::kKind,
        gantrel::Engine::kKind,
        gantrel::DebugOverlay::kKind,
        gantrel::FontFetcher::kKind,
        BGMPlayer::kKind,
        JsonConditionalParser::kKind,
        TimestampManager::kKind,
        SaveManager::kKind,
        GameOptions::kKind,
        ErrorCatcher::kKind,
        gantrel::StageManager::kKind,
    };
    // Keeps only the kinds listed above, in the order they stand on the root, so other components
    // do not disturb the comparison. A missing, repeated or misplaced service still makes the
    // lists differ; two font fetchers, for example, would put that kind in twice.
    std::vector<engine::ComponentKind> found;
    for (const auto& component : root.components()) {
        if (std::find(order.begin(), order.end(), component->kind()) != order.end()) {
            found.push_back(component->kind());
        }
    }
    EXPECT_EQ(found, order);
    auto saves = root.getComponent<SaveManager>();
    ASSERT_TRUE(saves);
    EXPECT_TRUE(saves->getSaveQueueManager()) << "the save manager's start put its upload queue on the root";
    // Asks for the type and not the value, since the fixture's setting is false and a plain truth
    // check could not tell it from a missing key.
    EXPECT_TRUE(DebugConfig::getConfigFor("enableDebugOverlay", &root).isBoolean())
        << "the debug configuration was read from the start-up pack";
    // Follows from that false setting: the overlay component is on the root but has not been set
    // up.
    EXPECT_FALSE(root.getComponent<gantrel::DebugOverlay>()->getHasBeenSetup());
}

TEST(Startup, AStartupPackThatCannotBeReadIsReportedByNameAsAFailureToStart) {
    testing::StartupPacks startup;
    auto store = platform::KeyValueStore::openInMemory();
    // Lists a file without giving it contents, in a pack the start needs, before the run is built
    // on these packs.
    startup.packs.listFile("loading_scene", "ui/loading_animations/loading_screen_world_3.png");
    brazemire::testing::SteppedRun run(startup.packs);
    auto game = std::make_shared<Brazemire>(Brazemire::Stores{*store});
    std::vector<std::string> problems;
    std::vector<std::string> failures;
    // Both signals are connected before the game joins the root, so no report made during the
    // start is missed.
    run.runtime().services().signalProblem.connect(*game,
                                                   [&](const std::string& message) { problems.push_back(message); });
    run.runtime().services().signalFailedToStart.connect(
        *game, [&](const std::string& message) { failures.push_back(message); });
    run.root().addComponent(game);
    run.runFor(3);
    EXPECT_TRUE(run.director().scenes().empty());
    // Has to stop the test here, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    // Several problems may be reported on the way, but there must be exactly one failure, and it
    // must repeat the last problem word for word.
    EXPECT_EQ(failures, std::vector<std::string>{problems.back()}) << "the player is told once, what went wrong";
    EXPECT_NE(problems.back().find("ui/loading_animations/loading_screen_world_3.png"), std::string::npos)
        << problems.back();
    EXPECT_NE(problems.back().find("loading_scene"), std::string::npos) << problems.back();
}

} // namespace
} // namespace brazemire
