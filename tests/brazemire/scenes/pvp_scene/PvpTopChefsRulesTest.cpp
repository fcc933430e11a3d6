/*
 * Checks the rules of the top chefs screen that need no running scene: which month is asked for,
 * how many pages the cities fill, who may claim a reward and which leaders get a social picture.
 * The functions are static, so the tests pass in plain values and parsed JSON and compare the
 * results.
 */
#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>

namespace brazemire {
namespace {

// Midnight UTC of the date, counted in milliseconds since the Unix epoch; 2 January 1970 gives
// 86400000.
std::int64_t utcMilliseconds(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch()).count();
}

TEST(PvpTopChefsRules, TheMonthAskedForIsThePreviousOne) {
    // January has to step back into December of the year before. The month is written without a
    // leading zero, as "2026-2" shows.
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 1, 15)), "2025-12");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 3, 1)), "2026-2");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 12, 31)), "2026-11");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 11, 1)), "2026-10");
}

TEST(PvpTopChefsRules, CitiesFillPagesOfFive) {
    EXPECT_EQ(PvpTopChefsScene::pageCount(0), 0);
    EXPECT_EQ(PvpTopChefsScene::pageCount(5), 1);
    // A partly filled page counts as a whole one: 12 cities make 5 + 5 + 2, so 3 pages, while 0
    // cities make none.
    EXPECT_EQ(PvpTopChefsScene::pageCount(12), 3);
    EXPECT_EQ(PvpTopChefsScene::pageCount(17), 4);
}

TEST(PvpTopChefsRules, OnlyTheLoggedInLeaderWhoHasNotClaimedMayClaim) {
    const engine::Json leader = engine::Json::parse(R"({"pvpRank": {"uid": "p7", "hasClaimedReward": false}})").value();
    const engine::Json claimed = engine::Json::parse(R"({"pvpRank": {"uid": "p7", "hasClaimedReward": true}})").value();
    // The uid here is a number. It must not match the string "7", even though the digits are the
    // same.
    const engine::Json numeric = engine::Json::parse(R"({"pvpRank": {"uid": 7}})").value();
    EXPECT_TRUE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::string("p7")));
    EXPECT_TRUE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::FACEBOOK, std::string("p7")));
    // A device login has an id too, and it matches the leader's, yet it may not claim; neither may
    // a player with no login type.
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::DEVICE, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, std::nullopt, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::string("p8")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::nullopt));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(claimed, GSAuthenticationType::NORMAL, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(numeric, GSAuthenticationType::NORMAL, std::string("7")));
}

TEST(PvpTopChefsRules, EveryLeaderWithASocialIdOfAnArenaCityGetsAPictureByUid) {
    // Rome is left out because it is not among the cities asked for, and p8 because it has no
    // social id. Both lima entries drop out for holding a number where a string is needed, one as
    // uid and the other as social id. Cairo is asked for but has no leaders, which is no error.
    const engine::Json leaders = engine::Json::parse(R"({
        "paris": [{"pvpRank": {"uid": "p7", "facebookId": "../../admin?x=1"}}],
        "tokyo": [{"pvpRank": {"uid": "p8"}}, {"pvpRank": {"uid": "p9", "facebookId": "f9"}}],
        "rome": [{"pvpRank": {"uid": "p3", "facebookId": "f3"}}],
        "lima": [{"pvpRank": {"uid": 4, "facebookId": "f4"}}, {"pvpRank": {"uid": "p5", "facebookId": 5}}]
    })")
                                     .value();
    // The id is only ever drawn from, so even one that would be unsafe in an address keeps its picture.
    const std::map<std::string, std::string> expected{{"p7", "../../admin?x=1"}, {"p9", "f9"}};
    EXPECT_EQ(PvpTopChefsScene::profilePictureIds(leaders, {"paris", "tokyo", "lima", "cairo"}), expected);
    EXPECT_TRUE(PvpTopChefsScene::profilePictureIds(engine::Json(), {"paris"}).empty());
}

} // namespace
} // namespace brazemire
