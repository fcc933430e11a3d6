/*
 * Bakes the small world from files on disk and checks the tables written and the problems
 * reported. The set-up writes a faultless content folder, and a test then overwrites one or two
 * files, or the catalogue, before it calls bake(). What is overwritten later is not seen by that
 * bake. Faults are looked up by file and by a piece of their message, and for JSON sources also by
 * line.
 */
#include "BakeFixture.h"
#include "bake/world/WorldFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

// Wraps bare rows in the version and data envelope that the table files have. The world sources
// are written without it, so only the four files under tables/ go through here.
std::string table(const nlohmann::ordered_json& data) {
    return nlohmann::ordered_json({{"version", "1_0_0"}, {"data", data}}).dump();
}

class WorldStepKindTest : public BakeFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since catalogue() and write() below work on what the
        // fixture prepares.
        BakeFixture::SetUp();
        // The first four tables are the ones the world step produces, and each needs a pack that
        // lists it. The remaining ones are the input tables written below.
        catalogue(R"({"a_jsons": ["locations.json", "competition.json", "pvp_competitions.json", "music.json",
                                  "recipes.json", "ingredients.json", "judges.json"],
                      "a_jsons_persist": ["chefs.json"], "common": []})");
        world::WorldSources sources = world::testing::smallWorld();
        write("world/cities.json", sources.cities.dump());
        write("world/towns.csv", sources.townsCsv);
        write("world/countries.json", sources.countries.dump());
        write("world/zones.json", sources.zones.dump());
        write("world/rivals.json", sources.rivals.dump());
        write("world/specials.json", sources.specials.dump());
        write("world/arenas.json", sources.arenas.dump());
        write("world/visits.json", sources.visits.dump());
        write("world/words.json", sources.words.dump());
        write("people/fights.json", sources.fights.dump());
        write("tables/recipes.json", table(sources.recipes));
        write("tables/ingredients.json", table(sources.ingredients));
        write("tables/chefs.json", table(sources.chefs));
        write("tables/judges.json", table(sources.judges));
    }
};

TEST_F(WorldStepKindTest, WritesTheFourWorldTablesIntoTheirPacks) {
    BakeReport report = bake();
    ASSERT_TRUE(report.ok);
    for (const char* name : {"locations.json", "competition.json", "pvp_competitions.json", "music.json"}) {
        auto json = nlohmann::ordered_json::parse(read(output() / "a_jsons" / name));
        EXPECT_EQ(json["version"], "1_0_0") << name;
    }
    // The line comes from people/fights.json, so finding it under paris_boss shows that a
    // hand-written fight reaches the table generated from the cities.
    auto competitions = nlohmann::ordered_json::parse(read(output() / "a_jsons/competition.json"));
    EXPECT_EQ(competitions["data"]["paris_boss"]["introDialogue"], "Paris, at last.");
}

TEST_F(WorldStepKindTest, AFaultyTownStopsTheBakeNamingItsLine) {
    // The new town lies 0.003 degrees from Provins in both latitude and longitude and has no nudge
    // of its own.
    write("world/towns.csv", world::testing::smallWorld().townsCsv + "meaux,Meaux,france,48.557,3.302,1,0,0\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(reports(report, "world/towns.csv", "shares the cell (117, 117)"));
}

TEST_F(WorldStepKindTest, AFaultyEntryOfAJsonSourceIsNamedByItsLine) {
    world::WorldSources sources = world::testing::smallWorld();
    // The braces make a one-element array, the same shape as the list they replace. Two files are
    // broken before one bake, so both problems must turn up in the same report.
    sources.cities["lyon"]["unlocks"] = {"atlantis"};
    sources.zones["french"]["rare"].push_back("unicorn");
    // One key a line, so that the entries begin on lines of their own: Paris on 2, Lyon further down.
    write("world/cities.json", sources.cities.dump(1));
    write("world/zones.json", sources.zones.dump(1));
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    // Returns -1 when no problem matches, which no real line equals, so a missing report fails the
    // comparison. Files are matched by their ending, which also accepts a name with a longer path
    // in front.
    auto lineOf = [&](const std::string& file, const std::string& words) {
        for (const Diagnostic& problem : report.problems) {
            if (problem.file.ends_with(file) && problem.reason.find(words) != std::string::npos) {
                return problem.line;
            }
        }
        return -1;
    };
    std::string cities = read(content() / "world/cities.json");
    int lyon = 1 + static_cast<int>(std::count(cities.begin(), cities.begin() + cities.find("\"lyon\": {"), '\n'));
    EXPECT_EQ(lineOf("world/cities.json", "opens \"atlantis\""), lyon);
    // The unicorn stands deeper in the file, but the line expected is where its entry, the french
    // zone, begins.
    EXPECT_EQ(lineOf("world/zones.json", "sells \"unicorn\""), 2);
}

TEST_F(WorldStepKindTest, ATableTheCatalogueDoesNotPlaceIsAPlanningProblem) {
    // Replaces the catalogue of the set-up with one that lacks only pvp_competitions.json. The
    // sources stay faultless, so the problem can come only from the missing place.
    catalogue(R"({"a_jsons": ["locations.json", "competition.json", "music.json", "recipes.json",
                              "ingredients.json", "judges.json"], "a_jsons_persist": ["chefs.json"], "common": []})");
    EXPECT_TRUE(reports(bake(), "world", "pvp_competitions.json, which no table pack of the catalogue lists"));
}

} // namespace

} // namespace brazemire::bake
