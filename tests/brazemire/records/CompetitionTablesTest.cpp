/*
 * Checks that competition tables turn into the right fights and that the right fights are offered
 * to a player. Tables are written as JSON into in-memory files, and the records classes read them
 * from there, so putTable has to come before a records object is built or set up. One fixture
 * serves the ordinary competitions with a school, a fame level and a chef table that the filter
 * consults. The arena tests at the end need none of that and build their own small tables.
 */
#include "RecordsFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Random.h"

#include <algorithm>
#include <set>

namespace brazemire {
namespace {

using testing::putTable;

// Keeps the order of the list, so comparing the result with a vector checks the order as well;
// tests that don't care about it use a set.
std::vector<std::string> idsOf(const CompetitionRecords::CompetitionList& competitions) {
    std::vector<std::string> ids;
    for (const auto& competition : competitions) {
        ids.push_back(competition->getCompetitionID());
    }
    return ids;
}

// Only digits after an underscore make a round: "rome_cup_2" is round 2 of rome_cup, while
// "paris_tutorial2" stays whole. "x_3b" shows that reading stops at the first non-digit, and "x_"
// that a bare underscore is kept in the id.
TEST(CompetitionIDWithRoundNumber, ATrailingNumberIsTheRound) {
    struct Case {
        const char* key;
        const char* competitionID;
        int round;
    };
    const Case cases[] = {{"rome_cup", "rome_cup", 1},
                          {"rome_cup_2", "rome_cup", 2},
                          {"paris_tutorial2", "paris_tutorial2", 1},
                          {"x_3b", "x", 3},
                          {"x_", "x_", 1},
                          {"x_99999999999", "x", 99999999}};
    for (const auto& c : cases) {
        const CompetitionIDWithRoundNumber key(c.key);
        EXPECT_EQ(key.competitionID, c.competitionID) << c.key;
        // 99999999999 doesn't fit into a 32-bit int. All that is asked is that it ends up above
        // the highest round number and doesn't wrap round to a valid one, so the exact result is
        // left open.
        if (c.round <= 20) {
            EXPECT_EQ(key.roundNumber, c.round) << c.key;
        } else {
            EXPECT_GT(key.roundNumber, Competition::kMaxRoundNumber) << c.key;
        }
    }
}

class CompetitionRecordsTest : public ::testing::Test {
protected:
    // The order matters: both tables are written before ChefRecords reads them, and the school is
    // set up before vedori joins it. Fame level 2 lies between the ordinary fights, so that "mid"
    // is within reach and "high" is not.
    CompetitionRecordsTest() {
        putTable(files, "competition", R"({
            "low": {"location_id": "paris", "competitionType": "default", "competitionLevel": 1, "rounds": 1},
            "mid": {"location_id": "paris", "competitionType": "default", "competitionLevel": 2, "rounds": 1},
            "high": {"location_id": "paris", "competitionType": "default", "competitionLevel": 3, "rounds": 1},
            "two_rounds": {"location_id": "paris", "competitionType": "default", "competitionLevel": 1, "rounds": 1},
            "two_rounds_2": {"location_id": "paris", "competitionType": "default", "competitionLevel": 9, "rounds": 2},
            "boss": {"location_id": "paris", "competitionType": "boss", "competitionLevel": 5, "rounds": 1},
            "late_boss": {"location_id": "paris", "competitionType": "boss", "competitionLevel": 6, "rounds": 1,
                          "compRestrictions": "boss, , "},
            "own_chef": {"location_id": "paris", "competitionType": "default", "competitionLevel": 1, "rounds": 1,
                         "opponentRef": "vedori"},
            "recruit_free": {"location_id": "paris", "competitionType": "recruit", "competitionLevel": 1,
                             "rounds": 1, "opponentRef": "michel"},
            "recruit_paid": {"location_id": "paris", "competitionType": "recruit", "competitionLevel": 1,
                             "rounds": 1, "opponentRef": "cheswick"},
            "recruit_ghost": {"location_id": "paris", "competitionType": "recruit", "competitionLevel": 1,
                              "rounds": 1, "opponentRef": "casper"},
            "mission_any": {"location_id": "paris", "competitionType": "mission", "competitionLevel": 1,
                            "rounds": 1, "chefRestrictions": "any"},
            "mission_other": {"location_id": "paris", "competitionType": "mission", "competitionLevel": 1,
                              "rounds": 1, "chefRestrictions": "michel"},
            "quest": {"location_id": "paris", "competitionType": "quest", "competitionLevel": 1, "rounds": 1},
            "hideout": {"location_id": "paris", "competitionType": "vedozloc", "competitionLevel": 1, "rounds": 1},
            "arena": {"location_id": "paris", "competitionType": "pvp", "competitionLevel": 1, "rounds": 1},
            "bad_round_0": {"location_id": "paris", "rounds": 1},
            "bad_round_21": {"location_id": "paris", "rounds": 21},
            "low_rome": {"location_id": "rome", "competitionType": "default", "competitionLevel": 1, "rounds": 1},
            "closed": {"location_id": "istanbul", "competitionType": "default", "rounds": 1}})");
        // michel can be recruited freely, cheswick is for sale, and casper is left out on purpose
        // so that one recruit fight points to nobody.
        putTable(files, "chefs", R"({"vedori": {"gender": "male"}, "michel": {"gender": "male"},
                                     "cheswick": {"gender": "male", "isPurchaseable": "true"}})");
        chefs = std::make_shared<ChefRecords>(files, nullptr, engine::Json(), nullptr);
        player.setupPlayerSchool();
        player.getSchool()->addMember(chefs->fetchChefData(ChefID("vedori")), tables, nullptr);
        player.getFameManager().setFameCountLevel(2);
    }

    // Builds the competitions from the files at each call. The chef table is handed over here
    // because the filter needs it to judge recruit fights.
    CompetitionRecords records() {
        CompetitionRecords competitions(files, engine::Json(), random);
        competitions.setChefRecords(chefs);
        return competitions;
    }

    MemoryTableFiles files;
    // Must stay above the RecordsManager member, whose initialiser uses it: members are built in
    // the order of their declaration.
    engine::Random random{21};
    std::shared_ptr<ChefRecords> chefs;
    RecordsManager tables{{nullptr, nullptr, random, {}}};
    Player player;
};

// The key "two_rounds_2" adds a second round to "two_rounds" instead of making a competition of
// its own. A location without a usable competition gives no list at all, and one that isn't in the
// table gives the same.
TEST_F(CompetitionRecordsTest, RowsJoinIntoCompetitionsByLocationAndRoundNumbersOutOfRangeAreSkipped) {
    const auto competitions = records();
    const auto twoRounds = competitions.getCompetitionByID("two_rounds");
    ASSERT_NE(twoRounds, nullptr);
    EXPECT_EQ(twoRounds->getCompetitionRoundsArray().size(), 2u);
    // The round points back to the same competition object that the lookup returned.
    EXPECT_EQ(twoRounds->getCompetitionRound(2)->getCompetitionParent(), twoRounds);
    EXPECT_EQ(competitions.getCompetitionByID("bad_round"), nullptr) << "rounds 0 and 21 are skipped";
    EXPECT_EQ(competitions.getCompetitionByID("bad_round_21"), nullptr);
    EXPECT_FALSE(competitions.getCompetitionsByLocation("istanbul").has_value());
    EXPECT_FALSE(competitions.getCompetitionsByLocation("berlin").has_value());
    EXPECT_EQ(competitions.getCompetitionsByLocation("rome")->size(), 1u);
    EXPECT_EQ(idsOf(competitions.getCompetitionsByType(CompetitionType::BOSS)),
              (std::vector<std::string>{"boss", "late_boss"}));
}

// Fame limits the ordinary fights but not the bosses: "boss" has level 5 and is offered at fame 2.
// For "two_rounds" the first round's level 1 counts, not the 9 of its second. mission_other asks
// for michel, who isn't in the school, whereas "any" is met by whoever is there.
TEST_F(CompetitionRecordsTest, TheOfferFollowsFameClearedFightsTheSchoolAndTheChefTable) {
    const auto competitions = records();
    player.getClearedCompetitions().push_back("mid");
    player.getRecentlyClearedCompetitions().push_back("mid");
    const auto offered =
        idsOf(competitions.filterValidCompetitions(competitions.getCompetitionsByLocation("paris"), player, random));
    // The special fights come first and in a fixed order. The ordinary ones behind them are
    // compared as a set, since their order isn't what is tested. Together the two checks cover the
    // whole offer, so "quest" or "late_boss" turning up would fail one of them.
    const std::vector<std::string> special(offered.begin(), offered.begin() + 5);
    EXPECT_EQ(special, (std::vector<std::string>{"boss", "hideout", "recruit_free", "mission_any", "arena"}));
    const std::set<std::string> ordinary(offered.begin() + 5, offered.end());
    EXPECT_EQ(ordinary, (std::set<std::string>{"low", "two_rounds"}))
        << "too high, recently won or against one's own chef are left out";

    // An entry among the cleared competitions alone is enough to take "boss" off the offer and to
    // open "late_boss". The blank entries in the restriction "boss, , " must not count as unmet.
    player.getClearedCompetitions().push_back("boss");
    const auto later =
        idsOf(competitions.filterValidCompetitions(competitions.getCompetitionsByLocation("paris"), player, random));
    EXPECT_EQ(std::count(later.begin(), later.end(), "late_boss"), 1) << "its restriction is cleared now";
    EXPECT_EQ(std::count(later.begin(), later.end(), "boss"), 0);
    EXPECT_EQ(std::count(later.begin(), later.end(), "recruit_paid"), 0) << "a chef for sale not yet bought";
    EXPECT_EQ(std::count(later.begin(), later.end(), "recruit_ghost"), 0) << "not in the chef table";
    // A location lookup without a result can be passed straight on and gives an empty offer.
    EXPECT_TRUE(competitions.filterValidCompetitions(std::nullopt, player, random).empty());
}

// At fame 3 four ordinary Paris fights qualify: low, two_rounds, mid and high; own_chef still
// drops out. A limit of 2 allows six different pairs, so 40 draws should show more than two
// results.
TEST_F(CompetitionRecordsTest, ALimitDrawsOrdinaryCompetitionsAtRandomLowestLevelFirst) {
    const auto competitions = records();
    player.getFameManager().setFameCountLevel(3);
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 40; ++i) {
        const auto ordinary = competitions.filterValidCompetitions(
            CompetitionRecords::filterCompetitionsByType(*competitions.getCompetitionsByLocation("paris"),
                                                         CompetitionType::DEFAULT),
            player, random, 2);
        ASSERT_EQ(ordinary.size(), 2u);
        // A result of zero is allowed because low and two_rounds share level 1.
        EXPECT_LE(CompetitionRecords::competitionSorter(*ordinary[0], *ordinary[1], false), 0);
        seen.insert(idsOf(ordinary));
    }
    EXPECT_GT(seen.size(), 2u) << "the draw varies";
}

// istanbul counts as unlocked but has no list, and the gathering has to pass over it. late_boss is
// absent because "boss" hasn't been cleared in this test.
TEST_F(CompetitionRecordsTest, QuestLogCategoriesGatherOverUnlockedLocations) {
    const auto competitions = records();
    const std::vector<std::string> unlocked{"paris", "rome", "istanbul"};
    EXPECT_EQ(idsOf(competitions.getValidSpecialCompetitions(EventCategoryType::BOSS_FIGHTS, player, unlocked, random)),
              (std::vector<std::string>{"boss"}));
    EXPECT_EQ(
        idsOf(competitions.getValidSpecialCompetitions(EventCategoryType::RECRUIT_FIGHTS, player, unlocked, random)),
        (std::vector<std::string>{"recruit_free"}));
    EXPECT_TRUE(
        competitions.getValidSpecialCompetitions(EventCategoryType::RECIPE_TIPS, player, unlocked, random).empty());
    // Recruit and arena fights are left out here, and the mission comes before the hideout, unlike
    // in the offer for a single location.
    EXPECT_EQ(idsOf(competitions.getOpenSpecialCompetitions(player, unlocked, random)),
              (std::vector<std::string>{"boss", "mission_any", "hideout"}));
}

// Here the table is an array and the id is a field of the row. A row without a competition type
// still counts as an arena, and a location is listed once however many arenas it has. An id asked
// for at the wrong location gives null.
TEST(PvpCompetitionRecords, EveryRequestMakesAFreshArenaRound) {
    MemoryTableFiles files;
    putTable(files, "pvp_competitions", R"([
        {"competition_id": "paris_pvparena1", "location_id": "paris", "rounds": 1, "competitionType": "pvp"},
        {"competition_id": "paris_pvparena2", "location_id": "paris", "rounds": 1, "competitionType": "pvp",
         "opponentRef": "tracy"},
        {"competition_id": "rome_pvparena1", "location_id": "rome", "rounds": 1},
        {"competition_id": "paris_pvparena3", "location_id": "paris", "rounds": 1}])");
    const PvpCompetitionRecords arenas(files, engine::Json());
    engine::Random random(4);
    EXPECT_EQ(arenas.getPvpLocations(), (std::vector<std::string>{"paris", "rome"}));
    EXPECT_FALSE(arenas.hasPvpCompetitionAtLocation("berlin"));
    EXPECT_EQ(arenas.getRandomCompetition("berlin", random), nullptr);
    EXPECT_EQ(arenas.getCompetition("rome", "paris_pvparena2", random), nullptr);

    const auto one = arenas.getCompetition("paris", "paris_pvparena2", random);
    const auto two = arenas.getCompetition("paris", "paris_pvparena2", random);
    ASSERT_NE(one, nullptr);
    // Compares the pointers: two requests for the same arena must not share an object, or one
    // opponent's data would show up in the other fight.
    ASSERT_NE(one, two);
    auto round = arenas.getArenaRound(*one);
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->isAiOpponent());
    // Without a first argument the level stays at 0; the later call with 4 sets it.
    round->setupOpponent(std::nullopt, "madame", "madame_gold", 150, "crepes", 40, false);
    EXPECT_EQ(round->getCompetitionLevel(), 0);
    round->setupOpponent(4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_EQ(round->getCompetitionLevel(), 4);
    // The other copy has seen neither call. It has no opponent chef either, although its row names
    // "tracy".
    EXPECT_EQ(two->getCompetitionRound(1)->getCompetitionLevel(), 0);
    EXPECT_EQ(arenas.getArenaRound(*two)->getOpponentChefId(), std::nullopt);
    // A competition made by hand from an id alone has no round to return.
    EXPECT_EQ(arenas.getArenaRound(Competition("paris_pvparena2")), nullptr);

    std::set<std::string> drawn;
    // With an even draw, 60 tries miss one of the three arenas with a chance of less than one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        drawn.insert(arenas.getRandomCompetition("paris", random)->getCompetitionID());
    }
    EXPECT_EQ(drawn.size(), 3u);
}

// Both bounds belong to the range, which leaves 101 possible values. With 5000 even draws, missing
// either end is practically ruled out. The set is sorted, so its first and last elements are the
// lowest and highest fame drawn, and the two checks also prove that nothing fell outside.
TEST(PvpCompetition, ArenaOpponentFameLiesBetweenTheTuningBounds) {
    MemoryTableFiles files;
    putTable(files, "global_config", R"({"pvp_aifame_low": 100, "pvp_aifame_high": 200})");
    GlobalConfig config;
    config.setup(files, engine::Json(), nullptr);
    engine::Random random(9);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        seen.insert(PvpCompetition::generateAiOpponentFame(random, config));
    }
    EXPECT_EQ(*seen.begin(), 100);
    EXPECT_EQ(*seen.rbegin(), 200);
}

} // namespace
} // namespace brazemire
