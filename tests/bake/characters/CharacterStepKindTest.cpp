// The characters baked from the project's own rig and drawings: skeleton folders as the game's skeleton
// player reads them, pose pictures, portraits and the judges' reaction skeletons.
#include "BakeFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace brazemire::bake {

namespace {

using Json = nlohmann::json;

// Built from the source directory macro, so the real rig is found whatever folder the test runs
// in.
const std::filesystem::path kCharacters = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content/characters";

// Compared in any order but as a complete set: a chef animation added to the rig, dropped or
// renamed has to change here too, or expectConsistent fails.
const std::vector<std::string> kChefAnimations = {"idle",    "intro", "prep1", "prep2", "cook1", "cook2", "passion",
                                                  "plating", "done",  "happy", "sad",   "taunt", "panic"};
const std::vector<std::string> kJudgeAnimations = {"idle", "intro", "cheer", "talk", "taste"};
// The judge reaction skeleton is expected to hold exactly these and none of kJudgeAnimations.
const std::vector<std::string> kReactions = {"reaction_start_loop", "disgust", "disgust_end_loop", "cautious",
                                             "cautious_end_loop",   "good",    "good_end_loop",    "orgasmic",
                                             "orgasmic_end_loop"};

/// One region line block of an atlas text.
struct AtlasRegion {
    // The offsets start at -1 because 0 is the value the tests expect: a region whose offset line
    // is absent then fails instead of passing by default.
    std::string rotate;
    int x = 0, y = 0, width = 0, height = 0, origWidth = 0, origHeight = 0, offsetX = -1, offsetY = -1;
};

/// The one page of an atlas text: its file, size and regions.
struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
    // Keyed by region name. parseAtlas keeps a pointer to an entry while it adds others, which a
    // std::map allows because its entries never move.
    std::map<std::string, AtlasRegion> regions;
};

// Reads the text line by line. A line without a colon is a name: the first is the page's file,
// later ones each open a region. A line with a colon is a key and its value, belonging to the page
// when it starts at the margin and to the latest region when it is indented. Keys that no test
// needs are skipped.
AtlasPage parseAtlas(const std::string& text) {
    AtlasPage page;
    std::istringstream lines(text);
    std::string line;
    AtlasRegion* region = nullptr;
    // The space in the format matches any run of blanks, even none. Text that does not match
    // leaves the numbers at their starting values, which the checks on sizes and offsets then see.
    auto pair = [](const std::string& value, int& a, int& b) { std::sscanf(value.c_str(), "%d, %d", &a, &b); };
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        std::size_t colon = line.find(':');
        bool indented = line[0] == ' ';
        if (colon == std::string::npos) {
            // Only one page is understood: a second page's file name would be taken for a region
            // and upset the count of attachments against regions in expectConsistent.
            if (page.file.empty()) {
                page.file = line;
            } else {
                region = &page.regions[line];
            }
            continue;
        }
        // Indentation is two spaces and a space follows the colon. For "  xy: 2, 4" the colon is
        // at 4, so the key is the two characters from 2, "xy", and the value starts at 6, "2, 4".
        std::string key = line.substr(indented ? 2 : 0, colon - (indented ? 2 : 0));
        std::string value = line.substr(colon + 2);
        if (!indented) {
            if (key == "size")
                std::sscanf(value.c_str(), "%d,%d", &page.width, &page.height);
            continue;
        }
        // Recorded with ADD_FAILURE because the ASSERT macros return without a value and cannot be
        // used in a function that returns a page.
        if (!region) {
            ADD_FAILURE() << "a region key before any region: " << line;
            continue;
        }
        if (key == "rotate")
            region->rotate = value;
        if (key == "xy")
            pair(value, region->x, region->y);
        if (key == "size")
            pair(value, region->width, region->height);
        if (key == "orig")
            pair(value, region->origWidth, region->origHeight);
        if (key == "offset")
            pair(value, region->offsetX, region->offsetY);
    }
    return page;
}

// A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type, so
// the width lies at byte 16 and the height at byte 20. The input must hold at least 24 bytes.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Big-endian: the bytes 0, 0, 2, 0 give 512. The casts to unsigned char stop a byte of 128 or
    // more from being sign-extended and spoiling the higher bits.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {word(16), word(20)};
}

// Sets up a small cast on the project's real rig: one chef with one extra skin, and one judge.
// Tests change single files of this content before they bake.
class CharacterStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        // The packs outside the characters' own are there to ask for particular outputs:
        // portraits, a reaction skeleton, a second copy of the judge's actor and the store
        // pictures.
        write("catalogue/packs.json", R"({"packs": {"common": [], "a_icons": ["portraits/portraits.json"],
            "judge_reaction_scene": ["judge_reactions/anna/anna.json"],
            "tutorial_battle": ["anna/actor/anna/anna.atlas"], "item_store_scene": ["images/chefs/store_chefs.json"]},
            "characters": {"chef": {"vedori": ["floral"]}, "judge": {"anna": []}}})");
        write("catalogue/scenes.json", R"([{"layout": "LoadingScene", "packs": ["common"]}])");
        // Copied into the test's content rather than read in place, so that a test can overwrite
        // the rig without touching the project's file.
        write("characters/rig.json", read(kCharacters / "rig.json"));
        write("characters/parts.json", read(kCharacters / "parts.json"));
        // The floral skin replaces the hat and adds a top with its colour; hair and skin colour
        // are given only in the base description.
        write("characters/cast/vedori.json", R"({"kind": "chef", "build": {"width": 0.9},
            "parts": {"hair": "long", "hat": "toque"}, "colours": {"skin": "#ffd2ad"},
            "skins": {"floral": {"parts": {"top": "dress", "hat": "flower"}, "colours": {"top": "#f7a8c4"}}}})");
        write("characters/cast/anna.json", R"({"kind": "judge", "parts": {"hair": "bob", "top": "suit"},
            "colours": {"hair": "#f6c445", "top": "#2a9d8f"}})");
    }

    // The files inside a skeleton folder carry the folder's own name: "judge_reactions/anna" is
    // read from "judge_reactions/anna/anna.json". The atlas lookup below follows the same rule.
    Json skeleton(const std::string& pack, const std::string& folder) {
        std::string name = std::filesystem::path(folder).filename().string();
        return Json::parse(read(output() / pack / folder / (name + ".json")));
    }
    AtlasPage atlas(const std::string& pack, const std::string& folder) {
        std::string name = std::filesystem::path(folder).filename().string();
        return parseAtlas(read(output() / pack / folder / (name + ".atlas")));
    }
};

// The skeleton is self-consistent: parents before children, slots on bones, every attachment a region of
// the atlas of its own size, and every timeline naming what exists.
void expectConsistent(const Json& json, const AtlasPage& page, const std::vector<std::string>& animations) {
    EXPECT_EQ(json["skeleton"]["spine"], "2.1");
    std::set<std::string> bones;
    // The set holds only the bones already passed, so a parent listed after its child counts 0 and
    // fails. The first bone must be the root: no parent, and at the origin, where a missing x or y
    // counts as 0.
    for (const Json& bone : json["bones"]) {
        if (bones.empty()) {
            EXPECT_FALSE(bone.contains("parent"));
            EXPECT_EQ(bone.value("x", 0.0), 0.0);
            EXPECT_EQ(bone.value("y", 0.0), 0.0);
        } else {
            EXPECT_EQ(bones.count(bone["parent"].get<std::string>()), 1u) << bone.dump();
        }
        bones.insert(bone["name"].get<std::string>());
    }
    std::set<std::string> slots;
    const Json& skin = json["skins"]["default"];
    for (const Json& slot : json["slots"]) {
        std::string name = slot["name"];
        slots.insert(name);
        EXPECT_EQ(bones.count(slot["bone"].get<std::string>()), 1u);
        // A slot may start empty; only one that names an attachment needs it in the skin.
        if (slot.contains("attachment")) {
            EXPECT_TRUE(skin[name].contains(slot["attachment"].get<std::string>())) << name;
        }
    }
    // A character's skins are baked as folders of their own, such as vedori_floral, so each
    // skeleton holds just the default skin.
    ASSERT_EQ(json["skins"].size(), 1u);
    std::size_t attachments = 0;
    for (const auto& [slot, entries] : skin.items()) {
        EXPECT_EQ(slots.count(slot), 1u);
        for (const auto& [name, attachment] : entries.items()) {
            ++attachments;
            // ASSERT, because the at() below would throw for a name the atlas lacks.
            ASSERT_EQ(page.regions.count(name), 1u) << name;
            const AtlasRegion& region = page.regions.at(name);
            EXPECT_EQ(attachment["width"].get<int>(), region.width) << name;
            EXPECT_EQ(attachment["height"].get<int>(), region.height) << name;
            EXPECT_FALSE(attachment.contains("type")) << "only region attachments";
        }
    }
    // The loop proves that each attachment has a region; the count catches the other direction,
    // such as a region that no slot uses.
    EXPECT_EQ(attachments, page.regions.size());
    std::vector<std::string> names;
    for (const auto& [name, animation] : json["animations"].items()) {
        names.push_back(name);
        for (const auto& [bone, timelines] : animation["bones"].items()) {
            EXPECT_EQ(bones.count(bone), 1u) << name;
            for (const auto& [kind, keys] : timelines.items()) {
                EXPECT_THAT(kind, testing::AnyOf("rotate", "translate", "scale"));
                // Below any valid time, so a first key at 0 passes. Later keys must be strictly
                // later: two keys at the same time fail.
                double previous = -1;
                for (const Json& key : keys) {
                    EXPECT_GT(key["time"].get<double>(), previous) << name << " " << bone << " " << kind;
                    previous = key["time"].get<double>();
                    // The && belongs to the last branch: a rotate key needs an angle, while
                    // translate and scale keys need both x and y.
                    EXPECT_TRUE(kind == "rotate" ? key.contains("angle") : key.contains("x") && key.contains("y"));
                }
            }
        }
        // Slot timelines are optional, unlike the bone timelines read above. The value is kept in
        // a variable because items() refers to the object it walks, which must outlive the loop.
        const Json slotTimelines = animation.value("slots", Json::object());
        for (const auto& [slot, timelines] : slotTimelines.items()) {
            for (const Json& key : timelines["attachment"]) {
                // A null name empties the slot at that time. It has to be tested first, since get
                // would throw on null.
                EXPECT_TRUE(key["name"].is_null() || skin[slot].contains(key["name"].get<std::string>()))
                    << name << " " << slot << " " << key.dump();
            }
        }
    }
    EXPECT_THAT(names, testing::UnorderedElementsAreArray(animations));
}

// Covers both chef folders and the three places a judge's skeleton goes. The two anna actors must
// have the same animations, while the reaction folder has its own set.
TEST_F(CharacterStepKindTest, BakesSkeletonFoldersThatTheSkeletonPlayerCanRead) {
    BakeReport report = bake();
    ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front().text());
    expectConsistent(skeleton("vedori", "actor/vedori"), atlas("vedori", "actor/vedori"), kChefAnimations);
    expectConsistent(skeleton("vedori", "actor/vedori_floral"), atlas("vedori", "actor/vedori_floral"),
                     kChefAnimations);
    expectConsistent(skeleton("anna", "actor/anna"), atlas("anna", "actor/anna"), kJudgeAnimations);
    expectConsistent(skeleton("judge_reaction_scene", "judge_reactions/anna"),
                     atlas("judge_reaction_scene", "judge_reactions/anna"), kReactions);
    expectConsistent(skeleton("tutorial_battle", "anna/actor/anna"), atlas("tutorial_battle", "anna/actor/anna"),
                     kJudgeAnimations);
}

TEST_F(CharacterStepKindTest, StoresRegionsUnrotatedUntrimmedAndApartOnOnePage) {
    ASSERT_TRUE(bake().ok);
    for (const std::string folder : {"actor/vedori", "actor/vedori_floral"}) {
        AtlasPage page = atlas("vedori", folder);
        std::string name = std::filesystem::path(folder).filename().string();
        EXPECT_EQ(page.file, name + ".png");
        EXPECT_EQ(pngSize(read(output() / "vedori" / folder / page.file)), std::make_pair(page.width, page.height));
        // Each region is compared with those placed before it, so every pair is checked once. The
        // pointers stay valid because page outlives the list.
        std::vector<const AtlasRegion*> placed;
        for (const auto& [regionName, region] : page.regions) {
            EXPECT_EQ(region.rotate, "false") << regionName;
            EXPECT_EQ(region.width, region.origWidth) << regionName;
            EXPECT_EQ(region.height, region.origHeight) << regionName;
            EXPECT_EQ(region.offsetX, 0);
            EXPECT_EQ(region.offsetY, 0);
            EXPECT_GE(region.x, 0);
            EXPECT_GE(region.y, 0);
            EXPECT_LE(region.x + region.width, page.width) << regionName;
            EXPECT_LE(region.y + region.height, page.height) << regionName;
            for (const AtlasRegion* other : placed) {
                // Regions may touch but not overlap: with x 0 and width 10, a neighbour starting
                // at x 10 is apart, since 0 + 10 <= 10. One clear side is enough.
                bool apart = region.x + region.width <= other->x || other->x + other->width <= region.x ||
                             region.y + region.height <= other->y || other->y + other->height <= region.y;
                EXPECT_TRUE(apart) << regionName;
            }
            placed.push_back(&region);
        }
    }
}

// In the setup pose the shoes stand on the origin, and the figure is centred over it.
TEST_F(CharacterStepKindTest, PutsTheOriginAtTheFeet) {
    ASSERT_TRUE(bake().ok);
    Json json = skeleton("vedori", "actor/vedori");
    std::map<std::string, std::pair<double, double>> world;
    for (const Json& bone : json["bones"]) {
        // Positions are added up below without any scaling, which is right only while no bone is
        // scaled in the setup pose.
        EXPECT_FALSE(bone.contains("scaleX"));
        std::pair<double, double> at{bone.value("x", 0.0), bone.value("y", 0.0)};
        if (bone.contains("parent")) {
            // Only the arms are turned in the setup pose, and no drawing below them is measured here.
            const auto& parent = world.at(bone["parent"].get<std::string>());
            // Finding the parent with at() relies on parents coming first. A bone at (2, -3) under
            // a parent at (5, 10) lands at (7, 7).
            at = {parent.first + at.first, parent.second + at.second};
        }
        world[bone["name"].get<std::string>()] = at;
    }
    double lowest = 1e9, left = 1e9, right = -1e9;
    // The leg slots have bones of the same names, so the slot name also finds the bone's position
    // in world.
    for (const std::string slot : {"leg_l", "leg_r"}) {
        for (const auto& [name, attachment] : json["skins"]["default"][slot].items()) {
            double x = world.at(slot).first + attachment["x"].get<double>();
            double y = world.at(slot).second + attachment["y"].get<double>();
            // An attachment's position is its centre, hence the halves: a centre at y 20 with
            // height 44 reaches down to -2.
            lowest = std::min(lowest, y - attachment["height"].get<double>() / 2);
            left = std::min(left, x - attachment["width"].get<double>() / 2);
            right = std::max(right, x + attachment["width"].get<double>() / 2);
        }
    }
    // Accepts a lowest edge from -7 to -1, so the soles lie slightly under the origin.
    EXPECT_NEAR(lowest, -4, 3);
    // The sum is twice the centre: edges at -30 and 34 give 4, a centre of 2. The tolerance of 8
    // thus lets the figure stand up to 4 units off.
    EXPECT_NEAR(left + right, 0, 8);
}

TEST_F(CharacterStepKindTest, DrawsEveryCataloguedPoseSkinAndPortrait) {
    BakeOptions options;
    options.checkCatalogue = true;
    BakeReport report = bake(options);
    ASSERT_TRUE(report.ok);
    // The judges' voice lines come from the sound sources, not from here.
    EXPECT_THAT(report.missing["vedori"], testing::IsEmpty());
    // Each also holds for an empty list, so this allows missing sounds without demanding them;
    // anything else missing fails.
    EXPECT_THAT(report.missing["anna"], testing::Each(testing::StartsWith("sfx/")));
    EXPECT_THAT(report.missing["tutorial_battle"], testing::IsEmpty());
    EXPECT_THAT(report.missing["judge_reaction_scene"], testing::IsEmpty());
    Json sheet = Json::parse(read(output() / "a_icons/portraits/portraits.json"));
    std::vector<std::string> items;
    for (const Json& item : sheet["atlases"][0]["items"]) {
        items.push_back(item["name"]);
    }
    EXPECT_THAT(items, testing::UnorderedElementsAre("chef_vedori_portrait", "judge_anna_portrait"));
    Json store = Json::parse(read(output() / "item_store_scene/images/chefs/store_chefs.json"));
    items.clear();
    for (const Json& item : store["atlases"][0]["items"]) {
        items.push_back(item["name"]);
    }
    // Ordered, unlike the portraits above: the neutral picture without a skin must come before the
    // floral one.
    EXPECT_THAT(items, testing::ElementsAre("chef_vedori_neutral", "chef_vedori_neutral_floral"));
    auto [width, height] = pngSize(read(output() / "vedori/pose/chef_vedori_success_floral.png"));
    EXPECT_GT(height, width);
    EXPECT_GT(height, 500) << "poses are drawn at twice the design density";
}

TEST_F(CharacterStepKindTest, DrawsFlipbooksOnOneCanvasWithTheirAnimations) {
    // The new catalogue lists no characters, so both cast files from SetUp must go: a chef the
    // catalogue does not list is refused. The announcer needs no such entry.
    write("catalogue/packs.json", R"({"packs": {"common": [], "stage": ["host/host.json"]}, "characters": {}})");
    remove("characters/cast/vedori.json");
    remove("characters/cast/anna.json");
    write("characters/cast/jimmy.json", R"({"kind": "announcer", "parts": {"top": "tuxedo"},
        "flipbooks": [{"pack": "stage", "folder": "host", "pictures": [["idle/idle_01", "idle", 0],
            ["talk/talk_01", "announce", 0], ["talk/talk_02", "announce", 0.5], ["point", "point_left", 0]],
            "animations": {"idle": {"frameArray": [0], "fps": 1, "xOffset": 0, "yOffset": 0},
                           "announcing": {"frameArray": [1, 2, 1], "fps": 1, "xOffset": -11, "yOffset": 0}}}],
        "stills": [{"pack": "stage", "name": "host_idle"}]})");
    BakeReport report = bake();
    ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front().text());
    Json flipbook = Json::parse(read(output() / "stage/host/host.json"));
    // The order matters as well as the names, because the numbers in frameArray count into this
    // list from 0: [1, 2, 1] shows talk_01, talk_02, talk_01.
    EXPECT_EQ(flipbook["textureArray"], Json({"idle/idle_01", "talk/talk_01", "talk/talk_02", "point"}));
    EXPECT_EQ(flipbook["animations"]["announcing"]["xOffset"], -11);
    // Equal sizes collapse into one entry, so a single entry at the end means that all the
    // pictures share a canvas.
    std::set<std::pair<int, int>> sizes;
    for (const Json& picture : flipbook["textureArray"]) {
        sizes.insert(pngSize(read(output() / "stage/host" / (picture.get<std::string>() + ".png"))));
    }
    EXPECT_EQ(sizes.size(), 1u) << "the figure must not jump between pictures";
    EXPECT_TRUE(std::filesystem::exists(output() / "stage/host_idle.png"));
    EXPECT_FALSE(std::filesystem::exists(output() / "jimmy")) << "the announcer has no pack of its own";
}

TEST_F(CharacterStepKindTest, GivesTheSameBytesTwice) {
    ASSERT_TRUE(bake().ok);
    // The second bake writes to another folder, so the first result is still there to compare
    // with.
    ASSERT_TRUE(bakeInto(root() / "again").ok);
    EXPECT_EQ(filesUnder(output()), filesUnder(root() / "again"));
}

TEST_F(CharacterStepKindTest, RefusesDescriptionsThatAskForWhatIsNotDrawn) {
    struct Case {
        const char* file;
        const char* text;
        // Text that the reported problem has to contain, so that a bake refused for some other
        // reason does not pass.
        const char* words;
    };
    const std::vector<Case> cases = {
        {"characters/cast/vedori.json", R"({"kind": "chef", "parts": {"hat": "sombrero"}})", "hat \"sombrero\""},
        {"characters/cast/vedori.json", R"({"kind": "wizard"})", "\"kind\""},
        {"characters/cast/vedori.json", R"({"kind": "chef", "build": {"legs": 9}})", "outside"},
        {"characters/cast/nobody.json", R"({"kind": "chef"})", "does not list"},
    };
    // The valid description from SetUp, kept so that each case starts from content with a single
    // thing wrong.
    const std::string good = read(content() / "characters/cast/vedori.json");
    for (const Case& c : cases) {
        write(c.file, c.text);
        BakeReport report = bake();
        EXPECT_FALSE(report.ok) << c.text;
        EXPECT_TRUE(reports(report, std::filesystem::path(c.file).filename().string(), c.words)) << c.text;
        // Removing first matters for nobody.json, which restoring vedori.json alone would leave
        // behind.
        remove(c.file);
        write("characters/cast/vedori.json", good);
    }
}

TEST_F(CharacterStepKindTest, RefusesARigWhoseAnimationsMoveUnknownBones) {
    Json rig = Json::parse(read(kCharacters / "rig.json"));
    // The rest is the project's own rig, which the other tests bake successfully, so this one
    // track is the cause of the refusal.
    rig["animations"]["idle"]["bones"]["tail"] = {{"rotate", {{0, 5}}}};
    write("characters/rig.json", rig.dump());
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "rig.json", "unknown bone \"tail\""));
}

} // namespace

} // namespace brazemire::bake
