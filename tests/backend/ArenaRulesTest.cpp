/*
 * Checks the arena contests, in which players gain fame per city and month and the month's leader
 * may claim gems. Match results go in through `report`, and standings are read back with
 * `cityDetails` or the leaders event. `report` and `claim` return the whole reply so that refusals
 * can be checked, while `cityDetails` returns just its `scriptData`. Fame belongs to one player,
 * one location and one month, so tests change the location or move `now` to reach a fresh arena.
 */
#include "ServiceFixture.h"

namespace brazemire::backend::testing {
namespace {

class ArenaRules : public ServiceFixture {
protected:
    // The recipe and its power are fixed, and the opponents test expects these same values back.
    Json report(const std::string& session, const std::string& location, int fameIncrease, bool won,
                const std::string& chef = "vedori") {
        return event(session, "sendPlayerPvpData",
                     {{"locationId", location},
                      {"fameIncrease", fameIncrease},
                      {"fameLevel", 3},
                      {"competitionId", location + "_pvparena1"},
                      {"hasPlayerWon", won ? 1 : 0},
                      {"chefId", chef},
                      {"chefSkin", "default"},
                      {"recipeId", "ratatouille"},
                      {"recipePower", 42}});
    }

    // The default range of 500 takes in every player the tests create near 100 fame, but not the
    // one at 700.
    Json cityDetails(const std::string& session, const std::string& location, int range = 500) {
        return event(session, "getPvpCityRankDetails",
                     {{"locationId", location},
                      {"competitionId", location + "_pvparena1"},
                      {"matchMakingRange", range},
                      {"fameLevel", 2}})["scriptData"];
    }

    std::string playerWithFame(const std::string& name, const std::string& location, int fame) {
        std::string session = normalSession(name + "@example.org", "arena password", name);
        while (fame > 0) {
            // A single report may carry at most 20 fame, so larger totals are built in steps: 90
            // goes in as 20, 20, 20, 20 and 10. They are sent as wins because a gain reported with
            // a loss is refused.
            int step = std::min(fame, 20);
            EXPECT_FALSE(report(session, location, step, true).contains("error"));
            fame -= step;
        }
        return session;
    }

    // The amount asked for is far above the real reward, so a test can tell that the backend uses
    // its own figure.
    Json claim(const std::string& session, const std::string& location, const std::string& month) {
        return event(session, "claimPvpReward",
                     {{"gemRewardAmount", 5000}, {"locationId", location}, {"monthToClaim", month}});
    }
};

TEST_F(ArenaRules, AnEmptyArenaLeavesEverySlotToTheGamesOwnChallengers) {
    std::string session = deviceSession("device-arena-0000000");
    Json details = cityDetails(session, "paris");
    EXPECT_EQ(details["playerPvpRank"]["fameAmount"], 0);
    EXPECT_EQ(details["playerPvpRank"]["dailyPostCount"], 0);
    EXPECT_EQ(details["opponents"], Json::array());
    EXPECT_FALSE(details.contains("leader"));
}

TEST_F(ArenaRules, ReportsBuildFameAndTheDaysCountWithinTheRules) {
    std::string session = deviceSession("device-arena-1111111");
    EXPECT_EQ(report(session, "paris", 10, true)["scriptData"]["fameAmount"], 10);
    EXPECT_EQ(report(session, "paris", -2, false)["scriptData"]["fameAmount"], 8);
    // A loss never takes fame below nothing.
    EXPECT_EQ(report(session, "paris", -20, false)["scriptData"]["fameAmount"], 0);
    // The first two go past the limit of 20 in either direction; the last two have a sign that
    // contradicts the result.
    for (auto [increase, won] :
         {std::pair{21, true}, std::pair{-21, false}, std::pair{-3, true}, std::pair{4, false}}) {
        EXPECT_EQ(report(session, "paris", increase, won)["error"]["attribute"], "fameIncrease") << increase;
    }
    Json details = cityDetails(session, "paris");
    // The three accepted reports count, losses included; the four refused ones do not.
    EXPECT_EQ(details["playerPvpRank"]["dailyPostCount"], 3);
    now += kDay;
    EXPECT_EQ(cityDetails(session, "paris")["playerPvpRank"]["dailyPostCount"], 0);
    EXPECT_EQ(cityDetails(session, "rouen")["playerPvpRank"]["fameAmount"], 0);
}

TEST_F(ArenaRules, OpponentsAreTheNearestRecordedPlayersWithinRange) {
    std::string me = playerWithFame("me", "paris", 100);
    // Distances from 100 fame are 10, 20, 35, 40, 60 and 600. "e" is within range but is the fifth
    // nearest, and four are returned; "far" is out of range.
    for (auto [name, fame] : {std::pair{"a", 90}, std::pair{"b", 120}, std::pair{"c", 65}, std::pair{"d", 140},
                              std::pair{"e", 40}, std::pair{"far", 700}}) {
        playerWithFame(name, "paris", fame);
    }
    // The same fame as "me" would make this the nearest opponent if cities were mixed.
    playerWithFame("elsewhere", "rouen", 100);
    Json details = cityDetails(me, "paris");
    ASSERT_EQ(details["opponents"].size(), 4U);
    std::vector<int> fames;
    for (const auto& opponent : details["opponents"]) {
        fames.push_back(opponent["pvpRank"]["fameAmount"].get<int>());
        EXPECT_EQ(opponent["pvpComp"]["chefId"], "vedori");
        EXPECT_EQ(opponent["pvpComp"]["recipeId"], "ratatouille");
        EXPECT_EQ(opponent["pvpComp"]["recipePower"], 42);
        // Others see display names only, never login names.
        EXPECT_EQ(opponent["pvpComp"]["userName"], opponent["pvpComp"]["displayName"]);
    }
    // Nearest first, whether above or below: 10, 20, 35 and 40 away.
    EXPECT_EQ(fames, (std::vector<int>{90, 120, 65, 140}));
    // The leader is the best of the whole city, so the matchmaking range does not apply: 700 is
    // 600 away.
    EXPECT_EQ(details["leader"]["pvpRank"]["displayName"], "far");
    EXPECT_EQ(details["leader"]["pvpRank"]["fameAmount"], 700);
    // Within 15 of 100 there is just the player with 90.
    EXPECT_EQ(cityDetails(me, "paris", 15)["opponents"].size(), 1U);
}

TEST_F(ArenaRules, MonthlyRewardGoesOnceToThatMonthsLeaderAtTheBackendsAmount) {
    std::string leader = playerWithFame("leader", "paris", 300);
    std::string second = playerWithFame("second", "paris", 200);
    // March is still running, so its reward cannot be claimed yet, even by the leader.
    EXPECT_EQ(claim(leader, "paris", "2026-3")["error"]["attribute"], "monthToClaim");

    now = kMarchTenth + 30 * kDay; // April
    // The March sessions have gone unused for longer than a week, so both players must log in
    // again.
    leader = loginSession("leader@example.org", "arena password");
    second = loginSession("second@example.org", "arena password");
    EXPECT_EQ(claim(second, "paris", "2026-3")["error"]["error"], "NOT_LEADER");
    Json granted = claim(leader, "paris", "2026-3");
    ASSERT_FALSE(granted.contains("error")) << granted.dump();
    // 50 gems are granted although the claim asked for 5000.
    EXPECT_EQ(granted["scriptData"]["gemsGranted"], 50);
    EXPECT_EQ(gems(leader), 50);
    EXPECT_EQ(claim(leader, "paris", "2026-3")["error"]["error"], "ALREADY_CLAIMED");
    // Nobody played in Rouen, so leading Paris gives no right to its reward.
    EXPECT_EQ(claim(leader, "rouen", "2026-3")["error"]["error"], "NOT_LEADER");
    EXPECT_EQ(gems(leader), 50);

    // The runner-up asks, which shows that standings and the claimed mark are visible to other
    // players. Two players have fame in Paris, and `numToGet` cuts the list to one.
    Json leaders = event(
        second, "getPvpLeaders",
        {{"locationIds", {"paris", "rouen"}}, {"numToGet", 1}, {"monthToFetch", "2026-3"}})["scriptData"]["leaders"];
    EXPECT_EQ(leaders["paris"].size(), 1U);
    EXPECT_EQ(leaders["paris"][0]["pvpRank"]["displayName"], "leader");
    EXPECT_EQ(leaders["paris"][0]["pvpRank"]["fameAmount"], 300);
    EXPECT_EQ(leaders["paris"][0]["pvpRank"]["hasClaimedReward"], true);
    EXPECT_EQ(leaders["paris"][0]["pvpComp"]["chefId"], "vedori");
    EXPECT_EQ(leaders["rouen"], Json::array());
    // April's arena starts afresh.
    EXPECT_EQ(cityDetails(leader, "paris")["playerPvpRank"]["fameAmount"], 0);
}

TEST_F(ArenaRules, MonthKeysAreCheckedBeforeUse) {
    // 300 days on, every month of 2026 is over, so a refusal below is about how the key is written
    // and not about an unfinished month.
    now = kMarchTenth + 300 * kDay;
    std::string session = deviceSession("device-months-000000");
    // The accepted form is "2026-3": four digits for the year and a month from 1 to 12 without a
    // leading zero. The last entry starts with a valid key, so the whole text has to match. Both
    // events must refuse, each naming its own attribute.
    for (const char* month : {"2026-03", "2026-13", "26-3", "2026-0", "", "2026-3; DROP TABLE pvp_claims"}) {
        EXPECT_EQ(claim(session, "paris", month)["error"]["attribute"], "monthToClaim") << month;
        EXPECT_EQ(event(session, "getPvpLeaders",
                        {{"locationIds", {"paris"}}, {"numToGet", 1}, {"monthToFetch", month}})["error"]["attribute"],
                  "monthToFetch")
            << month;
    }
}

} // namespace
} // namespace brazemire::backend::testing
