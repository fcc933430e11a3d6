/*
 * Drives a swipe detector and a draggable area with simulated presses, moves and releases. The
 * swiper compares a release with the last press on its sprite and reports through a signal, which
 * SwipeWindow records in order. The draggable area moves an empty carrier sprite while the pointer
 * is held, and DragLayout reads that sprite's position as the content's place. Each case starts
 * from a fresh run, so no pointer state carries over.
 */
#include "engine/FillSprite.h"
#include "gantrel/ui/ControlRun.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "pallimo/utils/DraggableArea.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace brazemire::pallimo {
namespace {

using brazemire::testing::ControlRun;
using Swipe = std::pair<std::optional<NavigationSwipeType>, int>;

/// A swiper on a 400 by 400 window at (100, 100) of the root, with a child sprite over part of it.
struct SwipeWindow {
    SwipeWindow(ControlRun& run, NavigationSwipeType type) {
        window->setXY(100, 100);
        auto windowEntity = run.place(window);
        // Its position is relative to the window, so it covers 250 to 350 on both axes of the root
        // and lies under a press at (300, 300).
        auto inner = std::make_shared<engine::FillSprite>(engine::colorFromRgb(0xf6c445), 100, 100);
        inner->setXY(150, 150);
        run.place(inner, windowEntity.get());
        swiper = std::make_shared<NavigationSwiper>(window, type);
        // The handler keeps a pointer to this struct, so a SwipeWindow must not be copied or moved
        // once it is built.
        swiper->signalOnNavigationSwipeEvent.connect(
            *swiper,
            [this](std::optional<NavigationSwipeType> axis, int direction) { seen.emplace_back(axis, direction); });
        run.place(swiper);
        run.frame();
    }
    std::shared_ptr<engine::FillSprite> window =
        std::make_shared<engine::FillSprite>(engine::colorFromRgb(0xfff6e3), 400, 400);
    std::shared_ptr<NavigationSwiper> swiper;
    std::vector<Swipe> seen;
};

// A travel of 50 counts and 49 does not: from y = 300, releasing at 250 gives -1 while 251 gives
// no axis. Down and right are 1, up and left are -1. With BOTH, the vertical event comes before
// the horizontal one. If no watched axis went far enough, a single event with no axis and 0 is
// sent.
TEST(NavigationSwiper, ReportsEachWatchedAxisThatTravelledFarEnough) {
    using T = NavigationSwipeType;
    struct Case {
        T type;
        double toX;
        double toY;
        std::vector<Swipe> expected;
    };
    // Every press is at (300, 300), over the child sprite, so events from descendants count too.
    const Case cases[] = {
        {T::VERTICAL, 300, 350, {{T::VERTICAL, 1}}},
        {T::VERTICAL, 300, 250, {{T::VERTICAL, -1}}},
        {T::VERTICAL, 300, 251, {{std::nullopt, 0}}},
        {T::VERTICAL, 400, 300, {{std::nullopt, 0}}},
        {T::HORIZONTAL, 240, 300, {{T::HORIZONTAL, -1}}},
        {T::HORIZONTAL, 300, 420, {{std::nullopt, 0}}},
        {T::BOTH, 360, 370, {{T::VERTICAL, 1}, {T::HORIZONTAL, 1}}},
        {T::BOTH, 200, 300, {{T::HORIZONTAL, -1}}},
        {T::BOTH, 300, 300, {{std::nullopt, 0}}},
    };
    for (const Case& each : cases) {
        ControlRun run;
        SwipeWindow swipes(run, each.type);
        run.press(300, 300);
        run.move(each.toX, each.toY);
        run.release(each.toX, each.toY);
        EXPECT_EQ(swipes.seen, each.expected) << static_cast<int>(each.type) << " to " << each.toX << "," << each.toY;
    }
}

TEST(NavigationSwiper, MeasuresFromTheLastPressOnTheSprite) {
    ControlRun run;
    SwipeWindow swipes(run, NavigationSwipeType::VERTICAL);
    // A release without an earlier press sends nothing, unlike a swipe that is too short, which
    // still sends its empty event.
    run.release(300, 300);
    EXPECT_TRUE(swipes.seen.empty()) << "no press yet";

    run.press(300, 150);
    run.release(300, 150);
    // The press at (900, 700) is off the window and is ignored, so the release is measured from y
    // = 150: 400 - 150 = 250, a swipe down. Measured from 700 it would have been -300, a swipe up.
    run.press(900, 700);
    run.release(300, 400);
    EXPECT_EQ(swipes.seen, (std::vector<Swipe>{{std::nullopt, 0}, {NavigationSwipeType::VERTICAL, 1}}));

    swipes.swiper->entity()->dispose();
    run.press(300, 150);
    run.release(300, 400);
    EXPECT_EQ(swipes.seen.size(), 2U) << "a disposed swiper hears nothing";
}

/// A draggable area placed on the 200 by 60 face, centred on (300, 300), so its rectangle and its content start
/// at (200, 270) and reach to (400, 330).
struct DragLayout {
    explicit DragLayout(ControlRun& run, bool allowX = true, bool allowY = true) : run(run) {
        creator::registerEditorControls(run.layouts().classes());
        // fmt writes a bool as true or false, which are also the JSON words, so the flags can go
        // in unquoted.
        layout = run.build(fmt::format(
            R"({{"format": 1, "width": 1025, "height": 771, "layers": [{{"name": "ui", "objects": [
                {{"name": "area", "type": "image", "picture": "ui/buttons/button_bg_orange", "x": 300, "y": 300,
                  "anchor": "center", "class": "pallimo.utils.DraggableArea",
                  "properties": {{"allowDragAtX": {}, "allowDragAtY": {}}}}}]}}]}})",
            allowX, allowY));
        area = layout->find<DraggableArea>("area");
        // Read after the build, when the placed picture has already been replaced by the carrier.
        // The pointer does not own the sprite, which has to stay on the entity while the tests use
        // it.
        carrier = area->entity()->sprite();
    }
    engine::Point content() const { return {carrier->x, carrier->y}; }

    ControlRun& run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<DraggableArea> area;
    engine::Sprite* carrier = nullptr;
};

TEST(DraggableArea, ThePlacedPictureGivesWayToAnEmptyCarrier) {
    ControlRun run;
    DragLayout drag(run);
    ASSERT_TRUE(drag.area);
    // The picture is 200 by 60 and anchored at its centre, so its left top corner is (300 - 100,
    // 300 - 30).
    EXPECT_EQ(drag.area->draggableRectangle(), (engine::Rect{200, 270, 200, 60}));
    EXPECT_EQ(drag.content(), (engine::Point{200, 270}));
    EXPECT_DOUBLE_EQ(drag.carrier->naturalWidth(), 0) << "the marking picture is not drawn";
}

TEST(DraggableArea, ContentFollowsThePointerAlongTheAllowedAxes) {
    struct Case {
        bool allowX;
        bool allowY;
        engine::Point after;
    };
    const Case cases[] = {
        {true, true, {250, 290}}, {true, false, {250, 270}}, {false, true, {200, 290}}, {false, false, {200, 270}}};
    for (const Case& each : cases) {
        ControlRun run;
        DragLayout drag(run, each.allowX, each.allowY);
        // From this press to (300, 310) the pointer travels 50 and 20, which takes the content
        // from (200, 270) to (250, 290). A locked axis keeps its starting value.
        run.press(250, 290);
        run.move(280, 300);
        run.move(300, 310);
        EXPECT_EQ(drag.content(), each.after) << each.allowX << each.allowY;
        run.release(300, 310);
        run.move(350, 320);
        EXPECT_EQ(drag.content(), each.after) << "a release ends the drag";
    }
}

TEST(DraggableArea, OnlyAPressInsideStartsADrag) {
    ControlRun run;
    DragLayout drag(run);
    // The rectangle starts at x = 200, so this press misses it. Moving into it afterwards with the
    // pointer held must not pick up the content.
    run.press(150, 300);
    run.move(250, 300);
    run.move(280, 310);
    EXPECT_EQ(drag.content(), (engine::Point{200, 270}));
}

TEST(DraggableArea, AJumpPastTheEdgeLeavesTheContentUntilThePointerIsBack) {
    ControlRun run;
    DragLayout drag(run, true, false);
    // The pointer grabs the content 50 from its left edge. The jump to 700 is past the right edge
    // at 400 and is ignored, but the grab is kept: back at 380 the content goes to 380 - 50 = 330.
    run.press(250, 300);
    run.move(700, 300);
    EXPECT_EQ(drag.content(), (engine::Point{200, 270}));
    run.move(380, 300);
    EXPECT_EQ(drag.content(), (engine::Point{330, 270})) << "the drag goes on with the same offset";
}

TEST(DraggableArea, DisablingPausesADragThatEnablingResumes) {
    ControlRun run;
    DragLayout drag(run);
    drag.area->disableDragging();
    run.press(250, 300);
    run.move(260, 300);
    EXPECT_EQ(drag.content(), (engine::Point{200, 270}));
    run.release(260, 300);

    drag.area->enableDragging();
    run.press(250, 300);
    // Disabling ignores moves but does not forget the press. After enabling, the move to 270 puts
    // the content at 270 - 50 = 220. Adding up only the moves heard while enabled would give 210.
    drag.area->disableDragging();
    run.move(260, 300);
    EXPECT_EQ(drag.content(), (engine::Point{200, 270}));
    drag.area->enableDragging();
    run.move(270, 300);
    EXPECT_EQ(drag.content(), (engine::Point{220, 270}));

    // Setting the width changes neither the height nor the corner. The rectangle starts at x = 220
    // because it has followed the content.
    drag.area->setDraggableWidth(1000);
    EXPECT_EQ(drag.area->draggableRectangle(), (engine::Rect{220, 270, 1000, 60}));
}

} // namespace
} // namespace brazemire::pallimo
