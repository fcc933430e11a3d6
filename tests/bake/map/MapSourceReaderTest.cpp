/*
 * Checks that the source files are read into one set of map sources, and that a fault comes back
 * as a diagnostic with file, row and reason. The fixture writes a small valid set of files to a
 * temporary folder, and the tests read it as it is or after spoiling one file. Because the setup
 * rewrites the full set, a test can call it again to undo such damage.
 */
#include "map/MapSourceReader.h"

#include <fstream>
#include <gmock/gmock.h>

namespace brazemire::bake::map {

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;

class MapSourceReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running at the same time in separate
        // processes do not overwrite each other's files.
        _folder = std::filesystem::temp_directory_path() /
                  ("map-sources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        write("mountains.json", R"({"ranges": [{"name": "Alps", "width": 4, "line": [[6, 45], [14, 47]]}]})");
        write("climate.json", R"({"regions": [], "elsewhere": {"ground": "grass"}})");
        write("roads.json", R"({"neighbours": 2, "reach": 50})");
        // Coordinates come both as text and as numbers, \"112\" beside 116, and the reader has to
        // take either.
        write("locations.json", R"({"version": "1", "data": {"paris": {"locationType": "major", "mapX": "112",
                                     "mapY": 116}, "provins": {"locationType": "town", "mapX": 117, "mapY": 117}}})");
        write("vedoz_locations.json", R"({"version": "1", "data": {"volga": {"mapX": 341, "mapY": 88}}})");
        write("npcs.json", R"({"version": "1", "data": {
            "npc_a": {"move_type": "rove", "start_loc": "paris", "end_loc": "provins", "start_x": null},
            "npc_b": {"move_type": "camp", "start_loc": null, "end_loc": null, "start_x": "120", "start_y": "110"}}})");
        write("world.json", R"({"type": "Topology", "arcs": [], "objects": {"land": {}, "lakes": {}, "rivers": {}}})");
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a reader opens it. An existing file is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }
    MapSourceFiles files() const {
        // The order must match the fields of the struct. They are all paths, so a swapped pair
        // would still compile and only send a file to the wrong parser.
        return {_folder / "mountains.json", _folder / "climate.json",   _folder / "roads.json",
                _folder / "world.json",     _folder / "locations.json", _folder / "vedoz_locations.json",
                _folder / "npcs.json"};
    }

    std::filesystem::path _folder;
};

TEST_F(MapSourceReaderTest, ReadsThePlacesAndRulesTheMapIsMadeFrom) {
    Diagnostics problems;
    std::optional<MapSources> sources = MapSourceReader::read(files(), problems);
    ASSERT_TRUE(sources) << (problems.empty() ? "" : problems[0].text());
    // Two locations, one hide-out and the camping npc_b make four, in that order. The roving npc_a
    // has no start cell of its own and appears among the rovers instead.
    ASSERT_EQ(sources->landmarks.size(), 4u);
    EXPECT_EQ(sources->landmarks[0].id, "paris");
    EXPECT_EQ(sources->landmarks[0].cell, (Cell{112, 116}));
    EXPECT_TRUE(sources->landmarks[0].city);
    EXPECT_FALSE(sources->landmarks[1].city);
    EXPECT_FALSE(sources->landmarks[2].onLand) << "a hide-out may be at sea";
    EXPECT_EQ(sources->landmarks[3].cell, (Cell{120, 110}));
    ASSERT_EQ(sources->rovers.size(), 1u);
    EXPECT_EQ(sources->rovers[0].to, "provins");
    EXPECT_EQ(sources->roadNeighbours, 2);
    ASSERT_EQ(sources->mountains.size(), 1u);
    EXPECT_EQ(sources->mountains[0].line.size(), 2u);
}

TEST_F(MapSourceReaderTest, AFaultNamesTheFileTheRowAndTheReason) {
    struct Case {
        const char* file;
        const char* text;
        int row;
        const char* words;
    };
    const Case cases[] = {
        {"mountains.json", R"({"ranges": [{"name": "Alps", "width": 4, "line": [[6, 45], [14]]}]})", 1, "[lon, lat]"},
        {"climate.json", R"({"regions": [{"name": "Gobi", "ground": "sand"}], "elsewhere": {"ground": "grass"}})", 1,
         "\"Gobi\" names no known ground"},
        {"locations.json", R"({"data": {"paris": {"mapX": 112}}})", 1, "\"paris\" has no whole mapX and mapY"},
        {"npcs.json", R"({"data": {"npc_a": {"move_type": "rove", "start_loc": "paris"}}})", 1,
         "needs a start_loc and an end_loc"},
        {"world.json", R"({"arcs": [], "objects": {"land": {}}})", 0, "has no object \"lakes\""},
    };
    for (const Case& c : cases) {
        // Puts back what the previous case spoiled, so that the file written next is the only
        // faulty one.
        SetUp();
        write(c.file, c.text);
        Diagnostics problems;
        EXPECT_FALSE(MapSourceReader::read(files(), problems)) << c.file;
        // One and the same diagnostic must match file, row and reason. Rows count entries from 1,
        // so the broken second point of the Alps is still reported as row 1, the range it belongs
        // to. Row 0 stands for a fault of the file as a whole, such as the missing lakes.
        EXPECT_THAT(problems,
                    Contains(AllOf(Field(&Diagnostic::file, HasSubstr(c.file)), Field(&Diagnostic::line, c.row),
                                   Field(&Diagnostic::reason, HasSubstr(c.words)))))
            << c.file;
    }
    Diagnostics problems;
    SetUp();
    std::filesystem::remove(_folder / "world.json");
    EXPECT_FALSE(MapSourceReader::read(files(), problems));
    EXPECT_THAT(problems, Contains(Field(&Diagnostic::reason, HasSubstr("install-deps"))));
}

} // namespace

} // namespace brazemire::bake::map
