/*
 * Follows table files from their text to the values the game asks for. A reader turns a file into
 * JSON or an absent value, TableVersion picks between the packaged copy and an offered one, and
 * RowReader cuts lists and numbers out of loosely typed cells. The config tests build on that:
 * GlobalConfig consults DebugConfig while it is set up, so the switches must be read first. The
 * last test runs the same reader over the real packaged folder when there is one.
 */
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/FameLevelRecords.h"
#include "brazemire/data/records/GameScoreRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Entity.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// Pastes data in as raw JSON, so it must be valid by itself: a text needs its own quotes. The
// parse result is dereferenced unchecked.
engine::Json table(const std::string& version, const std::string& data = "{}") {
    return *engine::Json::parse(R"({"version": ")" + version + R"(", "data": )" + data + "}");
}

TEST(TableReader, MissingFilesKeysAndDamagedFilesReadAsAbsent) {
    MemoryTableFiles files;
    // This table has no version and data around it, so a key is looked up at the top level.
    files.put("tile_costs.json", R"({"default_cost": 3, "cost_tables": []})");
    files.put("broken.json", R"({"version": "1_0_0", "data": {)");

    EXPECT_EQ(OfflineDatabaseReaderWriter::getData("tile_costs", files, "default_cost").integer(), 3);
    EXPECT_TRUE(OfflineDatabaseReaderWriter::getData("tile_costs", files).isObject());
    EXPECT_TRUE(OfflineDatabaseReaderWriter::getData("tile_costs", files, "no_such_key").isAbsent());
    EXPECT_TRUE(OfflineDatabaseReaderWriter::getData("tips", files).isAbsent());
    EXPECT_TRUE(OfflineDatabaseReaderWriter::getData("broken", files).isAbsent());
}

TEST(TableReader, VersionsCompareAsText) {
    struct Case {
        const char* packaged;
        const char* offered;
        bool offeredWins;
    };
    // The comparison goes character by character, not number by number: "1_0_10" loses to "1_0_9"
    // because '1' sorts before '9', and "1_0" is lower than "1_0_0" as its prefix. A tie goes to
    // the offered copy.
    const Case cases[] = {
        {"1_0_0", "1_0_0", true}, {"1_0_1", "1_0_0", false}, {"1_0_9", "1_0_10", false},
        {"1_0_0", "1_0_1", true}, {"1_0", "1_0_0", true},
    };
    for (const auto& c : cases) {
        const engine::Json chosen = TableVersion::choose(table(c.packaged), table(c.offered));
        EXPECT_EQ(chosen["version"].text(), c.offeredWins ? c.offered : c.packaged) << c.packaged << " " << c.offered;
    }
    // This chooser ignores the order of versions: even a lower one wins as long as it is offered.
    EXPECT_EQ(TableVersion::chooseAnyOffered(table("1_0_0"), table("0_0_1"))["version"].text(), "0_0_1");
}

TEST(TableReader, AnOfferedCopyThatIsNoTableLosesToThePackagedOne) {
    // The second entry has the highest version here but no data, so a version alone does not make
    // a table.
    for (const char* bad : {R"("text")", R"({"version": "9_9_9"})", R"([1, 2])", "null"}) {
        const engine::Json offered = *engine::Json::parse(bad);
        EXPECT_EQ(TableVersion::choose(table("1_0_0"), offered)["version"].text(), "1_0_0") << bad;
    }
    // An absent value, unlike the parsed null above, stands for no offered copy at all.
    EXPECT_EQ(TableVersion::choose(table("1_0_0"), engine::Json())["version"].text(), "1_0_0");
}

TEST(TableReader, AnOfferedCopyWithRowsOfAnotherKindLosesToThePackagedOne) {
    struct Case {
        const char* packagedRows;
        const char* offeredRows;
        bool offeredWins;
    };
    const Case cases[] = {
        {R"({"a": 1})", R"([{"a": 1}])", false},
        {R"([{"a": 1}])", R"({"a": 1})", false},
        {R"({"a": 1})", R"("rows")", false},
        {R"({"a": 1})", R"({"b": 2})", true},
        {R"([1])", R"([2, 3])", true},
        // A packaged file without rows has no kind to hold an offered copy to.
        {"null", R"([2, 3])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.packagedRows) + " / " + c.offeredRows);
        const engine::Json packaged = table("1_0_0", c.packagedRows);
        // The high version would win on its own, so a loss in these rows comes from the kind of
        // data: object against array, or neither.
        const engine::Json offered = table("9_9_9", c.offeredRows);
        const char* expected = c.offeredWins ? "9_9_9" : "1_0_0";
        EXPECT_EQ(TableVersion::choose(packaged, offered)["version"].text(), expected);
        // Ignoring versions does not lift the rule about kinds; both choosers give the same
        // result.
        EXPECT_EQ(TableVersion::chooseAnyOffered(packaged, offered)["version"].text(), expected);
    }
}

TEST(TableReader, RowListsAreCutFromTheirText) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(RowReader::list(engine::Json("Base, Pensive")), (Texts{"Base", "Pensive"}));
    // Entries part at a comma followed by a space, so a bare comma stays inside its entry.
    EXPECT_EQ(RowReader::list(engine::Json("Base,Pensive")), (Texts{"Base,Pensive"}));
    // Empty text is a list with one empty entry. Only null, absent values and arrays give no list.
    EXPECT_EQ(RowReader::list(engine::Json("")), (Texts{""}));
    EXPECT_EQ(RowReader::list(engine::Json(12)), (Texts{"12"})) << "a number is a one-entry list of its text";
    // With the flag set, entries are read from their quotes: the comma in "One, two" does not
    // split it, and the line break between entries is not kept.
    EXPECT_EQ(RowReader::list(engine::Json("\"One, two\",\n\"Three\""), true), (Texts{"One, two", "Three"}));
    EXPECT_FALSE(RowReader::list(engine::Json(nullptr)).has_value());
    EXPECT_FALSE(RowReader::list(engine::Json()).has_value());
    EXPECT_FALSE(RowReader::list(*engine::Json::parse("[\"a\"]")).has_value()) << "an array is no list text";
}

TEST(TableReader, RowNumbersAreLenient) {
    EXPECT_EQ(RowReader::integer(engine::Json(12.9)), 12);
    EXPECT_EQ(RowReader::integer(engine::Json("15")), 15);
    EXPECT_EQ(RowReader::integer(engine::Json(nullptr)), 0);
    EXPECT_EQ(RowReader::integer(engine::Json("many")), 0);
    // Too large for an integer, so it reads as 0 like other unusable cells instead of being capped
    // at the largest value.
    EXPECT_EQ(RowReader::integer(engine::Json(1e300)), 0);
}

class ConfigTest : public ::testing::Test {
protected:
    // Only the file is laid out here. The tests call setup themselves, since they differ in what
    // is offered and which switches are on.
    void SetUp() override {
        files.put("global_config.json", table("1_0_0", R"({"calendarYear": 180, "starting_cash": 3000})").dump());
    }
    MemoryTableFiles files;
    GlobalConfig global;
    DebugConfig debug;
};

TEST_F(ConfigTest, AnOfferedGlobalTableReplacesThePackagedOneWhole) {
    EXPECT_TRUE(global.getConfigFor("calendarYear").isAbsent());
    global.setup(files, {}, &debug);
    EXPECT_EQ(global.getInt("calendarYear"), 180);

    // A second setup takes effect, and 0_0_1 beats the packaged 1_0_0. The rows are not merged:
    // calendarYear, which only the packaged table has, is gone afterwards.
    global.setup(files, table("0_0_1", R"({"starting_cash": 10})"), &debug);
    EXPECT_EQ(global.getInt("starting_cash"), 10);
    EXPECT_TRUE(global.getConfigFor("calendarYear").isAbsent());
}

TEST_F(ConfigTest, OfflineSwitchKeepsThePackagedGlobalTable) {
    files.put("debug_config.json", R"({"useOfflineGlobalConfig": true})");
    // Must come before the global setup, which asks debug for the switch. With it on, not even
    // version 9_0_0 replaces the packaged table.
    debug.setup(files);
    global.setup(files, table("9_0_0", R"({"starting_cash": 10})"), &debug);
    EXPECT_EQ(global.getInt("starting_cash"), 3000);
}

TEST_F(ConfigTest, DebugSwitchesAreReadOnceAndFromTheFileBeforeSetUp) {
    files.put("debug_config.json", R"({"muteBGMOnly": true, "startingChefs": ["maksim"]})");
    // Before setup a caller can pass the files to have a switch read from them. That read is not
    // kept, as the next call without files finds nothing.
    EXPECT_TRUE(debug.getConfigFor("muteBGMOnly", &files).boolean());
    EXPECT_TRUE(debug.getConfigFor("muteBGMOnly").isAbsent());

    debug.setup(files);
    // The changed file shows that a second setup does not read again: the switch stays on.
    // GlobalConfig, by contrast, takes a new table on a repeated setup.
    files.put("debug_config.json", R"({"muteBGMOnly": false})");
    debug.setup(files);
    EXPECT_TRUE(debug.isOn("muteBGMOnly"));
    EXPECT_EQ(debug.getTextList("startingChefs"), std::vector<std::string>{"maksim"});
    // A switch missing from the file counts as off.
    EXPECT_FALSE(debug.isOn("enableDebugOverlay"));
}

TEST_F(ConfigTest, CallersFindTheTablesOfTheirOwnRun) {
    auto root = engine::Entity::create("root");
    auto child = engine::Entity::create("child");
    root->addChild(child);
    // These calls name no config object; they look for one from the given entity. The component
    // will sit on root while the child asks, so the search must reach beyond the entity itself.
    EXPECT_TRUE(GlobalConfig::getConfigFor("calendarYear", child.get()).isAbsent()) << "no table yet";
    EXPECT_TRUE(GlobalConfig::getConfigFor("calendarYear", nullptr).isAbsent());

    auto config = std::make_shared<GlobalConfig>();
    config->setup(files, {}, nullptr);
    root->addComponent(config);
    EXPECT_EQ(GlobalConfig::getInt("calendarYear", child.get()), 180);

    auto switches = std::make_shared<DebugConfig>();
    root->addComponent(switches);
    files.put("debug_config.json", R"({"muteBGMOnly": true})");
    switches->setup(files);
    EXPECT_TRUE(DebugConfig::isOn("muteBGMOnly", child.get()));
    // A separate tree sees nothing of root's switches, so the settings are not shared across the
    // process.
    EXPECT_FALSE(DebugConfig::isOn("muteBGMOnly", engine::Entity::create("another run").get()));
}

TEST(TableReader, FameAndScoreTablesReadTheirRows) {
    MemoryTableFiles files;
    // The second row holds its number as text and still reads as 200. The "x" row, whose key is no
    // number, must not keep the others from loading.
    files.put("fame_levels.json", table("1_0_0", R"({"1": {"fame_points_min": 0, "fame_color": "Green"},
                                                    "2": {"fame_points_min": "200"}, "x": {}})")
                                      .dump());
    files.put("game_scores.json", table("1_0_0", R"({"fame": {"multiplier": 0.01}})").dump());
    const FameLevelRecords fame(files, {});
    EXPECT_EQ(fame.getFameLevelByID(2)->getFamePointsMin(), 200);
    EXPECT_EQ(fame.getFameLevelByID(1)->getFameColor(), "Green");
    EXPECT_EQ(fame.getFameLevelByID(3), nullptr);
    const GameScoreRecords scores(files, {});
    EXPECT_DOUBLE_EQ(scores.getMultiplierFor("fame").value_or(0), 0.01);
    EXPECT_FALSE(scores.getMultiplierFor("chefs").has_value());
}

// The packaged tables are the game's own: each must be a table the reader takes.
TEST(PackagedTables, EveryPackagedTableReads) {
    // The path is a macro that has to be defined by the build.
    const std::filesystem::path folder = BRAZEMIRE_CONTENT_TABLES;
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no packaged tables here";
    }
    const FolderTableFiles files(folder);
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        const engine::Json read = OfflineDatabaseReaderWriter::getData(name, files);
        // Counted so that a folder without any JSON file fails below instead of passing with
        // nothing checked.
        ++tables;
        // These two are plain objects without the version and data that isTable() is asked about,
        // so being an object is enough.
        if (name == "tile_costs" || name == "debug_config") {
            EXPECT_TRUE(read.isObject()) << name;
            continue;
        }
        EXPECT_TRUE(TableVersion::isTable(read)) << name;
        EXPECT_FALSE(read["version"].text().empty()) << name;
    }
    EXPECT_GT(tables, 0);
    if (std::filesystem::exists(folder / "fame_levels.json")) {
        EXPECT_NE(FameLevelRecords(files, {}).getFameLevelByID(1), nullptr);
    }
}

} // namespace
} // namespace brazemire::test
