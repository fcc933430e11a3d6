#include "gantrel/utils/ClickableArea.h"

#include "engine/FillSprite.h"
#include "gantrel/ui/ControlRun.h"

#include <gtest/gtest.h>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::ControlRun;
using brazemire::testing::kPlainLayout;

/// An area of 50 by 40 at (100, 200) of a layout, under a container at (30, 10) so that the parent's offset
/// counts too; the layout is shown on a screen of the given size.
struct AreaInLayout {
    explicit AreaInLayout(ControlRun& run, bool usePointerUp = false) : run(run) {
        layout = run.build(kPlainLayout);
        container->setXY(30, 10);
        auto holder = run.place(container, layout->entityPointer());
        area = std::make_shared<ClickableArea>(70, 190, 50, 40, usePointerUp);
        area->setOnClickFunction([this] { ++hits; });
        run.place(area, holder.get());
        run.frame();
    }
    /// Presses (and releases) where a layout point shows on the screen; whether the area heard it.
    bool hitsAt(double x, double y) {
        const int before = hits;
        run.tapDesign(x, y);
        return hits > before;
    }

    ControlRun& run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<engine::Sprite> container = std::make_shared<engine::Sprite>();
    std::shared_ptr<ClickableArea> area;
    int hits = 0;
};

TEST(ClickableArea, HitsWhereItStandsOnEveryScreenShape) {
    // Letterboxed across, letterboxed up and down, and both at a scale other than 1.
    const platform::PixelSize screens[] = {{1025, 771}, {2000, 771}, {1025, 1542}, {1920, 1080}, {1280, 1024}};
    for (const platform::PixelSize& screen : screens) {
        ControlRun run(screen);
        AreaInLayout placed(run);
        const std::string shown = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_TRUE(placed.hitsAt(125, 220)) << shown << " middle";
        // At a scale of 1 the edges land on whole pixels; otherwise a pixel's rounding may fall either side.
        const double inset = run.stage().scale() == 1 ? 0 : 0.5;
        EXPECT_TRUE(placed.hitsAt(100 + inset, 200 + inset)) << shown << " top-left edge";
        EXPECT_TRUE(placed.hitsAt(150 - inset, 240 - inset)) << shown << " bottom-right edge";
        EXPECT_FALSE(placed.hitsAt(97, 220)) << shown << " just left";
        EXPECT_FALSE(placed.hitsAt(153, 220)) << shown << " just right";
        EXPECT_FALSE(placed.hitsAt(125, 197)) << shown << " just above";
        EXPECT_FALSE(placed.hitsAt(125, 243)) << shown << " just below";
    }
}

TEST(ClickableArea, SizesReachTheirWayFromTheOrigin) {
    struct Case {
        double width;
        double height;
        double x;
        double y;
        bool hit;
    };
    const Case cases[] = {
        {0, 0, 100, 200, true},     {0, 0, 101, 200, false},   {0, 0, 100, 201, false},    {-50, 40, 60, 220, true},
        {-50, 40, 110, 220, false}, {50, -40, 125, 170, true}, {50, -40, 125, 220, false},
    };
    for (const Case& each : cases) {
        ControlRun run;
        AreaInLayout placed(run);
        placed.area->setWidth(each.width);
        placed.area->setHeight(each.height);
        EXPECT_EQ(placed.hitsAt(each.x, each.y), each.hit)
            << each.width << "x" << each.height << " at " << each.x << "," << each.y;
    }
}

TEST(ClickableArea, ReleaseModeAnswersTheReleaseOnly) {
    ControlRun run;
    AreaInLayout placed(run, true);
    run.press(125, 220);
    EXPECT_EQ(placed.hits, 0);
    run.release(125, 220);
    EXPECT_EQ(placed.hits, 1);
}

TEST(ClickableArea, HearsThePointerThroughWhateverCoversItAndWhenHidden) {
    ControlRun run;
    AreaInLayout placed(run);
    auto cover = std::make_shared<engine::FillSprite>(engine::colorFromRgb(0xf28c28), 1025, 771);
    run.place(cover, placed.layout->entityPointer());
    run.frame();
    EXPECT_TRUE(placed.hitsAt(125, 220));
    placed.area->setVisible(false);
    EXPECT_TRUE(placed.hitsAt(125, 220));
}

TEST(ClickableArea, DisposedAreaHearsNoMore) {
    ControlRun run;
    AreaInLayout placed(run);
    placed.area->entity()->dispose();
    run.frame();
    EXPECT_FALSE(placed.hitsAt(125, 220));
}

} // namespace
} // namespace brazemire::gantrel
