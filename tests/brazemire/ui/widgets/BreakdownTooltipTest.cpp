/*
 * Checks how a two-column tooltip lays out its rows, its frame and its rules, by adding lines and
 * reading back the sprites' places, sizes and texts. The fixture builds the tooltip 450 wide in a
 * headless run, so expected heights come from the measured font and not from fixed numbers. Scale
 * and column offsets are set once in the constructor, before any line is added, and the tests
 * repeat them as 0.75, -100 and -70.
 */
#include "brazemire/ui/tooltip/BreakdownTooltip.h"

#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/Color.h"
#include "engine/TextSprite.h"
#include "gantrel/display/Scale9GridSprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire {
namespace {

constexpr std::uint32_t kBonusGreen = 0x009933;

class BreakdownTooltipTest : public ::testing::Test {
protected:
    BreakdownTooltipTest() {
        tooltip = run.add(std::make_shared<BreakdownTooltip>(450), "tooltip");
        // The recipe card's columns.
        tooltip->setTextScale(0.75);
        tooltip->setLeftColumnXOffset(-100);
        tooltip->setRightColumnXOffset(-70);
        font = run.run.root().getComponent<gantrel::FontFetcher>()->getVectorFont("fonts/roboto");
    }

    // Both at() and the reference cast throw, for an index past the end or a line of another type,
    // so a wrong index fails the test instead of reading a wrong object.
    const BreakdownLine& row(std::size_t index) const {
        return dynamic_cast<const BreakdownLine&>(*tooltip->lines().at(index));
    }

    // Declared first and so destroyed last, after the fixture has let go of the tooltip and the
    // font.
    test::WidgetRun run;
    std::shared_ptr<BreakdownTooltip> tooltip;
    std::shared_ptr<engine::Font> font;
};

TEST_F(BreakdownTooltipTest, RowsStandOneRowApartAndTheFrameFitsThem) {
    EXPECT_DOUBLE_EQ(tooltip->getTooltipTextHeight(), 0);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0) << "unseen until shown";
    tooltip->addLine("+12", "Theme Hits", font, kBonusGreen);
    tooltip->addLine("+3", "Judge Likes", font, 0x0000FF);
    tooltip->addLine("-2", "Trait", font, 0xFF0000);
    tooltip->addHorizontalRule(26);
    tooltip->addLine("40", "POWER", font);

    const auto& first = *row(0).get_leftVectorTextSprite();
    // The natural height is unscaled; the text scale of 0.75 turns it into the height a row takes.
    const double rowHeight = first.naturalHeight() * 0.75;
    // With a height of zero the sums below would hold without showing any spacing.
    ASSERT_GT(rowHeight, 0);
    EXPECT_DOUBLE_EQ(first.fontSize(), 36);
    // The rule counts as a full row. With rows 30 high the text is 5 * 30 + 10 = 160, the frame
    // 180, and the container stands at -80.
    EXPECT_DOUBLE_EQ(tooltip->getTooltipTextHeight(), 5 * rowHeight + 10);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelHeight(), 5 * rowHeight + 10 + 20);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelWidth(), 450);
    EXPECT_DOUBLE_EQ(tooltip->container()->y, -(5 * rowHeight + 10) / 2) << "the rows are centred on the origin";
    // Index 3 is the rule, which is no BreakdownLine, so row(3) would throw.
    for (std::size_t i : {0U, 1U, 2U, 4U}) {
        EXPECT_DOUBLE_EQ(row(i).get_leftVectorTextSprite()->y, static_cast<double>(i) * rowHeight + 10) << i;
        EXPECT_DOUBLE_EQ(row(i).get_rightVectorTextSprite()->y, static_cast<double>(i) * rowHeight + 10) << i;
    }
    EXPECT_EQ(engine::rgbOf(row(0).get_rightVectorTextSprite()->color()), kBonusGreen);
    EXPECT_TRUE(row(0).get_rightVectorTextSprite()->bold());
}

TEST_F(BreakdownTooltipTest, ValuesEndAtTheLeftColumnAndLabelsBeginAtTheRightOne) {
    tooltip->addLine("+1234567890", "Theme Hits", font);
    tooltip->addLine(std::nullopt, "Judge Likes", font);
    for (std::size_t i : {0U, 1U}) {
        const auto& left = *row(i).get_leftVectorTextSprite();
        const auto& right = *row(i).get_rightVectorTextSprite();
        // This is the sprite's left edge. Expecting it one scaled width left of -100 puts the
        // right edge at -100: a value 120 wide runs from -220 to -100.
        EXPECT_DOUBLE_EQ(left.x - left.anchorX * left.scaleX, -100 - left.naturalWidth() * 0.75) << i;
        EXPECT_DOUBLE_EQ(right.x, -70) << i;
        EXPECT_DOUBLE_EQ(right.anchorX, 0) << i;
    }
    EXPECT_GT(row(0).get_leftVectorTextSprite()->naturalWidth() * 0.75, 100) << "wider than its column, it grows left";
    EXPECT_EQ(row(1).get_leftVectorTextSprite()->text(), "");
}

TEST_F(BreakdownTooltipTest, ARuleIsCentredWhateverTheColumns) {
    tooltip->addLine("+1", "Theme Hits", font);
    tooltip->addHorizontalRule(26);
    const auto& rule = *dynamic_cast<const HorizontalLine&>(*tooltip->lines().at(1)).get_horizontalVectorTextSprite();
    EXPECT_EQ(rule.text(), std::string(26, '_'));
    EXPECT_FALSE(rule.bold());
    EXPECT_DOUBLE_EQ(rule.x, 0);
    // Half the natural width as anchor and x at 0 put the middle of the underscores on the origin,
    // so the offsets -100 and -70 play no part.
    EXPECT_DOUBLE_EQ(rule.anchorX, rule.naturalWidth() / 2);
}

TEST_F(BreakdownTooltipTest, ASingleTextChangesNothing) {
    tooltip->addLine("+1", "Theme Hits", font);
    // Taken before setText() so that the comparison shows the call leaves the height alone.
    const double height = tooltip->getTooltipTextHeight();
    tooltip->setText("Tooltip");
    ASSERT_EQ(tooltip->lines().size(), 1U);
    EXPECT_EQ(row(0).get_rightVectorTextSprite()->text(), "Theme Hits");
    EXPECT_DOUBLE_EQ(tooltip->getTooltipTextHeight(), height);
    EXPECT_EQ(tooltip->textSprite(), nullptr) << "no single text was made";
}

} // namespace
} // namespace brazemire
