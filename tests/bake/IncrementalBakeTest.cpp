/*
 * Bakes small pack trees several times over and checks which steps run on each pass. Within a
 * test, every bake works on the same content and output folders, so what one bake leaves behind
 * decides what the next may skip. The incremental tests start from a complete six-step bake and
 * then change a single thing: the baker's identity, a source, a folder setting or an output. The
 * interruption test starts from an empty tree instead and stops a bake partway. Results are read
 * from the lists and counts in the bake report, and from the files on disk.
 */
#include "BakeFixture.h"

#include <fstream>
#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class IncrementalBakeTest : public BakeFixture {
protected:
    // The two assertions pin the starting point that the tests rely on. Six steps are planned:
    // three pictures, one sound, one JSON file and one listed step. A source added here changes
    // the count of 6 used in the tests below.
    void SetUp() override {
        BakeFixture::SetUp();
        write("packs/common/ui/arrow.svg", kSquare);
        write("packs/common/ui/box.svg", kSquare);
        write("packs/common/bg/wall.svg", kSquare);
        write("packs/common/audio/sfx/chime.abc", kTune);
        write("packs/bootstrap/debug_config.json", R"({"muteBGMOnly": false})");
        // This step reads the baked arrow.png, not the SVG, which makes it depend on another
        // step's output. That gives the tree one two-step chain, which the edited-source test
        // follows.
        write("packs/common/joined.listed", "input: assets:common/ui/arrow.png\noutput: common/joined.bin\n");
        BakeReport first = bake();
        ASSERT_TRUE(first.ok);
        ASSERT_EQ(first.baked.size(), 6u);
    }
};

TEST_F(IncrementalBakeTest, ASecondBakeWithNothingChangedRunsNoStep) {
    BakeReport again = bake();
    EXPECT_TRUE(again.ok);
    EXPECT_THAT(again.baked, IsEmpty());
    EXPECT_EQ(again.upToDate, 6u);
}

TEST_F(IncrementalBakeTest, AStampFromAnotherBuildOfTheBakerBakesTheStepAgain) {
    // A rebuilt baker may shape the same sources differently, so nothing it did not stamp itself is current.
    BakeOptions rebuilt;
    rebuilt.bakerIdentity = "program rebuilt";
    BakeReport afterRebuild = bake(rebuilt);
    EXPECT_TRUE(afterRebuild.ok);
    EXPECT_EQ(afterRebuild.baked.size(), 6u);
    EXPECT_EQ(afterRebuild.upToDate, 0u);
    // The second bake under the new identity finds its own stamps and runs nothing. The default
    // identity on the next line then finds stamps it did not write, so all six steps run once
    // more.
    EXPECT_THAT(bake(rebuilt).baked, IsEmpty());
    EXPECT_EQ(bake().baked.size(), 6u);

    // The running program names itself the same way each time it asks, or no bake would ever be current.
    std::string self = Baker::programIdentity();
    EXPECT_THAT(self, ::testing::StartsWith("program "));
    EXPECT_EQ(self, Baker::programIdentity());
}

TEST_F(IncrementalBakeTest, AnEditedSourceRerunsItsStepAndTheStepsThatReadItsOutput) {
    write(
        "packs/common/ui/arrow.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"><rect width="10" height="6" fill="#2a9d8f"/></svg>)");
    BakeReport again = bake();
    EXPECT_TRUE(again.ok);
    // ElementsAre also checks the order: the picture has to be finished before the listed step
    // that reads it. The box, the wall, the sound and the JSON file stay out of the list.
    EXPECT_THAT(again.baked, ElementsAre("common/ui/arrow.png", "listed common/joined.listed"));
}

TEST_F(IncrementalBakeTest, ATouchThatLeavesTheContentAloneRerunsNothing) {
    std::filesystem::path svg = content() / "packs/common/ui/box.svg";
    // Moving the time five seconds ahead makes the file look newer than its output, so a check
    // that went by time alone would rerun the step.
    std::filesystem::last_write_time(svg, std::filesystem::last_write_time(svg) + std::chrono::seconds(5));
    EXPECT_THAT(bake().baked, IsEmpty());
}

TEST_F(IncrementalBakeTest, AnOutputThatWasDeletedOrAlteredIsBakedAgain) {
    std::filesystem::remove(output() / "common/ui/box.png");
    {
        // Appending one byte leaves the file in place but changes its content, so checking that
        // the output exists would not be enough. The inner block closes the stream, which flushes
        // the byte before the next bake looks at the file.
        std::ofstream altered(output() / "common/audio/sfx/chime.mp3", std::ios::binary | std::ios::app);
        altered << "x";
    }
    EXPECT_THAT(bake().baked, UnorderedElementsAre("common/ui/box.png", "common/audio/sfx/chime.mp3"));
    EXPECT_THAT(bake().baked, IsEmpty());
}

TEST_F(IncrementalBakeTest, AChangedFolderSettingRerunsOnlyThatFolder) {
    write("packs/common/bg/bake.json", R"({"density": 1})");
    BakeReport again = bake();
    EXPECT_THAT(again.baked, ElementsAre("common/bg/wall.png"));
    // A PNG header stores the width in bytes 16 to 19 and the height in bytes 20 to 23, highest
    // byte first. For sizes below 256 the last byte of each holds the whole value.
    std::string png = read(output() / "common/bg/wall.png");
    // Width and height of the PNG header: the 10 x 6 drawing at density 1.
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 10);
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 6);
}

TEST_F(IncrementalBakeTest, ARemovedSourceTakesItsOutputAndManifestEntryWithIt) {
    remove("packs/common/ui/box.svg");
    BakeReport again = bake();
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(std::filesystem::exists(output() / "common/ui/box.png"));
    EXPECT_EQ(read(output() / "manifest.json").find("ui/box.png"), std::string::npos);
    // The arrow's entry must still be there, otherwise an empty manifest would satisfy the check
    // above.
    EXPECT_NE(read(output() / "manifest.json").find("ui/arrow.png"), std::string::npos);
}

TEST_F(IncrementalBakeTest, AFailedStepIsRetriedOnTheNextBakeWhileTheOthersStayBaked) {
    write("packs/common/ui/box.svg", "<svg");
    BakeReport broken = bake();
    EXPECT_FALSE(broken.ok);
    // The bake in SetUp succeeded and left a manifest, so this shows that a failed bake also takes
    // away the earlier one.
    EXPECT_FALSE(std::filesystem::exists(output() / "manifest.json"));
    write("packs/common/ui/box.svg", kSquare);
    BakeReport mended = bake();
    EXPECT_TRUE(mended.ok);
    EXPECT_THAT(mended.baked, ElementsAre("common/ui/box.png"));
    EXPECT_TRUE(std::filesystem::exists(output() / "manifest.json"));
}

class InterruptedBakeTest : public BakeFixture {};

TEST_F(InterruptedBakeTest, StopsStartingStepsAndKeepsWhatFinishedForTheNextBake) {
    write("packs/common/stop.listed", "interrupt\noutput: common/stop.bin\n");
    write("packs/common/ui/a.svg", kSquare);
    write("packs/common/ui/b.svg", kSquare);
    BakeOptions oneAtATime;
    // With a single job the steps run one after another. The listed step comes first and
    // interrupts the bake before either picture starts; with more jobs a picture could already be
    // under way.
    oneAtATime.jobs = 1;
    BakeReport interrupted = bake(oneAtATime);
    EXPECT_FALSE(interrupted.ok);
    EXPECT_TRUE(reports(interrupted, "", "the bake was interrupted"));
    // The step that raises the interrupt still runs to its end, so it counts as baked.
    EXPECT_THAT(interrupted.baked, ElementsAre("listed common/stop.listed"));
    EXPECT_FALSE(std::filesystem::exists(output() / "common/ui/a.png"));
    EXPECT_FALSE(std::filesystem::exists(output() / "manifest.json"));

    // Dropping the interrupt line changes the step's source, so it runs again along with the two
    // pictures that never started.
    write("packs/common/stop.listed", "output: common/stop.bin\n");
    BakeReport resumed = bake(oneAtATime);
    EXPECT_TRUE(resumed.ok);
    EXPECT_THAT(resumed.baked, ElementsAre("listed common/stop.listed", "common/ui/a.png", "common/ui/b.png"));
}

} // namespace

} // namespace brazemire::bake
