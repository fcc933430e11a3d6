/*
 * Bakes a bitmap font from a small description and checks the two files that result, the .fnt text
 * and its page picture, against each other. Each test writes a .glyphs file, through describe() or
 * directly, and then bakes. parse() turns the .fnt text into maps and page() decodes the picture,
 * so that the cells named in the text can be examined pixel by pixel. The remaining tests compare
 * the bytes of two bakes or look for the problem reported for a bad description.
 */
#include "BakeFixture.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace brazemire::bake {

namespace {

/// One "char" line of a bitmap-font description, by its keys.
using CharLine = std::map<std::string, int>;

// The common values stay text and are converted where a test needs a number; the values of a char
// line are all read as integers.
struct FontDescription {
    std::map<std::string, std::string> common;
    std::string pageFile;
    std::map<int, CharLine> chars;
};

// Takes the first word of a line as its tag and splits the others at the equals sign. "char id=48
// x=2" becomes the entry 48 with id 48 and x 2. Lines with other tags leave no trace.
FontDescription parse(const std::string& text) {
    FontDescription description;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, pair;
        words >> tag;
        CharLine values;
        while (words >> pair) {
            const std::size_t equals = pair.find('=');
            // Skips words that are not pairs, such as the tail of a quoted value with a space in
            // it.
            if (equals == std::string::npos) {
                continue;
            }
            const std::string key = pair.substr(0, equals), value = pair.substr(equals + 1);
            if (tag == "common") {
                description.common[key] = value;
            } else if (tag == "page" && key == "file") {
                // The quotes around the file name are kept, so tests must compare with a quoted
                // name.
                description.pageFile = value;
            } else if (tag == "char") {
                values[key] = std::stoi(value);
            }
        }
        if (tag == "char") {
            // A repeated id overwrites the earlier line, so the number of entries is the number of
            // different characters.
            description.chars[values["id"]] = values;
        }
    }
    return description;
}

class GlyphSheetStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        catalogue(R"({"common": [], "scores": ["fonts/score.fnt", "fonts/score_0"]})");
    }

    // Pastes both arguments into the JSON as they are. extra must therefore be empty or start with
    // a comma, and characters may carry JSON escapes. The default has 13 characters: ten digits,
    // the dash, the slash and the dot.
    void describe(const std::string& extra, const std::string& characters = "0123456789-/.") {
        write("packs/scores/fonts/score.glyphs",
              R"({"package": "fonts-roboto-unhinted", "folder": "/usr/share/fonts/truetype/roboto",
                  "file": "Roboto-Black.ttf", "characters": ")" +
                  characters + R"(", "size": 60)" + extra + "}");
    }

    platform::Image page() const {
        const std::string bytes = read(output() / "scores/fonts/score_0.png");
        // The span only views the bytes, so they are held in a variable until decoding is done.
        auto image =
            platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(image.ok());
        // EXPECT does not leave the function, so a picture that cannot be decoded is returned as
        // an empty image.
        return image.ok() ? image.value() : platform::Image{};
    }

    // Fill, outline and shadow differ clearly in colour, so a test can tell from a pixel which of
    // them it belongs to. The shadow's last two digits, 80, make it about half opaque.
    static constexpr const char* kStyled =
        R"(, "fill": "#ffaa17", "outline": {"colour": "#000000", "width": 3},
             "shadow": {"colour": "#0000ff80", "x": 0, "y": 4})";
};

// Counts the pixels of a cell close to an opaque colour.
int pixelsOf(const platform::Image& image, const CharLine& cell, int red, int green, int blue) {
    int count = 0;
    for (int y = cell.at("y"); y < cell.at("y") + cell.at("height"); ++y) {
        for (int x = cell.at("x"); x < cell.at("x") + cell.at("width"); ++x) {
            // Pixels are stored row by row, four bytes each: in an image 100 wide, x 5 and y 2 is
            // pixel 205, starting at byte 820.
            const int at = y * image.size.width + x;
            const std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>(at) * 4];
            // The limits leave out blended edge pixels. For the fill #ffaa17 the green value, 170,
            // may lie from 163 to 177.
            if (pixel[3] > 240 && std::abs(pixel[0] - red) < 8 && std::abs(pixel[1] - green) < 8 &&
                std::abs(pixel[2] - blue) < 8) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(GlyphSheetStepKindTest, DrawsEveryCharacterInItsOwnCellOfThePageItDescribes) {
    describe(kStyled);
    BakeReport report = bake();
    ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front().text());
    const FontDescription font = parse(read(output() / "scores/fonts/score.fnt"));
    const platform::Image image = page();
    EXPECT_EQ(font.pageFile, "\"score_0.png\"");
    EXPECT_EQ(std::stoi(font.common.at("scaleW")), image.size.width);
    EXPECT_EQ(std::stoi(font.common.at("scaleH")), image.size.height);
    ASSERT_EQ(font.chars.size(), 13u);

    // Holds one counter per pixel of the page for the number of cells that cover it.
    std::vector<int> covered(static_cast<std::size_t>(image.size.width * image.size.height), 0);
    for (const auto& [id, cell] : font.chars) {
        SCOPED_TRACE(std::string(1, static_cast<char>(id)));
        // These bounds are asserted before any pixel is read, because both pixelsOf and the
        // counters are indexed from the cell without further checks.
        ASSERT_GE(cell.at("x"), 0);
        ASSERT_GE(cell.at("y"), 0);
        ASSERT_LE(cell.at("x") + cell.at("width"), image.size.width);
        ASSERT_LE(cell.at("y") + cell.at("height"), image.size.height);
        EXPECT_GT(cell.at("xadvance"), 0);
        EXPECT_GT(pixelsOf(image, cell, 0xff, 0xaa, 0x17), 0) << "the fill shows";
        EXPECT_GT(pixelsOf(image, cell, 0, 0, 0), 0) << "the outline shows";
        for (int y = cell.at("y"); y < cell.at("y") + cell.at("height"); ++y) {
            for (int x = cell.at("x"); x < cell.at("x") + cell.at("width"); ++x) {
                // The increment comes after the comparison: the first cell on a pixel sees 0, and
                // a second one sees 1 and fails.
                EXPECT_EQ(covered[static_cast<std::size_t>(y * image.size.width + x)]++, 0) << "cells overlap";
            }
        }
    }
    for (std::size_t at = 0; at < covered.size(); ++at) {
        // A counter still at 0 marks a pixel outside all cells, which must be fully transparent.
        if (!covered[at]) {
            ASSERT_EQ(image.rgba[at * 4 + 3], 0) << "nothing is drawn outside the cells";
        }
    }
}

TEST_F(GlyphSheetStepKindTest, PlacesGlyphsOnOneBaselineWithTheirShadowBelow) {
    describe(kStyled);
    ASSERT_TRUE(bake().ok);
    const FontDescription font = parse(read(output() / "scores/fonts/score.fnt"));
    // base and yoffset are both measured down from the top of the line, so they can be compared
    // directly.
    const int base = std::stoi(font.common.at("base"));
    const CharLine& eight = font.chars.at('8');
    const CharLine& dash = font.chars.at('-');
    const CharLine& dot = font.chars.at('.');
    // A digit reaches from near the top of the line to the baseline; the dash floats in the middle and the
    // dot sits on the baseline, so each cell starts lower than the one before.
    EXPECT_LT(eight.at("yoffset"), dash.at("yoffset"));
    EXPECT_LT(dash.at("yoffset"), dot.at("yoffset"));
    // At least, not exactly: the cell also has to hold the outline and the shadow below the digit.
    EXPECT_GE(eight.at("yoffset") + eight.at("height"), base) << "the digit's cell reaches the baseline";
    EXPECT_LT(dash.at("yoffset") + dash.at("height"), base) << "the dash stays above it";

    const platform::Image image = page();
    // Gives the lowest row of the cell with a shadow pixel, or -1 if there is none. Rows are
    // visited downwards, so the last match stays. The fill is ruled out by its red and the outline
    // by its lack of blue, while the alpha limit of 60 admits the half-opaque shadow.
    auto shadowRows = [&](const CharLine& cell) {
        int lowest = -1;
        for (int y = cell.at("y"); y < cell.at("y") + cell.at("height"); ++y) {
            for (int x = cell.at("x"); x < cell.at("x") + cell.at("width"); ++x) {
                const int at = y * image.size.width + x;
                const std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>(at) * 4];
                if (pixel[2] > 200 && pixel[0] < 40 && pixel[3] > 60) {
                    lowest = y;
                }
            }
        }
        return lowest;
    };
    const int lowestShadow = shadowRows(eight);
    ASSERT_GE(lowestShadow, 0) << "the shadow shows";
    // The shadow must reach the last four rows of the cell: with y 10 and height 50 the rows run
    // from 10 to 59, and 56 is the first that passes.
    EXPECT_GE(lowestShadow, eight.at("y") + eight.at("height") - 4) << "the shadow falls below the glyph";
}

TEST_F(GlyphSheetStepKindTest, TheSameDescriptionGivesTheSameBytes) {
    // Uses a fill of two colours, which the other tests do not bake.
    describe(R"(, "fill": ["#ffd75e", "#ffaa17"], "outline": {"colour": "#1f1419", "width": 4})");
    ASSERT_TRUE(bake().ok);
    // Taken before the second bake, which goes to a folder of its own.
    const auto first = filesUnder(output() / "scores");
    ASSERT_TRUE(bakeInto(root() / "again").ok);
    EXPECT_EQ(filesUnder(root() / "again" / "scores"), first);
}

TEST_F(GlyphSheetStepKindTest, RefusesABrokenDescriptionNamingWhatIsWrong) {
    struct Case {
        std::string extra, characters, words;
    };
    // Each case has one thing wrong and rewrites the same file, so nothing carries over. Among
    // them, "0120" repeats the 0, and the doubled backslash reaches the JSON as an escape for a
    // letter outside ASCII.
    for (const Case& c : {
             Case{R"(, "fill": "#ffaa17", "kerning": true)", "0123", "unknown key \"kerning\""},
             Case{"", "0123", "needs \"fill\""},
             Case{R"(, "fill": "orange")", "0123", "\"fill\" must be a colour"},
             Case{R"(, "fill": "#ffaa17", "outline": {"colour": "#000", "width": 2})", "0123",
                  "\"outline\" \"colour\" must be a colour"},
             Case{R"(, "fill": "#ffaa17", "outline": {"colour": "#000000", "width": 99})", "0123",
                  "\"width\" must be a number"},
             Case{R"(, "fill": "#ffaa17")", "", "needs \"characters\""},
             Case{R"(, "fill": "#ffaa17")", "0120", "names a character twice"},
             Case{R"(, "fill": "#ffaa17")", "12\\u00e9", "printable ASCII"},
         }) {
        describe(c.extra, c.characters);
        BakeReport report = bake();
        EXPECT_FALSE(report.ok) << c.words;
        EXPECT_TRUE(reports(report, "fonts/score.glyphs", c.words)) << c.words;
    }
}

TEST_F(GlyphSheetStepKindTest, AFontThatIsNotInstalledStopsTheBake) {
    // Only the package and the font file differ from what describe() writes; the message must name
    // the package, so that the reader knows what to install.
    write("packs/scores/fonts/score.glyphs",
          R"({"package": "fonts-nowhere", "folder": "/usr/share/fonts/truetype/roboto", "file": "Nowhere.ttf",
              "characters": "0", "size": 60, "fill": "#ffaa17"})");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "fonts/score.glyphs", "Debian package fonts-nowhere, which is not installed"));
}

} // namespace

} // namespace brazemire::bake
