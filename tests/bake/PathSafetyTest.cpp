/*
 * Checks that names from files, step outputs, links and the catalogue cannot lead a bake outside
 * its pack folders. The first tests call the PackPaths functions directly, where a name without a
 * problem gives nullopt and a refused one gives the reason as text. The later tests run whole
 * bakes on trees holding one kind of bad name or link, and look for both the reported problem and
 * the absence of the file that would have been written.
 */
#include "BakeFixture.h"
#include "bake/PackPaths.h"

#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

using ::testing::HasSubstr;

TEST(PackPathsTest, FileNamesMustStayInsideTheirPack) {
    // Each pair holds a name and a fragment that its reason must contain, so a name refused on the
    // wrong grounds fails too.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"../escape.png", "\"..\""},
        {"ui/../../escape.png", "\"..\""},
        {"/etc/passwd", "starts with \"/\""},
        {"ui\\arrow.png", "backslash"},
        {"ui//arrow.png", "empty path component"},
        {"ui/./arrow.png", "\".\" path component"},
        {"ui/arrow.png/", "empty path component"},
        {std::string("ui/a\nb.png"), "control character"},
        {"", "empty"},
    };
    for (const auto& [name, reason] : refused) {
        std::optional<std::string> problem = PackPaths::fileNameProblem(name);
        // This has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(problem.has_value()) << name;
        EXPECT_THAT(*problem, HasSubstr(reason)) << name;
    }
    for (std::string name : {"audio/bgm/Brazemire - Dever uza Vara's Theme.mp3", "ui/VersusBG/VersusBG.atlas",
                             "LoadingScene.scene", "images/ui/countdown/1.png"}) {
        EXPECT_EQ(PackPaths::fileNameProblem(name), std::nullopt) << name;
    }
}

TEST(PackPathsTest, PackNamesAreLowerCaseWordsJoinedByUnderscores) {
    for (std::string name : {"common", "a_world_map_scene", "bgm_middle_east", "lordfuzzywinkles"}) {
        EXPECT_EQ(PackPaths::packNameProblem(name), std::nullopt) << name;
    }
    // Upper case, separators, spaces, punctuation, ".." and the empty name are each refused,
    // because a pack name is a single folder name.
    for (std::string name : {"", "..", "Common", "a/b", "a\\b", "pack-1%", "a b"}) {
        EXPECT_NE(PackPaths::packNameProblem(name), std::nullopt) << name;
    }
}

TEST(PackPathsTest, PicturesSoundsAndFontsAreNamedWithoutTheirExtension) {
    // Only the listed kinds of media lose their ending; scenes, JSON files and
    // "sumting.atlas.orig" keep their full name. A dot in a folder is no extension, so
    // "ui.v2/arrow" is not cut down to "ui".
    const std::vector<std::pair<std::string, std::string>> names = {
        {"audio/sfx/cheer.mp3", "audio/sfx/cheer"},
        {"ui/bg/base_bg_default.jpg", "ui/bg/base_bg_default"},
        {"fonts/roboto.ttf", "fonts/roboto"},
        {"world_map/full_map.json", "world_map/full_map.json"},
        {"LoadingScene.scene", "LoadingScene.scene"},
        {"judge_reactions/sumting/sumting.atlas.orig", "judge_reactions/sumting/sumting.atlas.orig"},
        {"images/ui/countdown/1", "images/ui/countdown/1"},
        {"ui.v2/arrow", "ui.v2/arrow"},
    };
    for (const auto& [file, asset] : names) {
        EXPECT_EQ(PackPaths::assetNameOf(file), asset);
    }
}

class UnsafeOutputTest : public BakeFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnsafeOutputTest, AStepThatWouldWriteOutsideItsPackIsRefusedBeforeAnythingIsWritten) {
    // The listed step kind splits the output at its first slash. "common/../../escape.bin" thus
    // becomes pack "common" with file "../../escape.bin", while "../escape.bin" becomes pack ".."
    // with file "escape.bin". Both halves of an output therefore need checking.
    write("packs/common/escape.listed", "output: " + GetParam() + "\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "escape.listed", "whose name")) << GetParam();
    EXPECT_FALSE(std::filesystem::exists(root() / "escape.bin"));
    // Not even the output folder may exist, which shows that the refusal comes before the first
    // write.
    EXPECT_FALSE(std::filesystem::exists(output()));
}

// "common//escape.bin" leaves the file name "/escape.bin", which starts with a slash, and
// "Common/escape.bin" fails on the capital letter of its pack.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeOutputTest,
                         ::testing::Values("common/../../escape.bin", "../escape.bin", "common//escape.bin",
                                           "common/ui\\escape.bin", "Common/escape.bin"));

class LinkTest : public BakeFixture {};

TEST_F(LinkTest, ALinkInThePackTreeIsRefusedRatherThanFollowed) {
    write("outside/secret.json", "{}");
    // Creating a link does not create its parent folders, so the pack folder has to exist first.
    std::filesystem::create_directories(content() / "packs/common");
    std::filesystem::create_symlink(content() / "outside/secret.json", content() / "packs/common/secret.json");
    // A linked folder is tested beside the linked file, since walking into it would bring in a
    // whole outside tree.
    std::filesystem::create_directory_symlink(content() / "outside", content() / "packs/common/more");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "packs/common/secret.json", "is a link"));
    EXPECT_TRUE(reports(report, "packs/common/more", "is a link"));
    EXPECT_FALSE(std::filesystem::exists(output() / "common/secret.json"));
}

class CatalogueSafetyTest : public BakeFixture {};

TEST_F(CatalogueSafetyTest, UnsafeNamesInTheCatalogueAreRefused) {
    // Three faults sit in two files, and all three must appear in one report, so reading may not
    // stop at the first.
    catalogue(R"({"common": ["../../etc/passwd"], "Bad": []})", R"([{"layout": "../Evil", "packs": ["common"]}])");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "packs.json", "\"../../etc/passwd\" of pack \"common\" contains \"..\""));
    EXPECT_TRUE(reports(report, "packs.json", "pack name \"Bad\""));
    EXPECT_TRUE(reports(report, "scenes.json", "the layout name contains \"..\""));
}

} // namespace

} // namespace brazemire::bake
