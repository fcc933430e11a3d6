/*
 * Checks what the baker says and leaves behind when sources cannot be baked. A table of broken
 * sources, run one by one, fixes the file, line and reason that each must be reported with. The
 * tests after it cover a check that writes nothing, and steps whose inputs are absent, failed,
 * claimed twice or waiting on each other.
 */
#include "BakeFixture.h"

#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

// One row of the table. `file` is relative to the content folder, and `words` need be just a part
// of the reason.
struct BrokenSource {
    std::string file;
    std::string text;
    // Counted from 1; 0 stands for a problem that is not tied to a line, such as a file type that
    // no step bakes.
    int line;
    std::string words;
};

// GoogleTest finds this by the type's namespace, so it must stay beside BrokenSource; without it a
// failing case would print as raw bytes.
void PrintTo(const BrokenSource& source, std::ostream* out) {
    *out << source.file;
}

class ErrorReportTest : public BakeFixture, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(ErrorReportTest, ABrokenSourceStopsTheBakeNamingTheFileLineAndReason) {
    const BrokenSource& broken = GetParam();
    // A good source beside the broken one: the single problem expected below shows that it is not
    // reported as well.
    write("packs/common/ui/fine.svg", kSquare);
    write(broken.file, broken.text);
    // A check without baking must find the same problem as a real bake, with the same line and
    // reason.
    for (bool checkOnly : {true, false}) {
        BakeOptions options;
        options.checkOnly = checkOnly;
        BakeReport report = bake(options);
        EXPECT_FALSE(report.ok);
        // Fatal, since front() needs an entry. The message guards against an empty list for the
        // same reason.
        ASSERT_EQ(report.problems.size(), 1u) << (report.problems.empty() ? "" : report.problems[0].text());
        const Diagnostic& problem = report.problems.front();
        // Compares the whole path, which is stricter than the suffix match of reports().
        EXPECT_EQ(problem.file, (content() / broken.file).string());
        EXPECT_EQ(problem.line, broken.line);
        EXPECT_THAT(problem.reason, ::testing::HasSubstr(broken.words));
    }
    EXPECT_FALSE(std::filesystem::exists(output() / "manifest.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ErrorReportTest,
    ::testing::Values(
        BrokenSource{"packs/common/ui/sheet.json", "{\n  \"atlases\": [\n    {\"image\": \"a.png\",}\n  ]\n}\n", 3,
                     "not valid JSON"},
        BrokenSource{"packs/common/LoadingScene.scene", "{\"objects\": [}", 1, "not valid JSON"},
        BrokenSource{"packs/bootstrap/traits.json", "{\"data\": {}}", 1, "needs a \"version\""},
        BrokenSource{"packs/bootstrap/tips.json", "{\"version\": \"1_0_0\",\n \"data\": [],\n \"rows\": []}", 3,
                     "has the key \"rows\""},
        BrokenSource{"packs/bootstrap/debug_config.json", "[true]", 1, "must hold a JSON object"},
        BrokenSource{"packs/common/ui/bad.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n<rect\n", 3,
                     "not a usable SVG"},
        BrokenSource{"packs/common/ui/linked.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"4\" height=\"4\">\n<defs><rect id=\"r\" width=\"4\" height=\"4\"/></defs>\n"
                     "<use xlink:href=\"#r\"/>\n<image xlink:href=\"../../secret.png\" width=\"4\" "
                     "height=\"4\"/>\n</svg>",
                     4, "links to \"../../secret.png\""},
        BrokenSource{"packs/common/ui/sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", 1, "needs a width"},
        BrokenSource{"packs/common/audio/sfx/sour.abc", "X:1\nT:Sour\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\nc2 H3 d2|\n", 7,
                     "not valid ABC: Malformed note"},
        BrokenSource{"packs/common/audio/sfx/two.abc", "X:1\nT:One\nK:C\nC4|]\n\nX:2\nT:Two\nK:C\nD4|]\n", 6,
                     "second tune"},
        BrokenSource{"packs/common/notes.txt", "hello", 0, "no step kind bakes files \".txt\""},
        BrokenSource{"packs/stray.svg", "<svg/>", 0, "beside the pack folders"},
        BrokenSource{"packs/common/bake.json", "{\"densty\": 1}", 0, "which no step kind reads"},
        BrokenSource{"packs/common/ui/bake.json", "{\"density\": \"high\"}", 0, "must be a number"},
        BrokenSource{"packs/common/wide.listed", "output: comon/x.bin\n", 0, "pack list does not have"},
        BrokenSource{"packs/common/flat.listed", "output: common/flat.png\n", 0,
                     "gives the picture flat.png no density"}));

class CheckOnlyTest : public BakeFixture {};

TEST_F(CheckOnlyTest, ChecksEverySourceAndWritesNothing) {
    write("packs/common/ui/fine.svg", kSquare);
    write("packs/common/audio/sfx/chime.abc", kTune);
    write("packs/bootstrap/debug_config.json", "{}");
    BakeOptions options;
    options.checkOnly = true;
    EXPECT_TRUE(bake(options).ok);
    // Not even the output folder may be created, which is stricter than finding no manifest.
    EXPECT_FALSE(std::filesystem::exists(output()));
}

class StepInputTest : public BakeFixture {};

TEST_F(StepInputTest, AStepReadingAFileThatNothingMakesNamesThatFile) {
    // The input is neither in the content folder nor the output of a step, and the problem names
    // that absent file, not the .listed file asking for it.
    write("packs/common/needs.listed", "input: packs/common/ui/absent.svg\noutput: common/needs.bin\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "packs/common/ui/absent.svg", "does not exist and no step makes"));
}

TEST_F(StepInputTest, AStepThatReadsAFailedStepsOutputIsNotBaked) {
    write("packs/common/ui/broken.svg", "<svg");
    // The prefix "assets:" refers to the output of another step, here the picture that broken.svg
    // would have become.
    write("packs/common/needs.listed", "input: assets:common/ui/broken.png\noutput: common/needs.bin\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "ui/broken.svg", "not a usable SVG"));
    // Both are reported: the source that is broken, and the step that could not run because of it.
    EXPECT_TRUE(reports(report, "common/needs.listed", "a step it reads from failed"));
    EXPECT_FALSE(std::filesystem::exists(output() / "common/needs.bin"));
}

TEST_F(StepInputTest, TwoStepsWritingOneFileAreRefused) {
    write("packs/common/ui/box.svg", kSquare);
    // box.svg already bakes to common/ui/box.png, so this step claims the same output. The
    // conflict is between two steps, so the check below gives no file name.
    write("packs/common/copy.listed", "output: common/ui/box.png\n");
    EXPECT_TRUE(reports(bake(), "", "both write common/ui/box.png"));
}

TEST_F(StepInputTest, StepsThatWaitOnEachOtherInARingAreRefused) {
    // a.bin needs b.bin and b.bin needs a.bin, so neither step could start first. The bake must
    // end with a problem instead of waiting.
    write("packs/common/a.listed", "input: assets:common/b.bin\noutput: common/a.bin\n");
    write("packs/common/b.listed", "input: assets:common/a.bin\noutput: common/b.bin\n");
    EXPECT_TRUE(reports(bake(), "common/b.listed", "its own output"));
}

} // namespace

} // namespace brazemire::bake
