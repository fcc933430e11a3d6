/*
 * Builds small layouts around one object each and checks the classes that replace or drive its
 * sprite: an outline, a button that dips when pressed, and a marker that draws nothing. The
 * outline is judged by the pixels of a rendered shot, the others by the position and size of the
 * sprite.
 */
#include "engine/ImageSprite.h"
#include "engine/ShapeSprite.h"
#include "gantrel/ui/ControlRun.h"
#include "pallimo/creator/ui/CreatorMarker.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "pallimo/ui/OutlinedVectorGraphics.h"
#include "pallimo/ui/VectorGraphicsButton.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brazemire::pallimo {
namespace {

using brazemire::testing::ControlRun;

// The doubled braces are fmt's escape for single ones. The object's own text is an argument, so
// its braces are left alone unless the caller formats it too. The cream background is what the
// pixel test expects to see through the frame.
std::shared_ptr<engine::SceneLayout> layoutWith(ControlRun& run, const std::string& object) {
    creator::registerEditorControls(run.layouts().classes());
    return run.build(fmt::format(R"({{"format": 1, "width": 1025, "height": 771, "background": "#fff6e3",
        "layers": [{{"name": "ui", "objects": [{}]}}]}})",
                                 object));
}

// Pixels lie row by row with four bytes each in RGBA order. In an image 1025 wide, (201, 201) is
// pixel 201 * 1025 + 201 = 206226, at byte 824904. The point must lie inside the image, and the
// pointer is good only while the image exists.
const std::uint8_t* pixel(const platform::Image& image, int x, int y) {
    const int at = y * image.size.width + x;
    return &image.rgba[static_cast<std::size_t>(at) * 4];
}

TEST(OutlinedVectorGraphics, AnEllipseStillShowsARectangularFrame) {
    ControlRun run;
    auto layout = layoutWith(run, R"({"name": "frame", "type": "ellipse", "x": 200, "y": 200, "width": 120,
        "height": 80, "fill": "#2a9d8f", "class": "pallimo.ui.OutlinedVectorGraphics",
        "properties": {"strokeColor": "#d9483b", "strokeWidth": 6}})");
    run.frame();
    auto shot = run.run().runtime().takeShot();
    ASSERT_TRUE(shot.ok());
    // One pixel in from the corner at (200, 200) lies within a rectangular stroke, while an
    // ellipse would not reach it. The stroke colour has red 217 and green 72.
    const auto* corner = pixel(shot.value(), 201, 201);
    EXPECT_GT(corner[0], 180) << "the corner of the frame is drawn";
    EXPECT_LT(corner[1], 120);
    // This is the centre of the 120 by 80 shape. The object's fill has green 157 and the
    // background 246, so a value above 200 rules the fill out.
    const auto* middle = pixel(shot.value(), 260, 240);
    EXPECT_GT(middle[1], 200) << "nothing is filled: the cream ground shows";
}

TEST(OutlinedVectorGraphics, NoStrokeDrawsNothing) {
    ControlRun run;
    auto layout = layoutWith(run, R"({"name": "frame", "type": "rect", "x": 200, "y": 200, "width": 120,
        "height": 80, "class": "pallimo.ui.OutlinedVectorGraphics", "properties": {"strokeWidth": 0}})");
    auto shape = layout->find<engine::ShapeSprite>("frame");
    ASSERT_TRUE(shape);
    EXPECT_DOUBLE_EQ(shape->naturalWidth(), 0);
}

TEST(VectorGraphicsButton, EveryPressDipsAndComesBackOnItsOwn) {
    ControlRun run;
    auto layout = layoutWith(run, R"({"name": "shape", "type": "rect", "x": 200, "y": 200, "width": 120,
        "height": 80, "class": "pallimo.ui.VectorGraphicsButton"})");
    auto shape = layout->find<engine::ShapeSprite>("shape");
    ASSERT_TRUE(shape);
    run.press(250, 240);
    run.release(250, 240);
    run.press(250, 240);
    // Each press adds 10 to y, so two overlapping dips give 200 + 10 + 10.
    EXPECT_DOUBLE_EQ(shape->y, 220) << "two presses two frames apart";
    std::vector<std::pair<int, double>> changes;
    // Each return takes back its own 10 instead of restoring a remembered y, so y goes from 220 to
    // 210 and then to 200.
    for (int frame = 0; frame < 12; ++frame) {
        const double before = shape->y;
        run.frame();
        if (shape->y != before) {
            changes.emplace_back(frame, shape->y);
        }
    }
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_DOUBLE_EQ(changes[0].second, 210);
    EXPECT_DOUBLE_EQ(changes[1].second, 200);
    EXPECT_EQ(changes[1].first - changes[0].first, 2) << "each comes back a tenth of a second after its own press";
}

TEST(CreatorMarker, KeepsItsPointAndDrawsNothing) {
    struct Case {
        const char* anchor;
        engine::Point point;
    };
    // The marker's point is the placed position plus the anchor. The picture is 32 wide and high,
    // so its centre adds 16 to each coordinate.
    const Case cases[] = {{"[0, 0]", {400, 120}}, {"\"center\"", {400 + 16, 120 + 16}}};
    for (const Case& each : cases) {
        ControlRun run;
        auto layout = layoutWith(run, fmt::format(R"({{"name": "spot", "type": "image",
            "picture": "ui/icons/ui_icons#help_icon_small", "x": 400, "y": 120, "anchor": {},
            "class": "pallimo.creator.ui.CreatorMarker"}})",
                                                  each.anchor));
        auto entity = layout->findEntity("spot");
        ASSERT_TRUE(entity && entity->sprite());
        EXPECT_FALSE(dynamic_cast<engine::ImageSprite*>(entity->sprite())) << each.anchor;
        EXPECT_DOUBLE_EQ(entity->sprite()->naturalWidth(), 0);
        EXPECT_EQ((engine::Point{entity->sprite()->x, entity->sprite()->y}), each.point) << each.anchor;
    }
}

} // namespace
} // namespace brazemire::pallimo
