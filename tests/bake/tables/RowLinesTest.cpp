#include "tables/RowLines.h"

#include <gtest/gtest.h>

namespace brazemire::bake::tables {

namespace {

TEST(RowLinesTest, FindsTheLineOfEachKeyOfAnObjectTable) {
    RowLines lines = RowLines::scan("{\"version\": \"1_0_0\",\n \"data\": {\n  \"fig\": {\"name\": \"a\\\"b\"},\n\n"
                                    "  \"egg\": {\"inner\": {\"fig\": 1}}\n }\n}\n");
    EXPECT_EQ(lines.ofKey("fig"), 3);
    EXPECT_EQ(lines.ofKey("egg"), 5);
    EXPECT_EQ(lines.ofKey("inner"), 0);
    EXPECT_EQ(lines.ofKey("version"), 0);
}

TEST(RowLinesTest, FindsTheLineOfEachElementOfAnArrayTable) {
    RowLines lines =
        RowLines::scan("{\"data\": [\n {\"id\": \"a\",\n  \"list\": [1, 2]},\n {\"id\": \"b\"}, \"x\"\n]}");
    EXPECT_EQ(lines.ofIndex(0), 2);
    EXPECT_EQ(lines.ofIndex(1), 4);
    EXPECT_EQ(lines.ofIndex(2), 4);
    EXPECT_EQ(lines.ofIndex(3), 0);
}

TEST(RowLinesTest, FindsAKeyWrittenTwiceInOneObjectOnly) {
    // Rows of an array share their keys, a key may recur in another object, and a quoted "fig": inside a text is
    // no key; only the second "fig" row of "data" and the second "b" of the inner object repeat.
    std::vector<RepeatedKey> repeats = repeatedKeys("{\"data\": {\n \"fig\": {\"a\": [{\"b\": 1}, {\"b\": 2}]},\n"
                                                    " \"egg\": {\"fig\": \"\\\"fig\\\": no\", \"b\": 1, \"b\": 2},\n"
                                                    " \"fig\": {}\n}}");
    ASSERT_EQ(repeats.size(), 2u);
    EXPECT_EQ(repeats[0].key, "b");
    EXPECT_EQ(repeats[0].line, 3);
    EXPECT_EQ(repeats[0].firstLine, 3);
    EXPECT_EQ(repeats[1].key, "fig");
    EXPECT_EQ(repeats[1].line, 4);
    EXPECT_EQ(repeats[1].firstLine, 2);
}

} // namespace

} // namespace brazemire::bake::tables
