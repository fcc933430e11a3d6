/*
 * Bakes one set of sources twice, with one job and with eight, and compares the results byte by
 * byte. The sources cover pictures, music, a font and plain JSON, so output that depended on
 * thread order or on the time of baking could show up in one of them.
 */
#include "BakeFixture.h"

#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

class DeterminismTest : public BakeFixture {};

TEST_F(DeterminismTest, TwoBakesOfTheSameContentGiveTheSameBytes) {
    write("packs/common/ui/badge.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#f6c445"/><stop offset="1" stop-color="#d9483b" stop-opacity="0.3"/></radialGradient></defs>
  <ellipse cx="20" cy="15" rx="18" ry="12" fill="url(#g)" stroke="#3b2a35" stroke-width="1.5"/>
</svg>)svg");
    write("packs/common/ui/box.svg", kSquare);
    write("packs/common/audio/sfx/chime.abc", kTune);
    write("packs/common/audio/bgm/Brazemire - Little Waltz.abc",
          "X:1\nT:Little Waltz\nM:3/4\nL:1/8\nQ:1/4=140\nK:G\n%%MIDI program 1\nG2 B2 d2|c2 A2 F2|G6|]\n");
    write(
        "packs/loading_scene/fonts/roboto.font",
        R"({"package": "fonts-roboto-unhinted", "folder": "/usr/share/fonts/truetype/roboto/unhinted", "file": "Roboto-Regular.ttf"})");
    write("packs/bootstrap/debug_config.json", R"({"muteBGMOnly": false})");
    catalogue(R"({"bootstrap": [], "common": [], "loading_scene": []})");

    BakeOptions oneThread;
    oneThread.jobs = 1;
    BakeOptions manyThreads;
    manyThreads.jobs = 8;
    ASSERT_TRUE(bakeInto(root() / "first", oneThread).ok);
    // A folder of its own keeps the second bake from finding finished files or stamps of the
    // first.
    ASSERT_TRUE(bakeInto(root() / "second", manyThreads).ok);

    std::map<std::string, std::string> first = filesUnder(root() / "first");
    std::map<std::string, std::string> second = filesUnder(root() / "second");
    // One file for each of the six sources, plus the manifest. The fixed number also catches files
    // that are missing from both bakes, which the comparison alone would not.
    EXPECT_EQ(first.size(), 7u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        // A name absent from `second` gives an empty string and so counts as a difference.
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
        EXPECT_TRUE(second[name] == bytes) << name << " differs between the two bakes";
    }
}

} // namespace

} // namespace brazemire::bake
