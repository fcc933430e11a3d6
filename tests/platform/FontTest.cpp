/*
 * Checks text drawing data made from a real font file. The fixture reads the file and hands its
 * bytes to loadFont, and the tests ask the font for line metrics, glyph bitmaps and kerning at
 * given pixel sizes. Most expectations are relations, such as twice the size giving about twice
 * the height, so they do not hang on exact pixels.
 */
#include "platform/Font.h"

#include "platform/Files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace brazemire::platform {
namespace {

/// The game's own font, from the system package it ships with.
constexpr const char* kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Result<std::vector<std::uint8_t>> bytes = files::read(kRoboto);
        // A failed assertion here makes googletest skip the test body, so the tests can use the
        // font without a check for null.
        ASSERT_TRUE(bytes) << bytes.error();
        Result<std::unique_ptr<Font>> loaded = loadFont(std::move(*bytes));
        ASSERT_TRUE(loaded) << loaded.error();
        font = std::move(*loaded);
    }

    // Adds up the coverage values of 0 to 255, so a half-covered edge pixel counts for half as
    // much as a full one.
    static int inked(const Glyph& glyph) { return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0); }

    std::unique_ptr<Font> font;
};

TEST_F(FontTest, LineMetricsScaleWithThePixelSize) {
    const LineMetrics small = font->lineMetrics(16);
    const LineMetrics large = font->lineMetrics(32);
    EXPECT_GT(small.ascender, 10);
    EXPECT_GT(small.descender, 2);
    // The spare pixel allows for the three numbers being rounded apart.
    EXPECT_GE(small.lineHeight, small.ascender + small.descender - 1);
    EXPECT_NEAR(large.ascender, 2 * small.ascender, 1.5);
    EXPECT_NEAR(large.lineHeight, 2 * small.lineHeight, 1.5);
}

TEST_F(FontTest, GlyphsSitOnTheBaselineAndAreCachedByCodePointAndStyle) {
    // The style holds the pixel size, whether the glyph is bold, and the width of its outline.
    const GlyphStyle regular{32, false, 0};
    // The reference is kept while other glyphs are made, so glyphs already handed out must not
    // move when the font adds more.
    const Glyph& a = font->glyph(U'A', regular);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 15);
    EXPECT_NEAR(a.bearingY, a.height, 1) << "a capital stands on the baseline";
    EXPECT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_EQ(*std::max_element(a.coverage.begin(), a.coverage.end()), 255);
    EXPECT_GT(a.advance, a.width - 2);

    const Glyph& g = font->glyph(U'g', regular);
    EXPECT_LT(g.bearingY, g.height) << "a descender reaches below the baseline";
    // Comparing addresses shows that the same glyph comes back rather than an equal copy. A size
    // of 33 must give another one.
    EXPECT_EQ(&font->glyph(U'A', regular), &a);
    EXPECT_NE(&font->glyph(U'A', GlyphStyle{33, false, 0}), &a);

    const Glyph& space = font->glyph(U' ', regular);
    // A space has no bitmap, but its advance still has to move the text along.
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_GT(space.advance, 4);

    // A code point the font lacks shows its missing-glyph box rather than nothing.
    const Glyph& missing = font->glyph(U'\U0001F600', regular);
    EXPECT_GT(inked(missing), 0);
    const Glyph& accented = font->glyph(U'é', regular);
    EXPECT_GT(accented.height, font->glyph(U'e', regular).height);
}

TEST_F(FontTest, BoldAndOutlineThickenTheInkButKeepTheRegularAdvance) {
    const Glyph& regular = font->glyph(U'H', GlyphStyle{24, false, 0});
    const Glyph& bold = font->glyph(U'H', GlyphStyle{24, true, 0});
    const Glyph& outlined = font->glyph(U'H', GlyphStyle{24, false, 2.0});
    // Bold must carry more than a tenth of extra ink. Multiplying before dividing keeps the
    // precision in whole numbers.
    EXPECT_GT(inked(bold), inked(regular) * 11 / 10);
    EXPECT_GE(bold.width, regular.width);
    EXPECT_DOUBLE_EQ(bold.advance, regular.advance);

    // An outline of 2 pixels adds 2 on each side, hence 4 in both directions. It also starts
    // further left and higher, which the bearings show.
    EXPECT_NEAR(outlined.width, regular.width + 4, 1.5);
    EXPECT_NEAR(outlined.height, regular.height + 4, 1.5);
    EXPECT_LT(outlined.bearingX, regular.bearingX);
    EXPECT_GT(outlined.bearingY, regular.bearingY);
    EXPECT_DOUBLE_EQ(outlined.advance, regular.advance);
    // The stroke keeps the inside filled: the centre of the crossbar is ink in both.
    const int middleRow = outlined.height / 2;
    // Coverage is stored row by row, so the index is the row times the width plus the column.
    EXPECT_GT(outlined.coverage[static_cast<std::size_t>(middleRow * outlined.width + outlined.width / 2)], 200);
}

TEST_F(FontTest, KerningPullsKnownPairsTogetherAndLeavesOthersAlone) {
    // Kerning is an offset in pixels, negative where a pair moves closer, and it doubles with the
    // size.
    EXPECT_LT(font->kerning(U'A', U'V', 32), -0.5);
    EXPECT_DOUBLE_EQ(font->kerning(U'H', U'H', 32), 0.0);
    EXPECT_NEAR(font->kerning(U'A', U'V', 64), 2 * font->kerning(U'A', U'V', 32), 0.2);
}

TEST(Font, RefusesBytesThatAreNoFont) {
    Result<std::unique_ptr<Font>> loaded = loadFont({1, 2, 3, 4, 5});
    ASSERT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().empty());
}

} // namespace
} // namespace brazemire::platform
