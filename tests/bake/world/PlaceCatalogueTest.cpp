/*
 * Checks how cities and towns become cells on the world map and which source mistakes are
 * reported. Positions go through the column and row formulas, then a town's nudge shifts its cell.
 * Problems are collected in a list that the caller passes in, so a catalogue is built even from
 * faulty sources and the tests look in that list afterwards.
 */
#include "world/PlaceCatalogue.h"

#include "bake/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace brazemire::bake::world {
namespace {

// Looks for the words anywhere in a reason and stops at the first hit, so further problems caused
// by the same edit do not matter.
bool mentions(const std::vector<WorldProblem>& problems, const std::string& words) {
    for (const WorldProblem& problem : problems) {
        if (problem.reason.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PlaceCatalogueTest, RealPositionsFallOnTheCellsOfTheMapFormula) {
    // The expected columns agree with 100 + 5 * longitude: 2.352 gives 111.76, which rounds to
    // 112.
    EXPECT_EQ(PlaceCatalogue::columnOf(2.352), 112);
    EXPECT_EQ(PlaceCatalogue::rowOf(48.857), 116);
    // Provins' real position lies just west of the tutorial's town cell; its row nudges it onto (117, 117).
    EXPECT_EQ(PlaceCatalogue::columnOf(3.299), 116);
    EXPECT_EQ(PlaceCatalogue::rowOf(48.560), 117);
    // Halves go to the larger cell, west and south of the meridian alike.
    EXPECT_EQ(PlaceCatalogue::columnOf(-0.1), 100);
    // At five cells a degree this is 98.5, a half below column 100 that still rounds up.
    EXPECT_EQ(PlaceCatalogue::columnOf(-0.3), 99);
    EXPECT_EQ(PlaceCatalogue::rowOf(-2.5), 373);
}

TEST(PlaceCatalogueTest, PlacesCitiesThenTownsWithTheirNudges) {
    std::vector<WorldProblem> problems;
    PlaceCatalogue places(testing::smallWorld(), problems);
    ASSERT_TRUE(problems.empty()) << problems.front().reason;
    ASSERT_EQ(places.places().size(), 5u);
    EXPECT_EQ(places.places()[0].id, "paris");
    EXPECT_TRUE(places.places()[0].isCity);
    const Place* provins = places.find("provins");
    ASSERT_NE(provins, nullptr);
    EXPECT_EQ(provins->column, 117);
    EXPECT_EQ(provins->row, 117);
    EXPECT_EQ(provins->locationType, "town");
    EXPECT_EQ(places.find("nice")->name, "Nice, on the sea");
}

TEST(PlaceCatalogueTest, ReportsWhatTheMapAndTheChainCannotHold) {
    struct Case {
        const char* what;
        void (*breakIt)(WorldSources&);
        const char* expected;
    };
    // The added Meaux row has no nudge: its longitude 3.302 gives 116.51, so it rounds to column
    // 117 and meets Provins, which reaches that cell by its nudge.
    const Case cases[] = {
        {"two places on one cell", [](WorldSources& s) { s.townsCsv += "meaux,Meaux,france,48.557,3.302,1,0,0\n"; },
         "shares the cell (117, 117)"},
        {"a town off the map", [](WorldSources& s) { s.townsCsv += "reykjavik,Reykjavik,france,64.1,-21.9,1,0,0\n"; },
         "outside the map"},
        {"a chain through the disabled city", [](WorldSources& s) { s.cities["lyon"]["unlocks"] = {"istanbul"}; },
         "keeps out of play"},
        {"a city no boss opens",
         [](WorldSources& s) { s.cities["paris"]["unlocks"] = nlohmann::ordered_json::array(); },
         "can never be reached"},
        {"an unknown country", [](WorldSources& s) { s.townsCsv += "bern,Bern,switzerland,46.9,7.4,2,0,0\n"; },
         "which countries.json does not describe"},
        {"a town that repeats a city's id", [](WorldSources& s) { s.townsCsv += "lyon,Lyon,france,45.0,4.0,1,0,0\n"; },
         "already a city"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one broken source from leaking into the next.
        WorldSources sources = testing::smallWorld();
        c.breakIt(sources);
        std::vector<WorldProblem> problems;
        PlaceCatalogue places(sources, problems);
        EXPECT_TRUE(mentions(problems, c.expected)) << c.what;
    }
}

TEST(PlaceCatalogueTest, ProblemsNameTheFileAndTheRow) {
    WorldSources sources = testing::smallWorld();
    sources.townsCsv += "meaux,Meaux,france,48.557,3.302,1,0,0\n";
    std::vector<WorldProblem> problems;
    PlaceCatalogue places(sources, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "content/world/towns.csv");
    // Rows count from 1 with the header included, so the appended line is the fifth of the text.
    EXPECT_EQ(problems[0].row, 5);
}

} // namespace
} // namespace brazemire::bake::world
