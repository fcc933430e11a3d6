/*
 * Checks conversion into layout coordinates, which takes out both scale and letterbox band,
 * against a sprite's global coordinates, which are scaled but keep the band.
 */
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/utils/MiscUtils.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

TEST(LayoutCoordinates, FollowTheLayoutsScaleAndLetterboxOffset) {
    // Twice the design height, and 150 pixels wider than twice the design width: a 75-pixel band each side.
    TestPacks packs;
    SteppedRun run(packs, {2200, 1542});
    auto document = engine::LayoutDocument::parse(brazemire::testing::kPlainLayout, "plain layout");
    ASSERT_TRUE(document.ok());
    auto layout = run.runtime().layouts().build(document.value(), "Plain", run.root());
    ASSERT_TRUE(layout);

    // The point is converted in place. Past the 75-pixel band lie 40 pixels, which at scale 2 make
    // 20; there is no band above, so 60 becomes 30.
    engine::Point tap{75 + 40, 60};
    MiscUtils::convertViewToGameCoordinates(tap, *layout);
    EXPECT_DOUBLE_EQ(tap.x, 20);
    EXPECT_DOUBLE_EQ(tap.y, 30);

    engine::Point sameTap{75 + 40, 60};
    MiscUtils::convertViewToGameCoordinates(sameTap, run.root());
    EXPECT_EQ(sameTap, tap) << "without a layout named, the first one under the root serves";

    auto box = layout->findEntity("box");
    ASSERT_TRUE(box && box->sprite());
    const engine::Point global = MiscUtils::getGlobalCoordinates(*box->sprite());
    // The box is at x 10 in the layout, so 75 + 20 = 95 pixels, halved to 47.5. Without the band
    // it would be 10.
    EXPECT_DOUBLE_EQ(global.x, (75 + 10 * 2) / 2.0) << "the letterbox offset stays in";
    EXPECT_DOUBLE_EQ(global.y, 10);
}

} // namespace
} // namespace brazemire::gantrel
