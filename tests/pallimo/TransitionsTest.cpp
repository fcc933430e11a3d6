/*
 * Steps scene transitions by hand and compares scale, position and transparency with values worked
 * out from the easing curves. TwoScenes supplies an outgoing scene with a layout, from which the
 * pop takes its centre, and an empty incoming scene. A transition is started with both, updated
 * until it reports true, and then completed; calling complete early must give the same final
 * state.
 */
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "pallimo/scenes/transitions/FadeOutTransition.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace brazemire::pallimo {
namespace {

constexpr double kFrame = 1.0 / 60;

/// An outgoing scene showing a design-size layout at the stage's origin, and an empty incoming one.
struct TwoScenes {
    TwoScenes() {
        auto document = engine::LayoutDocument::parse(R"({"format": 1, "width": 1025, "height": 771, "layers": []})",
                                                      "test layout");
        // A constructor cannot use the fatal ASSERT form, which returns a value-less result from
        // the function, so the check is non-fatal.
        EXPECT_TRUE(document.ok());
        layout = std::make_shared<engine::SceneLayout>(document.value(), "Test");
        auto layoutEntity = engine::Entity::create("layout");
        layoutEntity->addComponent(layout);
        outgoing->addChild(layoutEntity);
    }
    // Valid only after a pop has started: the incoming scene begins without a sprite, and a fade
    // never gives it one.
    engine::Sprite& incomingSprite() { return *incoming->sprite(); }

    std::shared_ptr<engine::Entity> outgoing = engine::Entity::create("outgoing");
    std::shared_ptr<engine::Entity> incoming = engine::Entity::create("incoming");
    std::shared_ptr<engine::SceneLayout> layout;
};

int framesFor(double seconds) {
    // Rounding guards against a quotient just below a whole number, which a plain cast would cut.
    // For example, 0.35 seconds gives 21 frames.
    return static_cast<int>(std::lround(seconds / kFrame));
}

TEST(PopEnterTransition, GrowsAboutTheLayoutsCentreAndEndsAtFullSize) {
    TwoScenes scenes;
    PopEnterTransition pop(0.7, engine::ease::expoOut);
    pop.start(scenes.outgoing, scenes.incoming);
    EXPECT_FALSE(scenes.incomingSprite().isVisible());
    for (int i = 0; i < framesFor(0.35); ++i) {
        ASSERT_FALSE(pop.update(kFrame));
    }
    // Halfway through, expoOut has reached 1 - 1/32 = 0.96875. Growth starts at 0.75, so the scale
    // is 0.75 + 0.25 * 0.96875 = 0.9921875.
    const double expected = 0.75 + 0.25 * (1 - std::pow(2, -5));
    engine::Sprite& sprite = scenes.incomingSprite();
    EXPECT_TRUE(sprite.isVisible());
    EXPECT_NEAR(sprite.scaleX.get(), expected, 1e-9);
    // Keeping the centre of the 1025 by 771 layout still means moving the sprite by the centre
    // times the missing scale: 512.5 * 0.0078125 is about 4.004.
    EXPECT_NEAR(sprite.x.get(), 512.5 * (1 - expected), 1e-6);
    EXPECT_NEAR(sprite.y.get(), 385.5 * (1 - expected), 1e-6);
    bool finished = false;
    // One spare frame allows for the error that builds up when many frame times are added.
    for (int i = 0; i < framesFor(0.35) + 1 && !finished; ++i) {
        finished = pop.update(kFrame);
    }
    EXPECT_TRUE(finished);
    pop.complete();
    EXPECT_EQ(sprite.scaleX.get(), 1);
    EXPECT_EQ(sprite.x.get(), 0);
}

TEST(PopEnterTransition, StaysHiddenForItsDelayThenGrowsForItsWholeDuration) {
    TwoScenes scenes;
    PopEnterTransition pop(0.7, engine::ease::expoOut, 0.5);
    pop.start(scenes.outgoing, scenes.incoming);
    // Stops one frame short of the 30 that make up the delay, so the scene must still be hidden.
    for (int i = 0; i < framesFor(0.5) - 1; ++i) {
        ASSERT_FALSE(pop.update(kFrame));
    }
    EXPECT_FALSE(scenes.incomingSprite().isVisible());
    int growthFrames = 0;
    while (!pop.update(kFrame)) {
        ++growthFrames;
        // The cap ends the loop if the transition never reports that it has finished.
        ASSERT_LT(growthFrames, 100);
    }
    EXPECT_NEAR(growthFrames, framesFor(0.7), 2);
}

TEST(PopEnterTransition, CutShortLeavesTheSceneVisibleAtFullSize) {
    TwoScenes scenes;
    PopEnterTransition pop(0.7, engine::ease::expoOut);
    pop.start(scenes.outgoing, scenes.incoming);
    // A single update leaves the growth far from done, so the full size below has to come from
    // complete.
    pop.update(kFrame);
    pop.complete();
    engine::Sprite& sprite = scenes.incomingSprite();
    EXPECT_TRUE(sprite.isVisible());
    EXPECT_EQ(sprite.scaleX.get(), 1);
    EXPECT_EQ(sprite.scaleY.get(), 1);
    EXPECT_EQ(sprite.y.get(), 0);
}

TEST(SceneTransitions, OfNoDurationFinishAtTheirFirstUpdate) {
    TwoScenes scenes;
    PopEnterTransition pop;
    pop.start(scenes.outgoing, scenes.incoming);
    EXPECT_TRUE(pop.update(kFrame));
    EXPECT_EQ(scenes.incomingSprite().scaleX.get(), 1);
    FadeOutTransition fade;
    fade.start(scenes.outgoing, scenes.incoming);
    EXPECT_TRUE(fade.update(kFrame));
    EXPECT_EQ(scenes.outgoing->sprite()->alpha.get(), 0);
}

TEST(FadeOutTransition, LeavesTheOutgoingSceneTransparentAlsoWhenCutShort) {
    TwoScenes scenes;
    FadeOutTransition fade(0.7, engine::ease::expoIn);
    fade.start(scenes.outgoing, scenes.incoming);
    EXPECT_EQ(scenes.outgoing->sprite()->alpha.get(), 1);
    fade.update(0.35);
    // At half time expoIn has reached only 1/32, so the outgoing scene is still 0.96875 opaque.
    EXPECT_NEAR(scenes.outgoing->sprite()->alpha.get(), 1 - std::pow(2, -5), 1e-9);
    fade.complete();
    EXPECT_EQ(scenes.outgoing->sprite()->alpha.get(), 0);
    EXPECT_EQ(scenes.incoming->sprite(), nullptr) << "the incoming scene is left alone";
}

} // namespace
} // namespace brazemire::pallimo
