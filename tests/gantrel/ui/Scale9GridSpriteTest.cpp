/*
 * Checks where a framed panel puts its corners, strips and fill when it is built, resized or given
 * pictures that do not exist. Each test places a panel in a ControlRun, flattens the panel's
 * children into a list of centres, and compares that list by index with positions worked out from
 * width, height, thickness and offset. Child order is therefore part of what is checked. The list
 * is taken afresh after a resize, because the fill is replaced then.
 */
#include "gantrel/display/Scale9GridSprite.h"

#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/PatternSprite.h"
#include "gantrel/ui/ControlRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::ControlRun;

constexpr double kCornerW = ControlRun::kCornerWidth;
constexpr double kCornerH = ControlRun::kCornerHeight;

/// The panel's pieces in child order, with the centre of each.
struct Piece {
    engine::Sprite* sprite;
    double x;
    double y;
};

// The centre comes from position, anchor and natural size alone, so scale is left out and a scaled
// piece would be misplaced. A sprite at x 0 with anchor 10 and natural width 20 is centred on 0.
std::vector<Piece> piecesOf(const engine::Entity& panel) {
    std::vector<Piece> pieces;
    for (const auto& child : panel.children()) {
        // Children without a sprite are passed over, so the plain content entity of the resize
        // test does not shift the indices.
        if (engine::Sprite* sprite = child->sprite()) {
            pieces.push_back({sprite, sprite->x - sprite->anchorX + sprite->naturalWidth() / 2,
                              sprite->y - sprite->anchorY + sprite->naturalHeight() / 2});
        }
    }
    return pieces;
}

std::shared_ptr<Scale9GridSprite>
panelOf(ControlRun& run, double width, double height, double thickness, double offset,
        Scale9GridSprite::FramePictures pictures = Scale9GridSprite::FramePictures::tooltip()) {
    auto panel =
        std::make_shared<Scale9GridSprite>(0xFFFFFF, width, height, thickness, thickness, std::move(pictures), offset);
    run.place(panel);
    return panel;
}

/// Expected centres: corners top-left, top-right, bottom-right, bottom-left, then strips top, right, bottom,
/// left, then the fill, which is drawn last.
void expectLayout(const engine::Entity& panel, double w, double h, double t, double b, double cornerW, double cornerH,
                  const std::string& label) {
    const auto pieces = piecesOf(panel);
    // A fatal failure leaves this helper before the fixed indices up to 8 are read.
    ASSERT_EQ(pieces.size(), 9U) << label;
    // With w 636 and b 2 the left corners end at -316 while the fill begins at -318, so b is how
    // far the frame overlaps the fill.
    const double left = -w / 2 - cornerW / 2 + b;
    const double right = w / 2 + cornerW / 2 - b;
    const double top = -h / 2 - cornerH / 2 + b;
    const double bottom = h / 2 + cornerH / 2 - b;
    // For 636 by 110 with t 20 and b 2, the top strip is centred on -55 - 10 + 2 = -63 and spans
    // -73 to -53.
    const double expected[8][2] = {
        {left, top},
        {right, top},
        {right, bottom},
        {left, bottom},
        {0, -h / 2 - t / 2 + b},
        {w / 2 + t / 2 - b, 0},
        {0, h / 2 + t / 2 - b},
        {-w / 2 - t / 2 + b, 0},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(pieces[i].x, expected[i][0]) << label << " piece " << i;
        EXPECT_DOUBLE_EQ(pieces[i].y, expected[i][1]) << label << " piece " << i;
    }
    for (int i : {4, 6}) {
        EXPECT_DOUBLE_EQ(pieces[i].sprite->naturalWidth(), w) << label << " across strip " << i;
        EXPECT_DOUBLE_EQ(pieces[i].sprite->naturalHeight(), t) << label << " across strip " << i;
    }
    for (int i : {5, 7}) {
        EXPECT_DOUBLE_EQ(pieces[i].sprite->naturalWidth(), t) << label << " down strip " << i;
        EXPECT_DOUBLE_EQ(pieces[i].sprite->naturalHeight(), h) << label << " down strip " << i;
    }
    auto* fill = dynamic_cast<engine::FillSprite*>(pieces[8].sprite);
    ASSERT_NE(fill, nullptr) << label << ": the fill is drawn over the frame";
    EXPECT_DOUBLE_EQ(fill->naturalWidth(), w) << label;
    EXPECT_DOUBLE_EQ(fill->naturalHeight(), h) << label;
    EXPECT_DOUBLE_EQ(pieces[8].x, 0) << label;
    EXPECT_DOUBLE_EQ(pieces[8].y, 0) << label;
}

TEST(Scale9GridSprite, FramesItsFillAtEverySize) {
    struct Case {
        double width;
        double height;
        double thickness;
        double offset;
    };
    // Zero sizes follow the same formulas: at 450 by 0 the top and bottom strips sit at -8 and 8
    // and overlap each other, and at thickness 0 the corners still keep their full size.
    const Case cases[] = {{636, 110, 20, 2}, {450, 0, 20, 2}, {0, 80, 20, 2}, {120, 60, 20, 0}, {120, 60, 0, 2}};
    for (const Case& each : cases) {
        ControlRun run;
        auto panel = panelOf(run, each.width, each.height, each.thickness, each.offset);
        expectLayout(*panel->entity(), each.width, each.height, each.thickness, each.offset, kCornerW, kCornerH,
                     std::to_string(each.width) + "x" + std::to_string(each.height));
    }
}

TEST(Scale9GridSprite, ResizingReplacesTheFillAndMovesTheFrame) {
    ControlRun run;
    auto panel = panelOf(run, 450, 0, 20, 2);
    auto& entity = *panel->entity();
    auto firstFill = panel->centerFillSprite();
    auto content = engine::Entity::create("content");
    entity.addChild(content);

    panel->setHeight(75);
    expectLayout(entity, 450, 75, 20, 2, kCornerW, kCornerH, "taller");
    EXPECT_NE(panel->centerFillSprite(), firstFill);
    EXPECT_TRUE(firstFill->entity() == nullptr || firstFill->isDisposed());
    EXPECT_LT(content->indexInParent(), panel->centerFillSprite()->entity()->indexInParent())
        << "content added before a resize ends up under the new fill";

    panel->setWidth(300);
    panel->setWidth(300);
    expectLayout(entity, 300, 75, 20, 2, kCornerW, kCornerH, "narrower, twice");
    run.frame();
    // Nine pieces and the content entity make ten, so two width changes and one height change have
    // left no extra child behind.
    EXPECT_EQ(entity.children().size(), 10U) << "old fills leave with their entities";
}

TEST(Scale9GridSprite, AMissingPictureCountsAsNothing) {
    ControlRun run;
    auto pictures = Scale9GridSprite::FramePictures::tooltip();
    pictures.topLeftCornerPath = "ui/tooltip/no_such_corner";
    pictures.topSidePath = "ui/tooltip/no_such_side";
    auto panel = panelOf(run, 100, 50, 20, 2, pictures);
    const auto pieces = piecesOf(*panel->entity());
    ASSERT_EQ(pieces.size(), 9U);
    // With a corner width of 0 the usual formula shrinks to -w / 2 + b, here -48, and the piece
    // still holds its index.
    EXPECT_DOUBLE_EQ(pieces[0].x, -50 + 2) << "a corner without a picture is 0 by 0";
    EXPECT_DOUBLE_EQ(pieces[0].y, -25 + 2);
    EXPECT_DOUBLE_EQ(pieces[4].sprite->naturalHeight(), 20) << "a strip keeps its size";
}

} // namespace
} // namespace brazemire::gantrel
