/*
 * Runs the frame loop on a headless platform and checks its effects from outside: the order of
 * update and commit, the handling of injected events, repeatable randomness, drawing on demand and
 * waiting for the frame's time. Events are injected into the platform first and take effect when a
 * frame is run. RuntimeHarness supplies a runtime on a stepped clock; the pacing test instead
 * wraps the platform in PacedPlatform, whose clock counts the sleeps, and builds its own Runtime.
 */
#include "AssetFolder.h"
#include "RuntimeHarness.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/SoundMixer.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "platform/Background.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

using testing::AssetFolder;
using testing::RuntimeHarness;

/// A root component that writes its updates into a journal.
class Journal final : public Component {
public:
    explicit Journal(std::vector<std::string>& lines) : _lines(lines) {}
    ComponentKind kind() const override { return 9500; }

protected:
    void onUpdate(double) override { _lines.push_back("update"); }

private:
    std::vector<std::string>& _lines;
};

class RuntimeTest : public ::testing::Test {
protected:
    AssetFolder folder;
};

TEST_F(RuntimeTest, EachFrameUpdatesThenCommits) {
    RuntimeHarness harness(folder);
    std::vector<std::string> lines;
    harness.runtime->root()->addComponent(std::make_shared<Journal>(lines));
    // The hook writes into the same list as the component, so the list shows how the two
    // interleave within a frame.
    harness.runtime->setCommitHook([&] { lines.push_back("commit"); });
    harness.frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"update", "commit", "update", "commit"}));
    // The stepped clock moves on by one frame's length for each frame, however long the computer
    // took.
    EXPECT_DOUBLE_EQ(harness.platform->steppedClock().monotonicSeconds(), 2 * Runtime::kFrameSeconds);
    EXPECT_EQ(harness.runtime->services().frameSeconds(), Runtime::kFrameSeconds);
}

TEST_F(RuntimeTest, TheSameSeedGivesTheSameRun) {
    // Each call builds a new harness, and so a new runtime with the harness's fixed seed. The
    // shake draws from that runtime's own random source, and recording x after each frame makes a
    // difference in any single frame show up.
    const auto play = [&] {
        RuntimeHarness harness(folder);
        auto entity = Entity::create();
        auto sprite = std::make_shared<Sprite>();
        auto runner = std::make_shared<ScriptRunner>();
        entity->addComponent(sprite);
        entity->addComponent(runner);
        harness.runtime->root()->addChild(entity);
        runner->run(script::shake(10, 10, 1, harness.runtime->services().random()));
        std::vector<double> path;
        for (int i = 0; i < 30; ++i) {
            harness.frames(1);
            path.push_back(sprite->x);
        }
        return path;
    };
    EXPECT_EQ(play(), play());
}

TEST_F(RuntimeTest, LeavingTheForegroundPausesSoundAndTellsTheStage) {
    RuntimeHarness harness(folder);
    int deactivations = 0;
    Stage& stage = harness.runtime->stage();
    // The stage serves as the owner of its own connection, which spares the test a separate object
    // to tie the listener to.
    stage.signalDeactivated.connect(stage, [&] { ++deactivations; });
    // Injecting only queues the event; the following frame is what pauses the mixer and
    // deactivates the stage.
    harness.platform->inject({platform::InputEvent::Type::Hidden});
    harness.frames(1);
    EXPECT_TRUE(harness.runtime->mixer().isPaused());
    EXPECT_FALSE(stage.isActive());
    EXPECT_EQ(deactivations, 1);
    harness.platform->inject({platform::InputEvent::Type::Shown});
    harness.frames(1);
    EXPECT_FALSE(harness.runtime->mixer().isPaused());
    EXPECT_TRUE(stage.isActive());
}

TEST_F(RuntimeTest, InjectedInputReachesTheDispatcherAndQuitEndsTheRun) {
    RuntimeHarness harness(folder);
    int presses = 0;
    InputDispatcher& input = harness.runtime->input();
    input.onPointerDown(input, [&](const PointerEvent& event) {
        ++presses;
        EXPECT_EQ(event.viewX, 30);
    });
    platform::InputEvent press;
    press.type = platform::InputEvent::Type::PointerDown;
    press.x = 30;
    press.y = 40;
    harness.platform->inject(press);
    // Both events are waiting before run() begins. The press has to be delivered although the quit
    // comes right behind it, and the quit is what makes run() return.
    harness.platform->inject({platform::InputEvent::Type::Quit});
    harness.runtime->run();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(harness.runtime->quitRequested());
}

TEST_F(RuntimeTest, AltEnterTogglesFullScreenAndReachesNoListener) {
    RuntimeHarness harness(folder);
    int keys = 0;
    InputDispatcher& input = harness.runtime->input();
    input.onKeyDown(input, [&](const platform::InputEvent&) { ++keys; });
    platform::InputEvent altEnter;
    altEnter.type = platform::InputEvent::Type::KeyDown;
    altEnter.key = platform::Key::Enter;
    altEnter.alt = true;
    // The starting state is read and not assumed, so the check is only that Alt+Enter flips it.
    const bool before = harness.platform->window().isFullscreen();
    harness.platform->inject(altEnter);
    harness.frames(1);
    EXPECT_NE(harness.platform->window().isFullscreen(), before);
    // The same key without Alt goes through to the listener. The final count of 1 therefore proves
    // both halves: the first press was swallowed and the second was not.
    altEnter.alt = false;
    harness.platform->inject(altEnter);
    harness.frames(1);
    EXPECT_EQ(keys, 1) << "a plain Enter is the game's";
}

TEST_F(RuntimeTest, AHeadlessRunDrawsOnlyForAShot) {
    // A canvas other than the harness's default shows that the shot takes its size from the canvas
    // asked for.
    RuntimeHarness harness(folder, {320, 200});
    harness.frames(3);
    EXPECT_EQ(harness.runtime->drawCallsLastFrame(), 0);
    auto shot = harness.runtime->takeShot();
    ASSERT_TRUE(shot.ok()) << shot.error();
    EXPECT_EQ(shot->size, (platform::PixelSize{320, 200}));
}

/// The headless platform on the computer's own clock, counting the frames that waited for their time.
class PacedPlatform final : public platform::Platform {
public:
    // Takes over the headless platform; the window, renderer and the rest that the overrides hand
    // out belong to it and live as long as this object.
    explicit PacedPlatform(std::unique_ptr<platform::HeadlessPlatform> inner) : _inner(std::move(inner)) {}

    platform::Window& window() override { return _inner->window(); }
    platform::Renderer& renderer() override { return _inner->renderer(); }
    platform::Audio& audio() override { return _inner->audio(); }
    // Replaces the inner platform's clock, so that the runtime's sleeps pass through the counter.
    platform::Clock& clock() override { return _clock; }
    platform::Background& background() override { return _inner->background(); }
    platform::HttpClient& http() override { return _inner->http(); }
    platform::LinkOpener& links() override { return _inner->links(); }
    const platform::Reachability& reachability() const override { return _inner->reachability(); }
    bool drawsEveryFrame() const override { return false; }

    int waits() const { return _clock.waits; }

private:
    struct CountingClock final : public platform::Clock {
        double monotonicSeconds() const override { return system.monotonicSeconds(); }
        std::int64_t wallMilliseconds() const override { return system.wallMilliseconds(); }
        // Counts and then really sleeps, so the count is the number of frames that were paced.
        void sleepUntil(double monotonicSeconds) override {
            ++waits;
            system.sleepUntil(monotonicSeconds);
        }
        platform::SystemClock system;
        int waits = 0;
    };

    std::unique_ptr<platform::HeadlessPlatform> _inner;
    CountingClock _clock;
};

/// Has a worker do a job during its update and waits for it there, so that the job has finished, not yet
/// handed over, by the frame's end.
class WorkDuringTheFrame final : public Component {
public:
    explicit WorkDuringTheFrame(platform::Background& workers) : _workers(workers) {}
    ComponentKind kind() const override { return 9501; }
    // Off at first, so that one frame can be run with no finished work to hand over.
    bool working = false;

protected:
    void onUpdate(double) override {
        if (working) {
            _workers.post([] {}, [] {});
            // Blocks inside the update until the empty job is done. Without this wait the job
            // might finish only after the frame had decided whether to sleep, and the test would
            // depend on timing.
            _workers.waitForFinished(10);
        }
    }

private:
    platform::Background& _workers;
};

TEST_F(RuntimeTest, BeforeAnySceneIsShownAFrameEndsAsSoonAsItsWorkersHaveSomethingAndAShownSceneKeepsThePace) {
    auto headless = platform::createHeadlessPlatform({});
    ASSERT_TRUE(headless.ok()) << headless.error();
    PacedPlatform device(std::move(headless.value()));
    // No stepped clock is set here, unlike in the harness, so the frames are paced by the device's
    // own clock.
    Runtime::Options options;
    options.assetsFolder = folder.path();
    options.catalogue = folder.catalogue();
    auto made = Runtime::create(device, std::move(options));
    ASSERT_TRUE(made.ok()) << made.error();
    // The first star opens the result and the second the pointer in it; made remains the owner.
    Runtime& run = **made;
    auto worker = std::make_shared<WorkDuringTheFrame>(device.background());
    run.root()->addComponent(worker);

    run.runFrame();
    EXPECT_EQ(device.waits(), 1) << "with nothing to hand over, a frame keeps to its time";
    // Stays on for the rest of the test. The second frame thus ends without a sleep, leaving the
    // count at 1.
    worker->working = true;
    run.runFrame();
    EXPECT_EQ(device.waits(), 1) << "nothing is shown, so the next frame hands the work over at once";

    auto scene = Entity::create("shown");
    scene->addComponent(std::make_shared<Scene>(true));
    // The worker still finishes a job in each update, so the count going from 1 to 2 can only be
    // due to the scene now shown.
    run.director().push(scene);
    run.runFrame();
    EXPECT_EQ(device.waits(), 2) << "a shown scene's frames keep to their time";
}

TEST_F(RuntimeTest, AMissingCatalogueFailsTheRun) {
    auto platform = platform::createHeadlessPlatform({});
    ASSERT_TRUE(platform.ok());
    Runtime::Options options;
    // Creation reports the missing folder through its result, and the message has to name the file
    // that was looked for.
    options.assetsFolder = folder.path() / "nowhere";
    auto run = Runtime::create(*platform.value(), std::move(options));
    ASSERT_FALSE(run.ok());
    EXPECT_NE(run.error().find("manifest.json"), std::string::npos);
}

} // namespace
} // namespace brazemire::engine
