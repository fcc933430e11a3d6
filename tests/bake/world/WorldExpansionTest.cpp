/*
 * Expands a small set of world sources into the location, competition, arena and music tables and
 * checks the rows that come out. Most tests read tables that the fixture has already expanded
 * without problems. The others change a copy of the sources first and expand it themselves, either
 * to see an override kept or to find a fault in the problem list. Two helpers read joined lists
 * and round keys back from the finished rows.
 */
#include "world/WorldExpansion.h"

#include "bake/world/WorldFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace brazemire::bake::world {
namespace {

// Undoes the ", " joining of list cells. An empty text gives one empty item rather than none, and
// "a, b" gives "a" and "b".
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= list.size()) {
        std::size_t cut = list.find(", ", at);
        items.push_back(list.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
        if (cut == std::string::npos) {
            break;
        }
        at = cut + 2;
    }
    return items;
}

// The competition id of a round key, by the game's rule: a last piece that begins with digits is a round
// number.
std::pair<std::string, int> competitionOf(const std::string& key) {
    // "lyon_boss_3" becomes "lyon_boss" and 3. "paris_tutorial1" stays whole as round 1, because
    // its last piece starts with a letter. The cast is needed because isdigit is undefined for
    // negative char values.
    std::size_t cut = key.rfind('_');
    if (cut != std::string::npos && cut + 1 < key.size() && std::isdigit(static_cast<unsigned char>(key[cut + 1]))) {
        return {key.substr(0, cut), std::stoi(key.substr(cut + 1))};
    }
    return {key, 1};
}

class WorldExpansionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = WorldExpansion::expand(testing::smallWorld());
        // A fatal failure here keeps the test body from running on tables built from faulty
        // sources. The message is evaluated only on failure, so front() is not called on an empty
        // list.
        ASSERT_TRUE(tables.problems.empty()) << tables.problems.front().file << ": " << tables.problems.front().reason;
    }
    WorldTables tables;
};

TEST_F(WorldExpansionTest, LocationsCarryTheirCellsChainAndMarkets) {
    const auto& data = tables.locations["data"];
    EXPECT_EQ(tables.locations["version"], "1_0_0");
    ASSERT_EQ(data.size(), 5u);
    // Cells are written as text, not as numbers, so the comparison is with a string.
    EXPECT_EQ(data["paris"]["mapX"], "112");
    EXPECT_EQ(data["paris"]["mapY"], "116");
    EXPECT_EQ(data["paris"]["citiesUnlocked"], "lyon");
    EXPECT_EQ(data["paris"]["locationType"], "major");
    EXPECT_TRUE(data["lyon"]["citiesUnlocked"].is_null());
    EXPECT_EQ(data["provins"]["mapX"], "117");
    EXPECT_EQ(data["provins"]["locationType"], "town");
    EXPECT_EQ(data["dijon"]["visit_reward_ingredient"], "egg");
    for (const auto& [id, row] : data.items()) {
        EXPECT_FALSE(row["marketStaple"].is_null()) << id << " has no staple";
    }
    // Only cities are fast-travel destinations, and all at the one gem price.
    EXPECT_EQ(data["lyon"]["fastTravelGem"], "1");
    EXPECT_TRUE(data["provins"]["fastTravelCash"].is_null());
    // Low towns sell nothing rare from their zone, a level-5 town does, and a place always sells what it is
    // famous for.
    EXPECT_TRUE(data["dijon"]["marketRare"].is_null());
    EXPECT_FALSE(data["nice"]["marketRare"].is_null());
    EXPECT_EQ(data["provins"]["marketRare"], "truffle");
}

TEST_F(WorldExpansionTest, EveryCompetitionKeepsTheRulesTheGameAssumes) {
    const auto& data = tables.competition["data"];
    std::map<std::string, std::vector<nlohmann::ordered_json>> byCompetition;
    std::set<std::string> recipes = {"tarte", "coq_au_vin", "baguette", "gratin"};
    for (const auto& [key, row] : data.items()) {
        auto [id, number] = competitionOf(key);
        // The number in the key and the one in the row must agree; a key without a number stands
        // for round 1.
        EXPECT_EQ(row["rounds"], number) << key;
        byCompetition[id].push_back(row);
        // One known recipe in the pool is enough, so this does not prove that every dish listed is
        // known.
        bool knownDish = false;
        for (const std::string& dish : split(row["dishPool"].get<std::string>())) {
            knownDish = knownDish || recipes.contains(dish);
        }
        EXPECT_TRUE(knownDish) << key;
        EXPECT_LT(row["fameLoss"].get<int>(), 0) << key;
        EXPECT_NE(row.value("introCharacter", ""), "jimmy") << key;
        EXPECT_NE(row.value("outroCharacterVictory", ""), "jimmy") << key;
    }
    for (const auto& [id, rounds] : byCompetition) {
        EXPECT_LE(rounds.size(), 3u) << id;
        // Rows were gathered in table order, so this is the round written first. The check below
        // therefore also requires round 1 to come before its later rounds.
        const auto& first = rounds.front();
        EXPECT_EQ(first["rounds"], 1) << id << " has no first round";
        // The caps on cash and fame are checked on the opening round only; later rounds may pay
        // more without failing here.
        EXPECT_LE(first["cashReward"].get<int>(), 2500) << id;
        EXPECT_LE(first["fameReward"].get<int>(), 100) << id;
        std::vector<std::string> judges = split(first["judgeIDPool"].get<std::string>());
        // Going through a set counts different judges, so a pool of "anna, anna, nigel" would
        // count as two and fail.
        EXPECT_GE(std::set<std::string>(judges.begin(), judges.end()).size(), 3u) << id;
        // Type and place belong to the whole competition, so each round must repeat those of the
        // first.
        for (const auto& round : rounds) {
            EXPECT_EQ(round["competitionType"], first["competitionType"]) << id;
            EXPECT_EQ(round["location_id"], first["location_id"]) << id;
        }
    }
}

TEST_F(WorldExpansionTest, WritesEachKindOfCompetitionWhereItBelongs) {
    const auto& data = tables.competition["data"];
    // Stops before the reads below, since the const operator[] of nlohmann::json must not be given
    // a key that is absent.
    ASSERT_TRUE(data.contains("paris_tutorial1"));
    EXPECT_EQ(data["paris_tutorial1"]["cashCost"], 0);
    EXPECT_EQ(data["paris_tutorial1"]["preselectedThemes_tag"], "cheesy");
    EXPECT_EQ(data["paris_tutorial1"]["dishPool"], "tarte");
    EXPECT_EQ(data["paris_boss"]["competitionType"], "boss");
    EXPECT_EQ(data["paris_boss"]["opponentIntroDialogue"], "Paris is mine.");
    EXPECT_EQ(data["lyon_boss"]["introDialogue"], "Last.");
    EXPECT_EQ(data["lyon_boss"]["outroDialogueVictory"], "Ours.");
    // The third round must be there under its suffixed key, while the first round has no suffix.
    ASSERT_TRUE(data.contains("lyon_boss_3"));
    EXPECT_EQ(data["provins_recruit_vinny"]["opponentRef"], "vinny");
    // Only the first dish is fixed; the rest of the pool may vary without failing the test.
    EXPECT_EQ(split(data["provins_recruit_vinny"]["dishPool"].get<std::string>()).front(), "baguette");
    EXPECT_EQ(data["lyon_mission_bouchon"]["chefRestrictions"], "female");
    EXPECT_EQ(data["lyon_mission_bouchon"]["otherReward"], "zazevuvediv_reduce");
    EXPECT_EQ(data["lyon_vedozloc"]["competitionType"], "vedozloc");
    EXPECT_EQ(data["vedozfight_volga_3"]["location_id"], "volga");
    EXPECT_EQ(data["vedozfight_volga"]["dishPool"], "baguette");
    // Counts the ordinary fights by place and type rather than by key, so the test does not depend
    // on how their ids are formed.
    int ordinaryAtProvins = 0;
    for (const auto& [key, row] : data.items()) {
        if (row["location_id"] == "provins" && row["competitionType"] == "default") {
            ++ordinaryAtProvins;
            EXPECT_EQ(row["competitionLevel"], 1) << key;
        }
    }
    EXPECT_GE(ordinaryAtProvins, 2);
}

TEST_F(WorldExpansionTest, LinesWrittenForAFightReplaceTheGeneratedOnes) {
    const auto& data = tables.competition["data"];
    EXPECT_EQ(data["paris_boss"]["introCharacter"], "anna");
    EXPECT_EQ(data["paris_boss"]["introDialogue"], "Paris, at last.");
    // An empty line there keeps the generated one.
    EXPECT_EQ(data["paris_boss"]["outroDialogueVictory"], "Off to Lyon.");
    // A new opponent takes over every round, with its names and its portrait.
    for (const char* key : {"lyon_vedozloc", "lyon_vedozloc_2", "lyon_vedozloc_3"}) {
        EXPECT_EQ(data[key]["opponentRef"], "michel") << key;
        EXPECT_EQ(data[key]["opponentNamePool"], "Michel") << key;
        EXPECT_EQ(data[key]["competitionIcon"], "michel") << key;
    }
}

TEST_F(WorldExpansionTest, ArenasLeaveLevelFeesAndRewardsToTheArenaRules) {
    const auto& rows = tables.pvpCompetitions["data"];
    // Arena rows form an array and carry their id as a field, unlike the competition table, which
    // is keyed by id.
    ASSERT_EQ(rows.size(), 1u);
    const auto& arena = rows[0];
    // The id must be the first field written. This holds only if insertion order is kept: sorted
    // keys would put "cashReward" before "competition_id".
    EXPECT_EQ(arena.begin().key(), "competition_id");
    EXPECT_EQ(arena["competition_id"], "paris_pvparena1");
    EXPECT_EQ(arena["competitionType"], "pvp");
    EXPECT_EQ(arena["chefRestrictions"], "any");
    // These fields are present but null, so the row itself sets no level, reward or loss.
    EXPECT_TRUE(arena["competitionLevel"].is_null());
    EXPECT_TRUE(arena["cashReward"].is_null());
    EXPECT_TRUE(arena["fameLoss"].is_null());
    EXPECT_EQ(arena["competitionIcon"], "arena");
}

TEST(WorldExpansionArenaTest, AnArenaThatNamesItsPoolsKeepsThemAsWritten) {
    WorldSources sources = testing::smallWorld();
    // The pools must be set before expanding, which is why this test builds its own sources
    // instead of using the fixture.
    auto& arena = sources.arenas["paris_pvparena1"];
    arena["rewards"] = {"duck", "fig"};
    arena["tags"] = {"cheesy", "hearty"};
    arena["dishes"] = {"gratin", "coq_au_vin"};
    WorldTables tables = WorldExpansion::expand(sources);
    ASSERT_TRUE(tables.problems.empty()) << tables.problems.front().reason;
    const auto& row = tables.pvpCompetitions["data"][0];
    // The pools are joined in the order given, so a sorted or reshuffled list would fail.
    EXPECT_EQ(row["ingredientsRewardPool"], "duck, fig");
    EXPECT_EQ(row["themePool_tag"], "cheesy, hearty");
    EXPECT_EQ(row["dishPool"], "gratin, coq_au_vin");
    // What the row leaves out still comes from its cuisine.
    EXPECT_EQ(row["themePool_geography"], "french");
}

TEST_F(WorldExpansionTest, MusicHasEveryCountryAndTheSceneRows) {
    const auto& data = tables.music["data"];
    EXPECT_EQ(data["france"]["pool"], "Europe, Flying");
    // A scene row may have no pool of its own, and it is then written as null rather than left
    // out.
    EXPECT_TRUE(data["Title"]["pool"].is_null());
}

TEST(WorldExpansionDeterminismTest, TheSameSourcesGiveTheSameTables) {
    WorldTables a = WorldExpansion::expand(testing::smallWorld());
    WorldTables b = WorldExpansion::expand(testing::smallWorld());
    // Comparing the dumped text also catches a change in the order of rows or list items, not just
    // in their values.
    EXPECT_EQ(a.competition.dump(), b.competition.dump());
    EXPECT_EQ(a.locations.dump(), b.locations.dump());
}

TEST(WorldExpansionFaultTest, ReportsUnknownIdsInMarketsJudgesAndSpecials) {
    struct Case {
        const char* what;
        void (*breakIt)(WorldSources&);
        const char* expected;
    };
    // Each edit breaks one thing in sources that otherwise expand cleanly, and the expected words
    // are a part of the reason specific enough to tell the faults apart.
    const Case cases[] = {
        {"a market good that is no ingredient", [](WorldSources& s) { s.zones["french"]["rare"].push_back("unicorn"); },
         "\"unicorn\", which is not in the ingredients table"},
        {"a judge the table lacks", [](WorldSources& s) { s.zones["french"]["judges"][0] = "nobody"; },
         "the judge \"nobody\""},
        {"too few judges",
         [](WorldSources& s) {
             // Three entries but two different judges, so counting entries alone would miss this
             // fault.
             s.zones["french"]["judges"] = {"anna", "anna", "nigel"};
         },
         "fewer than three different judges"},
        {"an opening battle without a known dish",
         [](WorldSources& s) { s.specials["tutorials"]["paris_tutorial1"]["dishPool"] = {{"ghost_soup"}}; },
         "no known recipe"},
        {"a mission id read as a later round",
         [](WorldSources& s) {
             // Copies a valid mission so that only the id is wrong: read as a round key,
             // "lyon_mission_2" would be round 2 of "lyon_mission".
             s.specials["missions"]["lyon_mission_2"] = s.specials["missions"]["lyon_mission_bouchon"];
         },
         "ending in \"_\" and a number"},
        {"a name that the game would split in two",
         [](WorldSources& s) { s.rivals["michel"]["names"] = {"Michel, of Lyon"}; },
         "\"Michel, of Lyon\", which the game"},
        {"lines for a fight that does not exist",
         [](WorldSources& s) {
             // The fight lines are looked up by competition id, so a key that matches none must be
             // reported instead of being dropped silently.
             s.fights["boss"]["atlantis_boss"] = {{"introDialogue", "Hello."}};
         },
         "\"atlantis_boss\", which is no competition"},
        {"an arena dish that is no recipe",
         [](WorldSources& s) {
             // The first dish is a real recipe, so one unknown dish is enough to be reported even
             // when the pool has a usable one.
             s.arenas["paris_pvparena1"]["dishes"] = {"coq_au_vin", "ghost_soup"};
         },
         "gives its opponent \"ghost_soup\", which is no recipe"},
        {"an arena theme its cuisine cannot hit",
         [](WorldSources& s) {
             // "cheesy" is accepted for this arena elsewhere, which leaves "fiery" as the theme at
             // fault.
             s.arenas["paris_pvparena1"]["tags"] = {"cheesy", "fiery"};
         },
         "themes \"fiery\", which no dish of its cuisine carries"},
        {"a visit reward somewhere unknown",
         [](WorldSources& s) {
             // The ingredient is one that a valid visit already gives, so the place is the only
             // thing wrong.
             s.visits["atlantis"] = {{"ingredient", "egg"}};
         },
         "\"atlantis\" is not a city or town"},
    };
    for (const Case& c : cases) {
        WorldSources sources = testing::smallWorld();
        c.breakIt(sources);
        WorldTables tables = WorldExpansion::expand(sources);
        bool found = false;
        // Searches all problems, because one broken source may lead to several.
        for (const WorldProblem& problem : tables.problems) {
            found = found || problem.reason.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what;
    }
}

} // namespace
} // namespace brazemire::bake::world
