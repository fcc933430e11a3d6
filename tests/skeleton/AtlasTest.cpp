/*
 * Feeds atlas texts to the parser and checks the pages and regions that come out. The shared
 * fixture text covers the full set of region fields, while texts written in the tests cover
 * several pages, omitted fields and faults. A failed parse returns a result whose error names the
 * file and the reason.
 */
#include "Fixture.h"

#include <gmock/gmock.h>

namespace brazemire::skeleton {
namespace {

using test::fixtureAtlas;
using ::testing::HasSubstr;

TEST(Atlas, ReadsPagesAndEveryRegionField) {
    const auto atlas = fixtureAtlas();
    ASSERT_EQ(atlas.pages().size(), 1U);
    EXPECT_EQ(atlas.pages()[0].file, "page.png");
    EXPECT_EQ(atlas.pages()[0].width, 64);
    EXPECT_EQ(atlas.pages()[0].height, 32);
    ASSERT_EQ(atlas.regions().size(), 3U);

    // Size (10, 6), orig (12, 8) and offset (1, 2) all differ, so a mix-up between these pairs
    // would show. Width and height stay as the text gives them, although the region is packed
    // rotated.
    const auto* rotated = atlas.findRegion("r");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->rotate);
    EXPECT_EQ(rotated->x, 16);
    EXPECT_EQ(rotated->y, 8);
    EXPECT_EQ(rotated->width, 10);
    EXPECT_EQ(rotated->height, 6);
    EXPECT_EQ(rotated->originalWidth, 12);
    EXPECT_EQ(rotated->originalHeight, 8);
    EXPECT_EQ(rotated->offsetX, 1);
    EXPECT_EQ(rotated->offsetY, 2);
    EXPECT_EQ(rotated->index, 3);
    EXPECT_FALSE(atlas.findRegion("a")->rotate);
    EXPECT_EQ(atlas.findRegion("missing"), nullptr);
}

TEST(Atlas, GivesRegionsTheirOwnPageAcrossSeveralPages) {
    // A blank line ends a page, and the next line names a new one; regions refer to their page by
    // index.
    const auto atlas = Atlas::parse("first.png\nsize: 4,4\nx\n  xy: 0, 0\n  size: 2, 2\n\n"
                                    "second.png\nsize: 8,8\nfilter: Nearest,Nearest\ny\n  rotate: false\n"
                                    "  xy: 1, 1\n  size: 3, 3\n",
                                    "two.atlas");
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    ASSERT_EQ(atlas->pages().size(), 2U);
    EXPECT_EQ(atlas->findRegion("x")->page, 0);
    EXPECT_EQ(atlas->findRegion("y")->page, 1);
    // An atlas that leaves out orig means the region was not trimmed.
    EXPECT_EQ(atlas->findRegion("y")->originalWidth, 3);
}

TEST(Atlas, BrokenTextNamesTheFileAndTheFault) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "names no page"},
        {"page.png\nsize: 4,4\na\n  xy: 0, 0\n", "has no size"},
        {"page.png\nsize: 4,4\na\n  xy: zero, 0\n  size: 1, 1\n", "not two whole numbers"},
        {"page.png\nsize: 4\n", "page size"},
    };
    for (const auto& broken : cases) {
        const auto atlas = Atlas::parse(broken.text, "broken.atlas");
        // Stops the test here, since the error may be read only from a failed result.
        ASSERT_FALSE(atlas.ok()) << broken.text;
        EXPECT_THAT(atlas.error(), HasSubstr("broken.atlas"));
        EXPECT_THAT(atlas.error(), HasSubstr(broken.reason));
    }
}

} // namespace
} // namespace brazemire::skeleton
