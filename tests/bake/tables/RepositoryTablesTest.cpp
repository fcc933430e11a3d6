// The project's own tables, baked as the game gets them, keep every rule the game's code takes for granted; and
// a wrong row among them stops the bake with the source file, the row's line and the reason.

#include "BakeFixture.h"

#include <gtest/gtest.h>

namespace brazemire::bake {

namespace {

const std::filesystem::path kContent = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content";

// The project's catalogue and hand-written tables in a folder of their own; a test that needs the world's tables
// copies its sources too.
class TableRulesStepTest : public BakeFixture {
protected:
    void SetUp() override {
        BakeFixture::SetUp();
        std::filesystem::copy(kContent / "catalogue", content() / "catalogue",
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        std::filesystem::copy(kContent / "tables", content() / "tables", std::filesystem::copy_options::recursive);
    }

    // Writes the table with the first `from` replaced by `to`, and gives the line on which `row` begins.
    int breakTable(const std::string& table, const std::string& row, const std::string& from, const std::string& to) {
        std::string text = read(content() / "tables" / table);
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        write("tables/" + table, text);
        std::size_t rowAt = text.find("\"" + row + "\":");
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(rowAt), '\n'));
    }

    static bool reportsAt(const BakeReport& report, const std::string& file, int line, const std::string& words) {
        for (const Diagnostic& problem : report.problems) {
            if (problem.file == file && problem.line == line && problem.reason.find(words) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TableRulesStepTest, TheProjectsTablesKeepTheGamesRules) {
    for (const char* folder : {"world", "people"}) {
        std::filesystem::copy(kContent / folder, content() / folder, std::filesystem::copy_options::recursive);
    }
    BakeReport report = bake();
    for (const Diagnostic& problem : report.problems) {
        ADD_FAILURE() << problem.text();
    }
    EXPECT_TRUE(report.ok);
    EXPECT_NE(std::find(report.baked.begin(), report.baked.end(), "table rules"), report.baked.end());
}

TEST_F(TableRulesStepTest, AWrongRowStopsTheBakeWithItsSourceFileLineAndReason) {
    int line = breakTable("chefs.json", "vedori", "\"trait_3\": \"crusader\"", "\"trait_3\": \"hidden_potential\"");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    std::string file = (content() / "tables/chefs.json").string();
    EXPECT_TRUE(reportsAt(report, file, line, "the row \"vedori\" needs three different traits"));
}

TEST_F(TableRulesStepTest, ACheckOnlyRunFindsTheWrongRowToo) {
    int line = breakTable("recipes.json", "coq_au_vin", "\"ingredient3\": \"thyme\"", "\"ingredient3\": \"thym\"");
    BakeOptions options;
    options.checkOnly = true;
    BakeReport report = bake(options);
    EXPECT_FALSE(report.ok);
    std::string file = (content() / "tables/recipes.json").string();
    EXPECT_TRUE(reportsAt(report, file, line, "unknown ingredient \"thym\" in \"ingredient3\""));
}

TEST_F(TableRulesStepTest, ATableTheGameReadsMayNotBeMissing) {
    remove("tables/dialogue.json");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "tables/dialogue.json", "is missing"));
}

} // namespace

} // namespace brazemire::bake
