/*
 * Checks how the director's scene stack updates, draws, signals and disposes scenes, with and
 * without fades. Each test builds scenes through the shared fixture world, pushes and pops them on
 * its director, then advances simulated frames and inspects counters, signals, alpha values or
 * recorded draw calls. Time moves only through the world's frame and run calls, so assertions
 * placed directly after a push or pop show what happened inside that call.
 */
#include "Fakes.h"
#include "SceneWorld.h"
#include "engine/DrawBatcher.h"
#include "engine/DrawContext.h"
#include "engine/FadeTransition.h"
#include "engine/FillSprite.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace brazemire::engine {
namespace {

using testing::SceneWorld;

/// Runs `action` once, `delay` seconds of its entity's frame time from now, on a child entity of `owner`.
void callLater(Entity& owner, double delay, std::function<void()> action) {
    auto child = Entity::create("delayed call");
    owner.addChild(child);
    auto runner = std::make_shared<ScriptRunner>();
    child->addComponent(runner);
    // A weak pointer, because the child holds the runner and the runner holds this script; a
    // shared pointer captured here would close a cycle and keep an unfinished call alive.
    std::weak_ptr<Entity> weakChild = child;
    // The disposal is the last step, so the action has already run when the child that hosts the
    // script goes away.
    runner->run(script::sequenceOf(script::delay(delay), script::call(std::move(action)), script::call([weakChild] {
                                       if (auto done = weakChild.lock()) {
                                           done->dispose();
                                       }
                                   })));
}

/// A scene controller stand-in that counts its updates.
class Counter final : public Component {
public:
    ComponentKind kind() const override { return 9200; }
    int updates = 0;

protected:
    void onUpdate(double) override { ++updates; }
};

// GoogleTest constructs a new fixture for every test, so no stack, clock or entity carries over
// from one test to the next.
class DirectorTest : public ::testing::Test {
protected:
    SceneWorld world;
};

TEST_F(DirectorTest, OnlyTheTopSceneAndTheRootAreUpdated) {
    auto below = world.makeScene("below");
    // Not opaque, so the scene below could still be drawn, yet it must stop updating all the same.
    auto above = world.makeScene("above", false);
    auto belowCounter = std::make_shared<Counter>();
    auto aboveCounter = std::make_shared<Counter>();
    auto rootCounter = std::make_shared<Counter>();
    below->addComponent(belowCounter);
    above->addComponent(aboveCounter);
    auto rootChild = Entity::create();
    world.root->addChild(rootChild);
    rootChild->addComponent(rootCounter);

    world.director->push(below);
    world.frame();
    world.director->push(above);
    // One second is 60 frames. The root counter also saw the single frame before this push, hence
    // 61, while the covered scene stays at 1.
    world.runFor(1);
    EXPECT_EQ(belowCounter->updates, 1);
    EXPECT_EQ(aboveCounter->updates, 60);
    EXPECT_EQ(rootCounter->updates, 61);
}

TEST_F(DirectorTest, DelaysCountOnlyTheTimeTheirEntityIsUpdated) {
    // A delayed call of 1 s on a scene covered for 2 s from t = 0.5 fires at t = 3; one on the root at t = 1.
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    // Starts at -1 so that a call that never fires fails the check below.
    double sceneFired = -1;
    double rootFired = -1;
    callLater(*scene, 1, [&] { sceneFired = world.elapsed; });
    callLater(*world.root, 1, [&] { rootFired = world.elapsed; });
    world.runFor(0.5);
    world.director->push(world.makeScene("cover"));
    world.runFor(2);
    // The scene has used 0.5 s of its delay by now, and the remaining 0.5 s starts counting at t =
    // 2.5.
    world.director->pop();
    world.runFor(1);
    EXPECT_NEAR(rootFired, 1, 1e-9);
    EXPECT_NEAR(sceneFired, 3, 1e-9);
}

TEST_F(DirectorTest, APopWithoutTransitionDisposesTheSceneBeforeItReturns) {
    auto scene = world.makeScene("scene");
    auto counter = std::make_shared<Counter>();
    scene->addComponent(counter);
    world.director->push(scene);
    world.director->pop();
    EXPECT_TRUE(scene->isDisposed());
    EXPECT_TRUE(counter->isDisposed());
    EXPECT_EQ(world.director->topScene(), nullptr);
    // Popping an empty stack must be harmless; the test passes if this returns normally.
    world.director->pop();
}

TEST_F(DirectorTest, AControllerMayDisposeItsOwnSceneWithADelayedCallPending) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    bool ran = false;
    callLater(*scene, 1, [&] { ran = true; });
    auto sprite = std::make_shared<Sprite>();
    scene->addComponent(sprite);
    // The pop disposes the sprite's scene while that sprite's own signal is still being emitted.
    sprite->signalPointerDown.connect(*sprite, [&](const PointerEvent&) { world.director->pop(); });
    world.frame();
    sprite->signalPointerDown.emit(PointerEvent{});
    // Runs past the 1 s delay, so a script that survived its scene would set the flag.
    world.runFor(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(world.director->scenes().empty());
}

TEST_F(DirectorTest, HiddenAndShownFollowTheStack) {
    auto first = world.makeScene("first");
    auto second = world.makeScene("second");
    std::vector<std::string> heard;
    auto firstScene = first->getComponent<Scene>();
    firstScene->signalHidden.connect(*firstScene, [&] { heard.push_back("first hidden"); });
    firstScene->signalShown.connect(*firstScene, [&] { heard.push_back("first shown"); });
    auto secondScene = second->getComponent<Scene>();
    secondScene->signalHidden.connect(*secondScene, [&] { heard.push_back("second hidden"); });
    world.director->push(first);
    world.director->push(second, std::make_shared<FadeTransition>(0.5));
    world.runFor(0.25);
    // Pops halfway through the fade: the leaving scene must report hidden before the uncovered one
    // reports shown.
    world.director->pop();
    EXPECT_EQ(heard, (std::vector<std::string>{"first shown", "first hidden", "second hidden", "first shown"}));
}

TEST_F(DirectorTest, ATransitionCutShortIsCompletedAtOnce) {
    auto first = world.makeScene("first");
    auto second = world.makeScene("second");
    world.director->push(first);
    world.director->push(second, std::make_shared<FadeTransition>(0.7));
    world.runFor(0.1);
    auto fading = second->getComponent<Sprite>();
    ASSERT_NE(fading, nullptr) << "the fade carries the scene on a container sprite";
    EXPECT_GT(fading->alpha, 0);
    EXPECT_LT(fading->alpha, 1);
    world.director->pop();
    // Compared exactly, since a cut fade has to land on its final value and not on the last
    // interpolated one. The shared pointer keeps the sprite readable after its scene is disposed.
    EXPECT_EQ(fading->alpha.get(), 1);
    EXPECT_TRUE(second->isDisposed());
}

TEST_F(DirectorTest, CoveredScenesAreDrawnDownToTheNearestOpaqueOne) {
    testing::FakeRenderer renderer;
    DrawBatcher batcher(renderer);
    const auto drawnColors = [&] {
        batcher.begin({});
        world.director->drawScenes(world.walk, DrawContext{batcher, {}, 1, {}});
        batcher.present();
        std::vector<int> reds;
        for (const auto& call : renderer.calls) {
            // Fills may share a draw call, so this steps through the vertices four at a time, one
            // quad each, and takes one red value per fill. Red identifies the scene, and the order
            // is the drawing order, bottom first.
            for (std::size_t i = 0; i < call.vertices.size(); i += 4) {
                reds.push_back(call.vertices[i].color.r);
            }
        }
        return reds;
    };
    const auto sceneWithFill = [&](std::uint8_t red, bool opaque) {
        auto scene = world.makeScene("scene", opaque);
        auto fill = Entity::create();
        fill->addComponent(std::make_shared<FillSprite>(Rgba{red, 0, 0, 255}, 10, 10));
        scene->addChild(fill);
        return scene;
    };
    world.director->push(sceneWithFill(1, true));
    world.director->push(sceneWithFill(2, true));
    world.director->push(sceneWithFill(3, false));
    // Scene 3 is not opaque, so drawing reaches down to 2, which is opaque and hides 1.
    EXPECT_EQ(drawnColors(), (std::vector<int>{2, 3})) << "the first opaque scene hides what lies below it";
    world.director->push(sceneWithFill(4, true), std::make_shared<FadeTransition>(1));
    world.frame();
    EXPECT_EQ(drawnColors(), (std::vector<int>{2, 3, 4})) << "while it fades in, the newcomer shows what it covers";
    world.runFor(1);
    EXPECT_FALSE(world.director->isTransitioning());
    EXPECT_EQ(drawnColors(), (std::vector<int>{4}));
}

TEST_F(DirectorTest, UnwindDisposesEverythingBelowAtOnceAndTheOldTopWhenTheFadeEnds) {
    auto bottom = world.makeScene("bottom");
    auto loading = world.makeScene("loading");
    auto next = world.makeScene("next");
    world.director->push(bottom);
    world.director->push(loading);
    world.director->unwindTo(next, std::make_shared<FadeTransition>(0.5));
    EXPECT_TRUE(bottom->isDisposed());
    EXPECT_FALSE(loading->isDisposed());
    // The old top is already off the stack although it lives on until the fade ends.
    EXPECT_EQ(world.director->scenes().size(), 1u);
    world.runFor(0.5);
    EXPECT_TRUE(loading->isDisposed());
    EXPECT_FALSE(world.director->isTransitioning());
}

} // namespace
} // namespace brazemire::engine
