/*
 * Checks that a dimmer added to a pop-up's layer covers the output at several stage shapes and
 * changes its alpha only when asked. Each test builds a DimmedPopUp, which parses a small layout,
 * builds it on a stage of the given size, adds the dimmer and steps one frame. Coverage is then
 * measured in output pixels through the fill's transform, and fades are read from the dimmer's
 * alpha as time is stepped.
 */
#include "brazemire/tools/FadedBackground.h"

#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

// The panel is there as a sibling for the dimmer to go behind.
constexpr const char* kPopUp = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [{"name": "panel", "type": "fill", "x": 300, "y": 200, "width": 400, "height": 300}]}]})";

/// A pop-up layout on a stage of the given size, with a dimmer added to its layer.
struct DimmedPopUp {
    explicit DimmedPopUp(platform::PixelSize stageSize) : run(packs, stageSize) {
        auto document = engine::LayoutDocument::parse(kPopUp, "PopUp.scene");
        // gtest's ASSERT macros cannot be used in a constructor, as they return from the function.
        EXPECT_TRUE(document.ok());
        layout = run.runtime().layouts().build(document.value(), "PopUp", run.root());
        layer = layout->layer("ui");
        auto holder = engine::Entity::create("dimmer");
        // The holder joins the layer before it gets the dimmer, so the dimmer is already inside
        // the layout when it is attached.
        layer->addChild(holder);
        holder->addComponent(dimmer);
        run.frame();
    }

    /// The fill's corners on the output, in view pixels.
    engine::Rect coveredPixels() const {
        // Two opposite corners are enough for an upright fill. The position is negative when the
        // fill reaches past the top or left edge.
        const auto& fill = *dimmer->backgroundSprite();
        const engine::Point topLeft = fill.viewTransform().apply({0, 0});
        const engine::Point bottomRight = fill.viewTransform().apply({fill.naturalWidth(), fill.naturalHeight()});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }

    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<engine::Entity> layer;
    // The three bytes of the colour differ, so swapped channels would show in the colour check.
    std::shared_ptr<FadedBackground> dimmer = std::make_shared<FadedBackground>(0x102030);
};

TEST(FadedBackgroundTest, CoversTheWholeStageWhateverItsShape) {
    const std::vector<platform::PixelSize> stages{
        {1025, 771},  // the design shape
        {1025, 820},  // 5:4, narrower: bands above and below the layout
        {1280, 1024}, // 5:4, scaled up
        {1800, 771},  // 21:9, wider: bands to the sides
        {2560, 1080}, // 21:9, scaled up
        {800, 1280},  // a portrait window, much narrower
    };
    for (const platform::PixelSize stage : stages) {
        DimmedPopUp popUp(stage);
        ASSERT_TRUE(popUp.dimmer->backgroundSprite());
        const engine::Rect covered = popUp.coveredPixels();
        const std::string shape = std::to_string(stage.width) + "x" + std::to_string(stage.height);
        // Overshooting is allowed, falling short is not. On 1025x820 the layout keeps its size and
        // leaves 49 rows of pixels in bands, which the fill has to reach as well.
        EXPECT_LE(covered.x, 0) << shape;
        EXPECT_LE(covered.y, 0) << shape;
        EXPECT_GE(covered.right(), stage.width) << shape;
        EXPECT_GE(covered.bottom(), stage.height) << shape;
    }
}

TEST(FadedBackgroundTest, StartsTransparentBehindItsSiblingsAndFadesAsAsked) {
    DimmedPopUp popUp({1025, 771});
    // The holder was added after the panel, so it can be first only because the dimmer moved it.
    EXPECT_EQ(popUp.layer->children().front().get(), popUp.dimmer->entityPointer()) << "drawn beneath the panel";
    EXPECT_EQ(engine::rgbOf(popUp.dimmer->backgroundSprite()->color()), 0x102030U);
    popUp.run.runFor(1);
    EXPECT_DOUBLE_EQ(popUp.dimmer->alpha, 0) << "never faded, never seen";

    popUp.dimmer->fadeIn(0.7, 0.5);
    popUp.run.runFor(0.35);
    // Halfway through a 0.7 s fade towards 0.5 the alpha is about 0.25. The next 0.4 s runs past
    // the end, where the target is met exactly.
    EXPECT_NEAR(popUp.dimmer->alpha, 0.25, 0.02);
    popUp.run.runFor(0.4);
    EXPECT_DOUBLE_EQ(popUp.dimmer->alpha, 0.5);

    // A fade of no length is finished by the next frame.
    popUp.dimmer->fadeOut(0);
    popUp.run.frame();
    EXPECT_DOUBLE_EQ(popUp.dimmer->alpha, 0);
}

} // namespace
} // namespace brazemire
