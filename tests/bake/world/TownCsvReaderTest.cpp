/*
 * Checks the reading of the towns table, from splitting one line into fields to turning a whole
 * text into rows. A bad line costs only itself and leaves a problem with its line number, while a
 * header that lacks columns yields no towns at all.
 */
#include "world/TownCsvReader.h"

#include <gtest/gtest.h>

namespace brazemire::bake::world {
namespace {

constexpr const char* kHeader = "id,name,country,latitude,longitude,level,nudge_col,nudge_row\n";

TEST(TownCsvReaderTest, SplitsQuotedFieldsWithCommasAndDoubledQuotes) {
    // The trailing comma opens a fourth, empty field, which must not be dropped.
    auto fields = TownCsvReader::splitLine(R"(a,"b, c","say ""hi""",)");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], "b, c");
    EXPECT_EQ(fields[2], "say \"hi\"");
    EXPECT_EQ(fields[3], "");
}

TEST(TownCsvReaderTest, ReadsTownsAndReportsEachBadLineByNumber) {
    std::string text = std::string(kHeader) + "provins,Provins,france,48.560,3.299,1,1,0\r\n" +
                       "\n"
                       "Bad Id,Somewhere,france,1,1,1,0,0\n"
                       "far,Far,france,north,1,1,0,0\n"
                       "high,High,france,1,1,7,0,0\n"
                       "jump,Jump,france,1,1,1,3,0\n"
                       "dijon,Dijon,france,47.322,5.041,2,0,-1\n";
    std::vector<WorldProblem> problems;
    std::vector<TownRow> towns = TownCsvReader::read(text, problems);
    ASSERT_EQ(towns.size(), 2u);
    EXPECT_EQ(towns[0].id, "provins");
    EXPECT_EQ(towns[0].nudgeColumn, 1);
    EXPECT_DOUBLE_EQ(towns[0].longitude, 3.299);
    EXPECT_EQ(towns[1].line, 8);
    EXPECT_EQ(towns[1].nudgeRow, -1);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].row, 4);
    EXPECT_EQ(problems[1].row, 5);
    EXPECT_EQ(problems[2].row, 6);
    EXPECT_EQ(problems[3].row, 7);
}

TEST(TownCsvReaderTest, AHeaderWithoutAColumnStopsTheRead) {
    std::vector<WorldProblem> problems;
    auto towns = TownCsvReader::read("id,name,country,latitude,longitude,level\nx,X,france,1,1,1\n", problems);
    EXPECT_TRUE(towns.empty());
    // Both nudge columns are absent, and each gets its own problem.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].reason.find("nudge_col"), std::string::npos);
}

} // namespace
} // namespace brazemire::bake::world
