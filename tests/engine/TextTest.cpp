/*
 * Checks how text is measured, wrapped, aligned and drawn, using a real Roboto face because the
 * results depend on actual glyph metrics. The layout tests change a TextSprite and read its size
 * and lines straight back, without stepping a frame. The last test sends several texts through a
 * tree walk and batcher to a fake renderer and inspects the recorded draw call.
 */
#include "AssetFolder.h"
#include "Fakes.h"
#include "engine/DrawBatcher.h"
#include "engine/DrawContext.h"
#include "engine/Entity.h"
#include "engine/Font.h"
#include "engine/TextLayout.h"
#include "engine/TextSprite.h"
#include "engine/TreeWalk.h"
#include "platform/Font.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brazemire::engine {
namespace {

class TextTest : public ::testing::Test {
protected:
    static std::shared_ptr<Font> roboto() {
        auto face = platform::loadFont(testing::AssetFolder::robotoBytes());
        EXPECT_TRUE(face.ok());
        return std::make_shared<Font>(std::move(face.value()));
    }
    std::shared_ptr<Font> font = roboto();
};

TEST_F(TextTest, TheSizeIsKnownAtOnceAndIsTheInkPlusAMargin) {
    TextSprite text(font, "Quiche", 24);
    EXPECT_GT(text.naturalWidth(), 0);
    EXPECT_EQ(text.naturalWidth(), std::ceil(text.naturalWidth())) << "whole units";
    const auto& line = text.layout().lines().at(0);
    EXPECT_EQ(line.x, TextLayout::kMargin);
    // The margin is added on both sides before rounding up, so the width is a whole number that
    // never cuts into the line.
    EXPECT_EQ(text.naturalWidth(), std::ceil(line.width + 2 * TextLayout::kMargin));
    // Empty text gets no margin either: its size is zero, not twice the margin.
    TextSprite empty(font, "", 24);
    EXPECT_EQ(empty.naturalWidth(), 0);
    EXPECT_EQ(empty.naturalHeight(), 0);
}

TEST_F(TextTest, BoldKeepsTheRegularAdvances) {
    TextSprite regular(font, "Crème brûlée", 32);
    TextSprite bold(font, "Crème brûlée", 32);
    bold.setBold(true);
    EXPECT_EQ(regular.naturalWidth(), bold.naturalWidth());
    // The last glyph starts where it did in regular, so the advances before it add up to the same
    // length and turning bold on does not shift the text.
    EXPECT_EQ(regular.layout().glyphs().back().x, bold.layout().glyphs().back().x);
}

TEST_F(TextTest, LinesWrapGreedilyAtSpaces) {
    TextSprite text(font, "Cook the red hot soup now", 24);
    const double oneLine = text.naturalHeight();
    text.setWrapWidth(120);
    const auto& lines = text.layout().lines();
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        // The wrap width covers the margins too, so they are counted in here.
        EXPECT_LE(line.width + 2 * TextLayout::kMargin, 120) << line.text;
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    // Joining the lines with single spaces restores the input, which shows that wrapping drops
    // only the space at each break and splits no word.
    EXPECT_EQ(joined, "Cook the red hot soup now");
    EXPECT_GT(text.naturalHeight(), oneLine);
    // Greedy: the next word would not have fitted on any line but the last.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // When the next line is a single word, find returns npos and substr takes the whole line.
        const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
        EXPECT_GT(TextLayout::measure(*font, lines[i].text + " " + next, {24}).width(), 120);
    }
}

TEST_F(TextTest, AlignmentAndSpacingMoveLines) {
    TextSprite text(font, "A long first line\nshort", 24);
    text.setAlign(TextAlign::Right);
    const auto& lines = text.layout().lines();
    ASSERT_EQ(lines.size(), 2u);
    // Right alignment makes the right edges meet, so x plus width agrees although the lines differ
    // in length.
    EXPECT_NEAR(lines[1].x + lines[1].width, lines[0].x + lines[0].width, 1e-9);
    const double tight = text.naturalHeight();
    text.setLineSpacing(2);
    EXPECT_GT(text.naturalHeight(), tight);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirSizeOnScreenAndBatchTogether) {
    testing::FakeRenderer renderer;
    DrawBatcher batcher(renderer);
    auto root = Entity::create();
    for (const char* words : {"Vedori", "wins", "the cup"}) {
        auto entity = Entity::create();
        auto text = std::make_shared<TextSprite>(font, words, 24);
        text->setOutline(2, {0, 0, 0, 255});
        entity->addComponent(text);
        root->addChild(entity);
    }
    TreeWalk walk;
    Transform doubled;
    // Scales both axes by two, so size 24 text appears at 48 on the screen.
    doubled.a = doubled.d = 2;
    batcher.begin({});
    walk.draw(*root, DrawContext{batcher, doubled, 1, {}});
    batcher.present();
    // The three outlined texts sit on separate entities, yet share one call because their glyphs
    // come from the same texture.
    ASSERT_EQ(renderer.calls.size(), 1u) << "one glyph page, one draw call";
    EXPECT_GE(renderer.textureUpdates, 1);
    const auto& quad = renderer.calls[0].vertices;
    // Vertices 0 and 2 are taken as the top and bottom of the first quad.
    const double capitalHeight = quad[2].y - quad[0].y;
    EXPECT_GT(capitalHeight, 20) << "at twice the size, the outline of the V is rasterised large";
}

} // namespace
} // namespace brazemire::engine
