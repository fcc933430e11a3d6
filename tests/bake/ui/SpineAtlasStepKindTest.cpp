/*
 * Bakes a small effect pack and checks what happens to the atlas text beside its picture. The
 * fixture writes one SVG, each test writes an atlas whose page is declared as 10 by 6, and the
 * bake either copies that text unchanged or fails with a problem naming the atlas.
 */
#include "BakeFixture.h"

#include <gtest/gtest.h>

namespace brazemire::bake {

namespace {

class SpineAtlasStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        catalogue(R"({"common": []})");
        write("packs/common/effects/fx/fx.svg", kSquare);
    }

    static std::string atlas(const std::string& page, const std::string& xy, const std::string& size) {
        return "\n" + page +
               "\nsize: 10,6\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbit\n  rotate: false\n  xy: " +
               xy + "\n  size: " + size + "\n  orig: " + size + "\n  offset: 0, 0\n  index: -1\n";
    }
};

TEST_F(SpineAtlasStepKindTest, CopiesAnAtlasWhosePagesAndRegionsAreSound) {
    // The region touches the far edges exactly, 2 + 8 = 10 and 1 + 5 = 6, so a bounds check that
    // refused equality would fail here.
    write("packs/common/effects/fx/fx.atlas", atlas("fx.png", "2, 1", "8, 5"));
    BakeReport report = bake();
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(read(output() / "common/effects/fx/fx.atlas"), read(content() / "packs/common/effects/fx/fx.atlas"));
    EXPECT_TRUE(std::filesystem::exists(output() / "common/effects/fx/fx.png"));
}

TEST_F(SpineAtlasStepKindTest, RefusesPagesWithoutPicturesAndRegionsOutsideTheirPage) {
    struct Case {
        std::string page, xy, size, words;
    };
    for (const Case& c : {Case{"missing.png", "0, 0", "4, 4", "has no picture beside it"},
                          Case{"fx.png", "4, 0", "8, 4", "outside its 10 x 6 page"},
                          Case{"fx.png", "0, 3", "4, 4", "outside its 10 x 6 page"},
                          Case{"fx.png", "-1, 0", "4, 4", "outside its 10 x 6 page"}}) {
        // Each pass overwrites the same atlas, so one fault is present at a time: 4 + 8 = 12
        // passes the width, 3 + 4 = 7 the height.
        write("packs/common/effects/fx/fx.atlas", atlas(c.page, c.xy, c.size));
        BakeReport report = bake();
        EXPECT_FALSE(report.ok) << c.words;
        EXPECT_TRUE(reports(report, "effects/fx/fx.atlas", c.words)) << c.page << " " << c.xy << " " << c.size;
    }
}

} // namespace

} // namespace brazemire::bake
