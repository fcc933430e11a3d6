/*
 * Runs a scene manager on packs made up for the tests and checks how screens replace, cover and
 * leave one another. The fixture gives each ordinary scene a pack of its own and the Broken scene
 * a pack that cannot load, while the probe controllers write their starts into one journal. A test
 * usually reaches screen A first, then asks for a switch, push or close, and compares the stack
 * before and after time passes. Switched and pushed scenes arrive in later frames, so a check made
 * right after the call sees only loading screens and overlays.
 */
#include "gantrel/scenes/SceneManager.h"

#include "engine/AssetLoader.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "gantrel/SceneProbes.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/scenes/EzScene.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;
using testing::Journal;
using testing::Probe;
using testing::ProbeLoading;
using Names = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;
/// How late a scene may arrive after its wait: a frame for the load to settle, a frame to start it.
constexpr double kArrivalSlack = 4 * kFrame;

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        packs.addScene("Loading", "boot");
        packs.addScene("Overlay", "boot");
        for (const char* name : {"A", "B", "C", "D"}) {
            // The pack is the scene's name in lower case, so a test can preload the pack of one
            // scene and leave another's missing.
            packs.addScene(name, std::string(1, static_cast<char>(std::tolower(name[0]))));
        }
        packs.addScene("Broken", "broken");
        // The pack lists this file without having it, which makes its load fail. The failure tests
        // look for this path in the messages.
        packs.listFile("broken", "recipes/missing.json");
        // The packs are filled before the run is built on them; a test that adds a file later has
        // to build a new run.
        run = std::make_unique<SteppedRun>(packs);
        Engine::addTo(run->root(), "Brazemire");
        manager = run->root().getComponent<SceneManager>();
        // The time is read through the fixture's run member, so the journal follows a test that
        // puts another run in its place.
        journal.clock = [this] { return run->now(); };
        // A new screen is made for each request, and the latest is kept in loading so that a test
        // can read the failures it was given.
        manager->setDefaultLoadingScreen([this] {
            auto screen = std::make_shared<ProbeLoading>(journal);
            loading = screen;
            return screen;
        });
        manager->setDefaultLoadingOverlay([this] { return std::make_shared<Probe>("Overlay", journal); });
        // The loading screen and the overlay are in the boot pack. With that pack loaded they can
        // go up inside the call that asks for them.
        run->preload({"boot"});
        run->root().getComponent<engine::RuntimeServices>()->signalProblem.connect(
            *manager, [this](const std::string& problem) { problems.push_back(problem); });
    }

    std::shared_ptr<Probe> probe(const std::string& name) { return std::make_shared<Probe>(name, journal); }

    /// The layout names of the stack, bottom first.
    Names stack() {
        Names names;
        for (const auto& scene : run->director().scenes()) {
            auto shown = scene->getComponent<EzScene>();
            // An entry without an EzScene is listed as a question mark, so it fails a comparison
            // instead of going unnoticed.
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }

    /// Starts the test on screen A, with its loading screen gone.
    std::shared_ptr<Probe> startOnA() {
        auto a = probe("A");
        manager->switchScene(a);
        // Unless a test preloaded it, pack a is missing and the switch takes the longer wait; two
        // seconds are enough to outlast it.
        run->runFor(2);
        EXPECT_EQ(stack(), Names{"A"});
        return a;
    }

    // Declared ahead of the run and so destroyed after it.
    TestPacks packs;
    std::unique_ptr<SteppedRun> run;
    std::shared_ptr<SceneManager> manager;
    std::shared_ptr<ProbeLoading> loading;
    Journal journal;
    /// What the game reported as going wrong, for whoever watches (the crash screen, the driver).
    Names problems;
};

TEST_F(SceneManagerTest, SwitchShowsItsLoadingScreenAQuarterSecondOrASecondWhenPacksAreMissing) {
    run->preload({"a"});
    double asked = run->now();
    manager->switchScene(probe("A"));
    EXPECT_EQ(stack(), Names{"Loading"}) << "the loading screen goes up at once";
    run->runFor(2);
    ASSERT_EQ(journal.count("A"), 1);
    EXPECT_GE(journal.startedAt["A"] - asked, SceneManager::kSwitchWaitWhenLoadedSeconds - 1e-9);
    EXPECT_LE(journal.startedAt["A"] - asked, SceneManager::kSwitchWaitWhenLoadedSeconds + kArrivalSlack);

    asked = run->now();
    // Pack b was not preloaded, so this switch takes the longer wait. The start is measured from
    // the request: no earlier than the wait, bar rounding, and no later than the wait plus the
    // slack.
    manager->switchScene(probe("B"));
    run->runFor(3);
    ASSERT_EQ(journal.count("B"), 1);
    EXPECT_GE(journal.startedAt["B"] - asked, SceneManager::kSwitchWaitWhenMissingSeconds - 1e-9);
    EXPECT_LE(journal.startedAt["B"] - asked, SceneManager::kSwitchWaitWhenMissingSeconds + kArrivalSlack);
    EXPECT_EQ(stack(), Names{"B"});
}

TEST_F(SceneManagerTest, PushWithItsPacksLoadedArrivesNextFrameWithoutOverlayAndRefusesASecondPush) {
    startOnA();
    // Pack c is loaded too, so the refusal of C below comes from B's pending push and not from a
    // missing pack.
    run->preload({"b", "c"});
    auto b = probe("B");
    EXPECT_TRUE(manager->pushScene(b));
    EXPECT_FALSE(manager->pushScene(probe("C"))) << "a double tap must not open two screens";
    EXPECT_EQ(stack(), Names{"A"}) << "nothing arrives inside the call";
    run->frames(3);
    EXPECT_EQ(stack(), (Names{"A", "B"}));
    EXPECT_TRUE(manager->isTopScene(*b));
    run->runFor(1);
    EXPECT_EQ(journal.count("Overlay"), 0);
    EXPECT_EQ(journal.count("C"), 0);
}

TEST_F(SceneManagerTest, PushWithAPackMissingWaitsBehindItsOverlay) {
    auto a = startOnA();
    auto b = probe("B");
    manager->pushScene(b);
    EXPECT_EQ(stack(), (Names{"A", "Overlay"}));
    EXPECT_TRUE(manager->isBusy());
    run->frames(3);
    EXPECT_FALSE(manager->isTopScene(*a)) << "the overlay covers the screen below";
    run->runFor(2);
    EXPECT_EQ(stack(), (Names{"A", "B"}));
    EXPECT_TRUE(manager->isTopScene(*b));
    EXPECT_FALSE(manager->isBusy());
}

TEST_F(SceneManagerTest, WaitingPushPushesOnceTheManagerIsFree) {
    startOnA();
    manager->pushScene(probe("B"));
    manager->pushSceneWhenFree(probe("C"));
    manager->pushSceneWhenFree(probe("D"));
    run->runFor(4);
    EXPECT_EQ(stack(), (Names{"A", "B", "C", "D"}));
    // No pack was preloaded, so each of the three pushes shows an overlay of its own, one after
    // another. Loading and A come from startOnA().
    EXPECT_EQ(journal.started, (Names{"Loading", "A", "Overlay", "B", "Overlay", "C", "Overlay", "D"}));
}

TEST_F(SceneManagerTest, ClosingAScreenThatHasNotArrivedCancelsIt) {
    startOnA();
    auto b = probe("B");
    manager->pushScene(b);
    // B is not on the stack yet, but closing it still succeeds: the pending push is dropped and
    // the manager is free for C at once.
    EXPECT_TRUE(manager->closeScene(*b));
    EXPECT_EQ(stack(), Names{"A"}) << "its overlay goes with it";
    EXPECT_FALSE(manager->isBusy());

    auto c = probe("C");
    auto d = probe("D");
    manager->pushScene(c);
    manager->pushSceneWhenFree(d);
    // D is only waiting behind C. Closing it takes it out of the queue and leaves C's push
    // running.
    EXPECT_TRUE(manager->closeScene(*d));
    run->runFor(3);
    EXPECT_EQ(stack(), (Names{"A", "C"}));
    EXPECT_EQ(journal.count("B"), 0);
    EXPECT_EQ(journal.count("D"), 0);
}

TEST_F(SceneManagerTest, ClosingByIdentityClosesOnlyThatScreen) {
    auto a = startOnA();
    auto b = probe("B");
    manager->pushScene(b);
    run->runFor(2);
    EXPECT_FALSE(manager->closeScene(*a)) << "a covered screen stays, and so do the ones above it";
    EXPECT_EQ(stack(), (Names{"A", "B"}));
    EXPECT_TRUE(manager->closeScene(*b));
    EXPECT_EQ(stack(), Names{"A"});
    EXPECT_TRUE(b->isDisposed()) << "without a transition the screen goes before the call returns";
    EXPECT_FALSE(manager->closeScene(*b));
}

TEST_F(SceneManagerTest, SwitchDropsAPushThatHasNotArrived) {
    startOnA();
    manager->pushScene(probe("B"));
    manager->pushSceneWhenFree(probe("D"));
    // The switch drops both kinds of request, B's push under way and D waiting for its turn. That
    // the last push is accepted shows the manager is not left busy with them.
    manager->switchScene(probe("C"));
    run->runFor(3);
    EXPECT_EQ(stack(), Names{"C"});
    EXPECT_EQ(journal.count("B"), 0);
    EXPECT_EQ(journal.count("D"), 0);
    EXPECT_TRUE(manager->pushScene(probe("B")));
}

TEST_F(SceneManagerTest, SwitchThatReplacesAnUnfinishedOneReleasesWhatOnlyThatOneReadIn) {
    startOnA();
    run->preload({"c"});
    // The first switch has read its packs and waits in its step before its scene is built.
    manager->switchScene(probe("B"), nullptr, nullptr, {"b", "c", "d"}, std::nullopt,
                         [](const std::function<void()>&) {});
    run->runFor(2);
    ASSERT_TRUE(run->assets().isPackLoaded("b"));
    ASSERT_TRUE(run->assets().isPackLoaded("d"));

    // What happens to a pack depends on who read it in and who still wants it, so b, c and d, all
    // named by the first switch, do not share one fate.
    manager->switchScene(probe("D"), nullptr, nullptr, {"d"});
    run->runFor(2);
    EXPECT_EQ(stack(), Names{"D"});
    EXPECT_EQ(journal.count("B"), 0);
    EXPECT_FALSE(run->assets().isPackLoaded("b")) << "only the abandoned switch wanted it";
    EXPECT_TRUE(run->assets().isPackLoaded("d")) << "the new switch wants it";
    EXPECT_TRUE(run->assets().isPackLoaded("c")) << "it was loaded before either switch";

    // Replaced while its packs are still on their way: they go once they arrive.
    manager->switchScene(probe("B"), nullptr, nullptr, {"b"});
    run->runFor(SceneManager::kSwitchWaitWhenMissingSeconds);
    manager->switchScene(probe("A"));
    run->runFor(3);
    EXPECT_EQ(stack(), Names{"A"});
    EXPECT_FALSE(run->assets().isPackLoaded("b"));
}

TEST_F(SceneManagerTest, FailedPushRemovesItsOverlayAndTellsItsCaller) {
    auto a = startOnA();
    SceneComponent* failed = nullptr;
    std::string reason;
    manager->signalPushFailed.connect(*a, [&](SceneComponent& controller, const std::string& message) {
        failed = &controller;
        reason = message;
    });
    auto broken = probe("Broken");
    // True means only that the push was accepted. The load fails in a later frame, and the caller
    // learns of it through signalPushFailed, which passes the controller so that the listener can
    // tell which push it was.
    EXPECT_TRUE(manager->pushScene(broken));
    run->runFor(2);
    EXPECT_EQ(stack(), Names{"A"});
    EXPECT_EQ(failed, broken.get());
    EXPECT_NE(reason.find("recipes/missing.json"), std::string::npos) << reason;
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("recipes/missing.json"), std::string::npos) << problems[0];
    EXPECT_FALSE(manager->isBusy());
    EXPECT_TRUE(manager->pushScene(probe("B"))) << "the manager is free again";
}

TEST_F(SceneManagerTest, FailedSwitchLeavesTheLoadingScreenNamingTheFile) {
    startOnA();
    manager->switchScene(probe("Broken"));
    run->runFor(3);
    // A failed push falls back to the screen below, but a switch has already taken A away, so the
    // loading screen has to stay and show the message. The same text goes out as a problem.
    EXPECT_EQ(stack(), Names{"Loading"});
    ASSERT_TRUE(loading);
    ASSERT_EQ(loading->failures.size(), 1U);
    EXPECT_NE(loading->failures[0].find("recipes/missing.json"), std::string::npos) << loading->failures[0];
    EXPECT_EQ(problems, loading->failures);
    EXPECT_EQ(journal.count("Broken"), 0);
}

TEST_F(SceneManagerTest, SwitchLoadsItsManifestAfterItsPacksAndAMissingPictureKeepsNoOneOut) {
    packs.addFile("pictures", "recipes/paella.json", "{}");
    // The file was added after the fixture built its run, so the run is built again and the
    // manager fetched from the new root. The new manager has no default loading screen set by the
    // fixture, which is why both switches pass one.
    run = std::make_unique<SteppedRun>(packs);
    Engine::addTo(run->root(), "Brazemire");
    manager = run->root().getComponent<SceneManager>();
    run->preload({"boot"});

    Manifest recipes("recipes");
    recipes.add("paella", "pictures/recipes/paella.json");
    manager->switchScene(probe("A"), nullptr, std::make_shared<ProbeLoading>(journal), {}, recipes);
    run->runFor(2);
    EXPECT_EQ(stack(), Names{"A"});
    // The manifest's name serves as the name of a loaded pack, and each entry's first argument is
    // the name its file is fetched by.
    EXPECT_TRUE(run->assets().isPackLoaded("recipes"));
    EXPECT_TRUE(run->assets().getFile("paella", false));

    Manifest missing("opponent_recipes");
    // No pack holds this file. A missing manifest file does not stop the switch, whereas a missing
    // file in the scene's own pack, as with Broken, does.
    missing.add("moussaka", "pictures/recipes/moussaka.json");
    manager->switchScene(probe("B"), nullptr, std::make_shared<ProbeLoading>(journal), {}, missing);
    run->runFor(3);
    EXPECT_EQ(stack(), Names{"B"});
}

TEST_F(SceneManagerTest, PackReleasedAfterItsScreenClosedLoadsAgainNextTime) {
    startOnA();
    Names callersList = {"c"};
    manager->pushScene(probe("B"));
    run->runFor(2);
    // The packs named here are released as the screen goes, before the call returns. The second
    // push must then notice that b is missing and load it again.
    manager->popFrontScene(nullptr, {"b"});
    EXPECT_FALSE(run->assets().isPackLoaded("b"));

    manager->pushScene(probe("B"));
    run->runFor(2);
    EXPECT_EQ(stack(), (Names{"A", "B"}));
    EXPECT_EQ(journal.count("B"), 2);
    EXPECT_TRUE(run->assets().isPackLoaded("b"));
    EXPECT_EQ(run->assets().requiredPacks("B"), Names{"b"}) << "the scene table keeps its row";

    // Packs named by the caller are loaded on top of the scene's own, also when the push goes
    // through the waiting queue.
    manager->pushSceneWhenFree(probe("D"), nullptr, nullptr, callersList);
    run->runFor(2);
    EXPECT_EQ(callersList, Names{"c"}) << "the caller's list is the caller's";
    EXPECT_TRUE(run->assets().isPackLoaded("c"));
}

TEST_F(SceneManagerTest, ControllerThatClosesItselfInItsOwnListenerNeverRunsItsPendingCall) {
    startOnA();
    auto closer = probe("B");
    bool lateCallRan = false;
    // The hook runs during onStart, so the delayed call and the listener are in place by the time
    // the test emits the signal. The closer pointer keeps the controller alive, so self can still
    // be used after closeScene() has disposed it.
    closer->whenStarted = [&](Probe& self) {
        self.callWithDelay(1, [&] { lateCallRan = true; });
        self.signalOnSceneClosed.connect(self, [&self] {
            self.sceneManager()->closeScene(self);
            // Still inside the listener of a controller that has just been disposed.
            EXPECT_TRUE(self.isDisposed());
            EXPECT_EQ(self.className(), "B");
            // Emits the signal again from inside its own listener. If the disposed controller's
            // listener still answered, it would emit once more each time and never return.
            self.signalOnSceneClosed.emit();
        });
    };
    manager->pushScene(closer);
    run->runFor(0.5);
    ASSERT_EQ(journal.count("B"), 1);
    closer->signalOnSceneClosed.emit();
    // The late call was due one second after B started. Two more seconds go well past that, so the
    // flag staying false shows that closing cancelled the call.
    run->runFor(2);
    EXPECT_FALSE(lateCallRan);
    EXPECT_EQ(stack(), Names{"A"});
}

} // namespace
} // namespace brazemire::gantrel
