/*
 * Covers delayed calls, hex decoding, conversions from JSON values and short class names. The
 * delayed-call tests move a TreeClock forward by hand and let the callbacks record what ran, so a
 * check placed between two steps sees exactly what was due by then. The other tests compare inputs
 * with outputs and share no state.
 */
#include "gantrel/utils/MiscUtils.h"

#include "engine/Scene.h"
#include "engine/ScriptRunner.h"
#include "gantrel/TreeClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using testing::TreeClock;

TEST(DelayedCall, RunsEachCallOnceInTheOrderOfItsDelay) {
    TreeClock clock;
    std::vector<std::string> order;
    // The calls are asked for in the reverse of the order in which they fall due, so running them
    // in order of request would fail. At 0.25 only the one due at 0.2 has run.
    MiscUtils::callWithDelay(
        clock.root.get(), [&] { order.push_back("half"); }, 0.5);
    MiscUtils::callWithDelay(
        clock.root.get(), [&] { order.push_back("fifth"); }, 0.2);
    EXPECT_EQ(clock.root->children().size(), 2U) << "each call has an entity of its own";
    clock.runUntil(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"fifth"}));
    clock.runUntil(1);
    EXPECT_EQ(order, (std::vector<std::string>{"fifth", "half"}));
    EXPECT_TRUE(clock.root->children().empty()) << "a call that ran leaves no trace on its caller";
}

TEST(DelayedCall, NeverRunsInsideTheCallThatAsks) {
    TreeClock clock;
    int runs = 0;
    MiscUtils::callWithDelay(
        clock.root.get(), [&] { ++runs; }, 0);
    // Even a zero delay waits for the next frame, so code after the request can rely on the
    // callback not having run yet.
    EXPECT_EQ(runs, 0);
    clock.frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MiscUtils::callWithDelay(nullptr, [&] { ++runs; }), nullptr);
}

TEST(DelayedCall, EndsWithItsCallerOrItsRunner) {
    TreeClock clock;
    int runs = 0;
    auto caller = engine::Entity::create("caller");
    clock.root->addChild(caller);
    MiscUtils::callWithDelay(
        caller.get(), [&] { ++runs; }, 0.5);
    auto stopped = MiscUtils::callWithDelay(
        clock.root.get(), [&] { ++runs; }, 0.5);
    auto disposed = MiscUtils::callWithDelay(
        clock.root.get(), [&] { ++runs; }, 0.5);
    // One frame passes first, so the three calls are already waiting when they are cancelled: one
    // through its caller, one by stopping what callWithDelay returned, one by disposing it.
    clock.frame();
    caller->dispose();
    stopped->stopAll();
    disposed->dispose();
    clock.runUntil(1);
    EXPECT_EQ(runs, 0);
    stopped->stopAll(); // a second cancel changes nothing
}

TEST(DelayedCall, MayDisposeItsOwnCaller) {
    TreeClock clock;
    auto caller = engine::Entity::create("caller");
    clock.root->addChild(caller);
    int runs = 0;
    // The callback disposes the entity that the running call hangs on. The call must survive that
    // and not run again; children that are still listed must be disposed along with their parent.
    MiscUtils::callWithDelay(caller.get(), [&] {
        ++runs;
        caller->dispose();
    });
    clock.runUntil(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(caller->isDisposed());
    for (const auto& child : caller->children()) {
        EXPECT_TRUE(child->isDisposed());
    }
}

TEST(DelayedCall, WaitsWhileItsSceneIsCoveredAndTheRootsDoesNot) {
    TreeClock clock;
    auto scene = engine::Entity::create("scene");
    scene->addComponent(std::make_shared<engine::Scene>());
    clock.director->push(scene);
    double sceneCallAt = -1;
    double rootCallAt = -1;
    MiscUtils::callWithDelay(
        scene.get(), [&] { sceneCallAt = clock.now(); }, 1);
    MiscUtils::callWithDelay(
        clock.root.get(), [&] { rootCallAt = clock.now(); }, 1);

    clock.runUntil(0.5);
    auto cover = engine::Entity::create("cover");
    cover->addComponent(std::make_shared<engine::Scene>(false));
    clock.director->push(cover);
    clock.runUntil(2.5);
    clock.director->pop();
    clock.runUntil(4);

    EXPECT_NEAR(rootCallAt, 1, TreeClock::kFrame);
    // The scene's call uses up 0.5 of its second before the cover goes on, stands still until the
    // cover is popped at 2.5, then needs another 0.5, which makes 3.
    EXPECT_NEAR(sceneCallAt, 3, TreeClock::kFrame);
}

// The bytes are compared only when ok is true; for a refused text the test wants a non-empty error
// instead.
struct HexCase {
    const char* text;
    bool ok;
    std::vector<std::uint8_t> bytes;
};

TEST(HexToBytes, DecodesPairsAndRefusesAnythingElse) {
    // Either letter case is taken, and an empty text is a valid list of no bytes. The text 0x1f
    // has an even length, so it is the x that gets it refused.
    const std::vector<HexCase> cases = {
        {"0A1b", true, {0x0A, 0x1B}}, {"", true, {}},    {"ff00", true, {0xFF, 0x00}},
        {"abc", false, {}},           {"0g", false, {}}, {"0x1f", false, {}},
        {" 1f", false, {}},
    };
    for (const HexCase& each : cases) {
        auto decoded = MiscUtils::hexToBytes(each.text);
        ASSERT_EQ(decoded.ok(), each.ok) << each.text;
        if (each.ok) {
            EXPECT_EQ(decoded.value(), each.bytes) << each.text;
        } else {
            EXPECT_FALSE(decoded.error().empty());
        }
    }
}

TEST(ObjectConversions, KeepZerosAndReadNumbersTheGameStores) {
    auto parsed = engine::Json::parse(R"({"a": 2.9, "b": "7", "c": null, "d": true, "e": -3.7, "f": "x"})");
    ASSERT_TRUE(parsed.ok());
    const engine::Json& object = parsed.value();

    auto ints = MiscUtils::convertAnonymousFunctionToIntMap(object);
    // Fractions are cut toward zero: 2.9 gives 2, and -3.7 gives -3 where rounding down would give
    // -4. Numeric text is read as a number; null and other text read as 0.
    EXPECT_EQ(ints["a"], 2);
    EXPECT_EQ(ints["b"], 7);
    EXPECT_EQ(ints["c"], 0);
    EXPECT_EQ(ints["e"], -3);
    EXPECT_EQ(ints["f"], 0);

    auto texts = MiscUtils::convertAnonymousFunctionToMap(engine::Json::parse(R"({"a": 3, "b": 12.5, "c": null,
        "d": false})")
                                                              .value());
    EXPECT_EQ(texts["a"], "3");
    EXPECT_EQ(texts["b"], "12.5");
    EXPECT_EQ(texts["c"], std::nullopt);
    EXPECT_EQ(texts["d"], "false");

    // Only null or a missing key takes the default. Zero and empty text are values of their own
    // and must come through unchanged.
    EXPECT_EQ(MiscUtils::setIfNull(engine::Json(0), engine::Json(5)).number(), 0);
    EXPECT_EQ(MiscUtils::setIfNull(object["c"], engine::Json(5)).number(), 5);
    EXPECT_EQ(MiscUtils::setIfNull(object["missing"], engine::Json(5)).number(), 5);
    EXPECT_EQ(MiscUtils::setIfNull(engine::Json(""), engine::Json(5)).text("fallback"), "");
}

// Sits inside nested namespaces, so its type name has qualifiers to strip.
struct Plain {};

TEST(ClassName, IsTheShortName) {
    EXPECT_EQ(MiscUtils::getClassName(typeid(Plain)), "Plain");
    EXPECT_EQ(MiscUtils::getClassName("gantrel.scenes.SceneManager"), "SceneManager");
    EXPECT_EQ(MiscUtils::getClassName("brazemire::gantrel::SceneManager"), "SceneManager");
    EXPECT_EQ(MiscUtils::getClassName("TitleScene"), "TitleScene");
}

} // namespace
} // namespace brazemire::gantrel
