/*
 * Bakes short backdrop descriptions into skeleton folders and checks that the atlas, the picture
 * and the skeleton JSON agree with each other. The fixture assembles a description from JSON
 * fragments, bakes it, and then reads the results either as plain JSON and text or through the
 * game's own skeleton reader. One shared description covers many kinds of layer, and several tests
 * look up its bones and slots by name. Further tests bake the repository's own backdrops, compare
 * two bakes byte for byte, and feed in broken descriptions.
 */
#include "BakeFixture.h"
#include "skeleton/SkeletonReader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace brazemire::bake {

namespace {

using Json = nlohmann::json;

/// A region of the atlas text: where it lies on the page and its size.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// Width and height are those of the whole page; the regions are keyed by name.
struct Atlas {
    int width = 0, height = 0;
    std::map<std::string, Region> regions;
};

// A small line reader that tells entries apart by their indentation. An unindented "size:" is the
// page size, while "size:" after two spaces belongs to the region named last. A line that is
// unindented and holds neither a colon nor ".png" starts a new region.
Atlas parseAtlas(const std::string& text) {
    Atlas atlas;
    std::istringstream lines(text);
    std::string line, region;
    while (std::getline(lines, line)) {
        if (line.rfind("size: ", 0) == 0) {
            std::sscanf(line.c_str(), "size: %d,%d", &atlas.width, &atlas.height);
        } else if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos &&
                   line.find(".png") == std::string::npos) {
            region = line;
            // Indexing creates the entry at once, so a region without position or size lines is
            // still counted, with zeros.
            atlas.regions[region];
        } else if (line.rfind("  xy: ", 0) == 0) {
            std::sscanf(line.c_str(), "  xy: %d, %d", &atlas.regions[region].x, &atlas.regions[region].y);
        } else if (line.rfind("  size: ", 0) == 0) {
            std::sscanf(line.c_str(), "  size: %d, %d", &atlas.regions[region].width, &atlas.regions[region].height);
        }
    }
    return atlas;
}

// The width and height a PNG's header gives.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Reads four bytes with the highest first. The casts matter because a plain char may be
    // signed, and a byte such as 0x80 would then spread its sign over the higher bytes.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // The width starts at byte 16, after the 8-byte signature and the chunk's length and type, and
    // the height follows at byte 20.
    return {word(16), word(20)};
}

constexpr const char* kBubble =
    R"({"shape": "svg", "width": 40, "height": 40, "svg": "<circle cx=\"20\" cy=\"20\" r=\"18\" fill=\"#c9e584\"/>"})";

class BackdropStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        catalogue(R"({"common": [], "reactions": []})");
    }

    // The pictures and layers are passed without their enclosing brackets. The extra text lands
    // directly after the loop value, so it must begin with a comma, as in ', "speed": 2'. Each
    // call writes the same file and so replaces the previous description.
    void describe(const std::string& pictures, const std::string& layers, const std::string& extra = "") {
        write("backdrops/BG_Test.json", R"({"pack": "reactions", "folder": "bgs/test", "colour": "#8fb04a",
               "loop": 4)" + extra + R"(, "pictures": {)" +
                                            pictures + R"(}, "layers": [)" + layers + "]}");
    }

    // The names and numbers here are used by the tests below. Twelve rays lie 360 / 12 = 30
    // degrees apart and eight arms 45, the goo tile is 60 high, and the strip sits at y -300.
    // Changing one of these means changing the matching expectation.
    void describeEveryPattern() {
        describe(std::string(R"("ray": {"shape": "ray", "colour": "#7c9c3d", "count": 12},
                    "arm": {"shape": "swirl", "colour": "#7c9c3d", "count": 8, "bend": 60},
                    "goo": {"shape": "svg", "width": 120, "height": 60, "svg": "<rect width=\"120\" height=\"60\" fill=\"#5d7d26\"/>"},
                    "goo_fill": {"shape": "fill", "colour": "#5d7d26"},
                    "bubble": )") +
                     kBubble,
                 R"({"kind": "rays", "name": "rays", "picture": "ray", "count": 12, "spacings": -1},
                    {"kind": "rays", "name": "arms", "picture": "arm", "count": 8, "spacings": 2, "start": 0.2},
                    {"kind": "floaters", "name": "up", "picture": "bubble", "count": 5, "seed": 3, "sway": 8},
                    {"kind": "twinkles", "name": "tw", "picture": "bubble", "count": 4, "seed": 2},
                    {"kind": "twinkles", "name": "row", "picture": "bubble", "row": {"y": -300, "gap": 200, "dip": 20}},
                    {"kind": "strip", "name": "goo", "picture": "goo", "y": -300, "shift": -1,
                     "body": {"picture": "goo_fill", "height": 200}},
                    {"kind": "rings", "name": "ring", "picture": "bubble", "count": 3},
                    {"kind": "pulse", "name": "beat", "picture": "bubble", "beats": 3, "rock": 5},
                    {"kind": "bursts", "name": "bang", "picture": "bubble", "count": 4, "seed": 5},
                    {"kind": "grid", "name": "dots", "picture": "bubble", "shift": 1})");
    }

    // Reads a baked skeleton folder as the game does; a failure names what the runtime refused.
    static std::string readAsTheGameDoes(const std::filesystem::path& folder, const std::string& name, double loop) {
        // The atlas is parsed first because the skeleton reader takes it as an argument. Each
        // failed stage returns its reason at once, and an empty string stands for success.
        auto atlas = skeleton::Atlas::parse(read(folder / (name + ".atlas")), name + ".atlas");
        if (!atlas.ok()) {
            return atlas.error();
        }
        auto data = skeleton::readSkeleton(read(folder / (name + ".json")), name + ".json", atlas.value(), name);
        if (!data.ok()) {
            return data.error();
        }
        for (const char* animation : {"Reveal", "Loop"}) {
            if (!data.value()->findAnimation(animation)) {
                return std::string("no ") + animation;
            }
        }
        // The loop above has already returned if this animation is absent, so the pointer is not
        // null here.
        const double length = data.value()->findAnimation("Loop")->duration();
        return std::abs(length - loop) < 1e-9 ? "" : "a loop of " + std::to_string(length) + " s";
    }

    // Needs a bake of the described backdrop first. The path is the pack, the described folder,
    // and the description's name for both the folder and the file. Sharing a name with the
    // skeleton namespace is harmless, because only namespaces and types are considered before
    // "::".
    Json skeleton() const { return Json::parse(read(output() / "reactions/bgs/test/BG_Test/BG_Test.json")); }
};

TEST_F(BackdropStepKindTest, ExpandsADescriptionIntoASkeletonFolderWhosePartsAgree) {
    describeEveryPattern();
    BakeReport report = bake();
    // The message shows the first problem, but a failed report may hold none, so the list is
    // tested before front() is called.
    ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front().text());
    const std::filesystem::path folder = output() / "reactions/bgs/test/BG_Test";
    const Atlas atlas = parseAtlas(read(folder / "BG_Test.atlas"));
    EXPECT_EQ(pngSize(read(folder / "BG_Test.png")), std::make_pair(atlas.width, atlas.height));
    // Every region has to lie entirely on the page: the far edge, position plus size, may touch
    // the page's edge but not pass it.
    for (const auto& [name, region] : atlas.regions) {
        EXPECT_GE(region.x, 0) << name;
        EXPECT_GE(region.y, 0) << name;
        EXPECT_LE(region.x + region.width, atlas.width) << name;
        EXPECT_LE(region.y + region.height, atlas.height) << name;
    }

    const Json json = skeleton();
    std::set<std::string> bones;
    for (const Json& bone : json["bones"]) {
        if (bone.contains("parent")) {
            // The set holds only the bones already visited, so this checks the order as well as
            // the existence of the parent. A bone listed ahead of its parent fails.
            EXPECT_TRUE(bones.count(bone["parent"])) << bone["name"] << " comes before its parent";
        }
        // insert() reports false in its second member when the name is already present, which
        // exposes duplicates.
        EXPECT_TRUE(bones.insert(bone["name"].get<std::string>()).second) << "two bones named " << bone["name"];
    }
    for (const Json& slot : json["slots"]) {
        EXPECT_TRUE(bones.count(slot["bone"])) << slot["name"];
        const std::string shown = slot["attachment"];
        // An attachment has to be found in two places: as a region of the atlas, and in the
        // default skin under its slot.
        EXPECT_TRUE(atlas.regions.count(shown)) << slot["name"] << " shows " << shown << ", which the atlas lacks";
        EXPECT_TRUE(json["skins"]["default"][slot["name"].get<std::string>()].contains(shown)) << slot["name"];
    }
    for (const char* animation : {"Reveal", "Loop"}) {
        for (const auto& [bone, timelines] : json["animations"][animation]["bones"].items()) {
            // A timeline refers to its bone by name alone, so a misspelt one would have nothing to
            // move.
            EXPECT_TRUE(bones.count(bone)) << animation << " moves the unknown bone " << bone;
        }
    }
}

TEST_F(BackdropStepKindTest, TheLoopEndsWhereItStartsAndTheRevealLeavesEveryPieceShown) {
    describeEveryPattern();
    ASSERT_TRUE(bake().ok);
    const Json json = skeleton();
    for (const auto& [bone, timelines] : json["animations"]["Loop"]["bones"].items()) {
        for (const auto& [kind, keys] : timelines.items()) {
            SCOPED_TRACE(std::string(bone).append(" ").append(kind));
            // With a single key, front and back would be the same one and the comparisons below
            // would prove nothing.
            ASSERT_GE(keys.size(), 2u);
            EXPECT_DOUBLE_EQ(keys.back()["time"].get<double>(), 4) << "every timeline spans the whole loop";
            if (kind == "rotate") {
                const double turn = keys.back()["angle"].get<double>() - keys.front()["angle"].get<double>();
                // Rays repeat every spacing, so a spin by whole spacings looks the same at both ends.
                const double spacing = bone == "rays" ? 30 : bone == "arms" ? 45 : 360;
                // remainder() measures the distance to the nearest multiple. A turn of 29.9999999
                // with spacing 30 gives almost 0, where fmod() would give nearly 30. The arms
                // advance two spacings, 90 degrees, which is a multiple of 45.
                EXPECT_NEAR(std::remainder(turn, spacing), 0, 1e-6);
            } else {
                // Any timeline other than a rotation is taken to carry x and y, so a new kind with
                // other values would need a branch of its own.
                EXPECT_EQ(keys.back()["x"], keys.front()["x"]);
                EXPECT_EQ(keys.back()["y"], keys.front()["y"]);
            }
        }
    }
    for (const auto& [bone, timelines] : json["animations"]["Reveal"]["bones"].items()) {
        if (timelines.contains("scale")) {
            // Pieces may start at scale 0 and grow, so only the last key tells whether a piece
            // ends up visible.
            EXPECT_GT(timelines["scale"].back()["x"].get<double>(), 0) << bone << " stays hidden after the reveal";
        }
    }
}

TEST_F(BackdropStepKindTest, PicturesSitOnTheirBonesAndTheGroundCoversTheStage) {
    describeEveryPattern();
    ASSERT_TRUE(bake().ok);
    const Json json = skeleton();
    const Json& skin = json["skins"]["default"];
    // No layer in the description is called "ground"; the bake adds this slot itself.
    const Json& ground = skin["ground"]["ground"];
    EXPECT_EQ(ground["width"], 1840);
    EXPECT_EQ(ground["height"], 940);
    // A ray's point lies on its bone, so that the rays meet at the centre.
    const Json& ray = skin["rays_0"]["ray"];
    // An attachment is placed by its centre, so an offset of half the width puts its left end on
    // the bone. A ray 100 wide would have x 50 and reach from 0 to 100.
    EXPECT_DOUBLE_EQ(ray["x"].get<double>(), ray["width"].get<double>() / 2);
    EXPECT_DOUBLE_EQ(ray["y"].get<double>(), 0);
    // The strip's body tucks under its tiles and reaches down off the stage.
    const Json& body = skin["goo_body"]["goo_fill"];
    double bodyY = 0;
    for (const Json& bone : json["bones"]) {
        if (bone["name"] == "goo_body") {
            // The attachment's offset is added to the bone's own, giving the centre of the body
            // relative to the strip.
            bodyY = bone["y"].get<double>() + body["y"].get<double>();
        }
    }
    // The tiles are 60 high and centred on the strip, so their lower edge lies at -30. The top of
    // the body, its centre plus half its height, must be above that or a gap would show.
    EXPECT_GT(bodyY + body["height"].get<double>() / 2, -30) << "the body reaches up under the tiles";
    // Adding the strip's y of -300 gives stage coordinates. The limit of -470 is half the ground's
    // height of 940 below the centre.
    EXPECT_LT(-300 + bodyY - body["height"].get<double>() / 2, -470) << "and down past the stage";
}

TEST_F(BackdropStepKindTest, TheGameReadsEveryBackdropOfTheRepository) {
    // Replaces the catalogue from SetUp, since the repository's backdrops are looked for in the
    // judge_reaction_scene pack.
    catalogue(R"({"common": [], "judge_reaction_scene": []})");
    const std::filesystem::path sources = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content/backdrops";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        // Each description is baked by itself and removed before the next, so a failure can be
        // tied to one backdrop.
        write("backdrops/" + name + ".json", read(entry.path()));
        BakeReport report = bake();
        ASSERT_TRUE(report.ok) << name << ": " << (report.problems.empty() ? "" : report.problems.front().text());
        const Json description = Json::parse(read(entry.path()));
        const std::filesystem::path folder =
            output() / "judge_reaction_scene" / description["folder"].get<std::string>() / name;
        // A description without a loop length is expected to last 4 seconds. The empty string
        // means that the reader accepted everything.
        EXPECT_EQ(readAsTheGameDoes(folder, name, description.value("loop", 4.0)), "") << name;
        remove("backdrops/" + name + ".json");
        ++found;
    }
    // Without this check, a folder holding no descriptions would let the test pass without testing
    // anything.
    EXPECT_GT(found, 0) << "the repository's backdrops were found";
}

TEST_F(BackdropStepKindTest, TheSameDescriptionGivesTheSameBytes) {
    describeEveryPattern();
    ASSERT_TRUE(bake().ok);
    const auto first = filesUnder(output() / "reactions");
    // The second bake writes to a separate folder, so both sets of files exist side by side for
    // the comparison.
    ASSERT_TRUE(bakeInto(root() / "again").ok);
    EXPECT_EQ(filesUnder(root() / "again" / "reactions"), first);
}

TEST_F(BackdropStepKindTest, RefusesABrokenDescriptionNamingWhatIsWrong) {
    // The first three members are the arguments of describe(), and the last is the text that the
    // reported problem must contain.
    struct Case {
        std::string pictures, layers, extra, words;
    };
    const std::string bubble = std::string(R"("bubble": )") + kBubble;
    // Each case spoils one thing in an otherwise plausible description. Layers are counted from 1
    // in the messages, so the second use of the name "a" is reported as layer 2. The unclosed
    // "<circle" has all the expected keys and fails only because the drawing itself is broken.
    for (const Case& c : {
             Case{bubble, R"({"kind": "spin", "name": "a", "picture": "bubble"})", "", "layer 1 needs a \"kind\""},
             Case{bubble, R"({"kind": "pulse", "name": "a", "picture": "heart"})", "",
                  "shows the picture \"heart\", which the description does not draw"},
             Case{bubble, R"({"kind": "pulse", "name": "a", "picture": "bubble"},
                             {"kind": "pulse", "name": "a", "picture": "bubble"})",
                  "", "layer 2 reuses the name \"a\""},
             Case{R"("ray": {"shape": "ray", "colour": "green", "count": 12})", "", "", "\"colour\" must be a colour"},
             Case{R"("ray": {"shape": "cone", "colour": "#00ff00"})", "", "", "picture \"ray\" needs \"shape\""},
             Case{bubble, R"({"kind": "rays", "name": "a", "picture": "bubble", "count": 12})", "",
                  "needs \"spacings\""},
             Case{bubble, "", R"(, "speed": 2)", "unknown key \"speed\""},
             Case{R"("bad": {"shape": "svg", "width": 10, "height": 10, "svg": "<circle"})",
                  R"({"kind": "pulse", "name": "a", "picture": "bad"})", "", "cannot be drawn"},
         }) {
        // Every case overwrites the same file, so one fixture serves them all and each report
        // concerns the current case alone.
        describe(c.pictures, c.layers, c.extra);
        BakeReport report = bake();
        EXPECT_FALSE(report.ok) << c.words;
        EXPECT_TRUE(reports(report, "backdrops/BG_Test.json", c.words)) << c.words;
    }
}

} // namespace

} // namespace brazemire::bake
