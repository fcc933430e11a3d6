/*
 * Checks how files in the tables folder are matched by name to the catalogue's table packs and
 * written there. Each test writes tables into the fixture's content and runs one bake. The
 * accepted case compares the files written, and the others look for the problem reported against
 * the offending source.
 */
#include "BakeFixture.h"

#include <gmock/gmock.h>

namespace brazemire::bake {

namespace {

class TableStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        // These lists decide where each table goes: music.json and tile_costs.json belong to
        // a_jsons, and tips.json to a_jsons_persist. A table that a new test needs to bake has to
        // be listed here too.
        catalogue(R"({"a_jsons": ["music.json", "tile_costs.json"], "a_jsons_persist": ["tips.json"], "common": []})");
    }
};

TEST_F(TableStepKindTest, EachTableGoesIntoThePackTheCatalogueGivesIt) {
    write("tables/music.json", R"({"version": "1_0_0", "data": {"Flying": {"region": "world"}}})");
    write("tables/tips.json", R"({"version": "1_0_0", "data": []})");
    write("tables/tile_costs.json", R"({"default_cost": 1, "cost_tables": [], "non_walkable_tiles": []})");
    BakeReport report = bake();
    ASSERT_TRUE(report.ok);
    // The output must equal the source byte for byte, so a table is checked but not reformatted.
    EXPECT_EQ(read(output() / "a_jsons/music.json"), read(content() / "tables/music.json"));
    EXPECT_TRUE(std::filesystem::exists(output() / "a_jsons_persist/tips.json"));
    EXPECT_TRUE(std::filesystem::exists(output() / "a_jsons/tile_costs.json"));
    EXPECT_FALSE(std::filesystem::exists(output() / "a_jsons/tips.json"));
}

TEST_F(TableStepKindTest, RefusesFilesThatAreNotTablesOfTheGame) {
    // A table is recognised by its exact file name, so this misspelling matches nothing in the
    // catalogue.
    write("tables/musc.json", R"({"version": "1_0_0", "data": {}})");
    // The file name is a listed one, but the subfolder alone is enough to refuse it.
    write("tables/old/music.json", R"({"version": "1_0_0", "data": {}})");
    write("tables/notes.txt", "to do");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "tables/musc.json", "no table pack of the catalogue lists"));
    EXPECT_TRUE(reports(report, "tables/old/music.json", "holds only the tables"));
    EXPECT_TRUE(reports(report, "tables/notes.txt", "holds only the tables"));
}

TEST_F(TableStepKindTest, ATableWithoutItsVersionStopsTheBake) {
    // The file is well-formed JSON with its data in place, so only the absent version can cause
    // the refusal.
    write("tables/music.json", "{\n  \"data\": {}\n}\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "tables/music.json", "needs a \"version\""));
}

TEST_F(TableStepKindTest, ATableInBothPlacesIsRefused) {
    // Both sources lead to the same output, a_jsons/music.json: the first through the catalogue's
    // list, the second through its pack folder. Neither may silently win.
    write("tables/music.json", R"({"version": "1_0_0", "data": {}})");
    write("packs/a_jsons/music.json", R"({"version": "1_0_0", "data": {}})");
    EXPECT_TRUE(reports(bake(), "", "both write a_jsons/music.json"));
}

} // namespace

} // namespace brazemire::bake
