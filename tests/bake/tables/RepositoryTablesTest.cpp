// The project's own tables, baked as the game gets them, keep every rule the game's code takes for granted.

#include "bake/Baker.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace brazemire::bake {

namespace {

TEST(RepositoryTablesTest, TheProjectsTablesKeepTheGamesRules) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brazemire-tables-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path output = std::filesystem::path(pattern) / "assets";
    BakeOptions options;
    options.content = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content";
    options.output = output;
    options.out = std::tmpfile();
    options.terminal = false;
    options.jobs = 4;
    BakeReport report = Baker(options).run();
    std::fclose(options.out);
    for (const Diagnostic& problem : report.problems) {
        ADD_FAILURE() << problem.text();
    }
    EXPECT_TRUE(report.ok);
    EXPECT_NE(std::find(report.baked.begin(), report.baked.end(), "table rules"), report.baked.end());
    std::filesystem::remove_all(pattern);
}

} // namespace

} // namespace brazemire::bake
