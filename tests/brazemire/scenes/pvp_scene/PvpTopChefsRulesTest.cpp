#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"

#include <chrono>
#include <gtest/gtest.h>

namespace brazemire {
namespace {

std::int64_t utcMilliseconds(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch()).count();
}

TEST(PvpTopChefsRules, TheMonthAskedForIsThePreviousOne) {
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 1, 15)), "2025-12");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 3, 1)), "2026-2");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 12, 31)), "2026-11");
    EXPECT_EQ(PvpTopChefsScene::getPreviousPvpMonth(utcMilliseconds(2026, 11, 1)), "2026-10");
}

TEST(PvpTopChefsRules, CitiesFillPagesOfFive) {
    EXPECT_EQ(PvpTopChefsScene::pageCount(0), 0);
    EXPECT_EQ(PvpTopChefsScene::pageCount(5), 1);
    EXPECT_EQ(PvpTopChefsScene::pageCount(12), 3);
    EXPECT_EQ(PvpTopChefsScene::pageCount(17), 4);
}

TEST(PvpTopChefsRules, OnlyTheLoggedInLeaderWhoHasNotClaimedMayClaim) {
    const engine::Json leader = engine::Json::parse(R"({"pvpRank": {"uid": "p7", "hasClaimedReward": false}})").value();
    const engine::Json claimed = engine::Json::parse(R"({"pvpRank": {"uid": "p7", "hasClaimedReward": true}})").value();
    const engine::Json numeric = engine::Json::parse(R"({"pvpRank": {"uid": 7}})").value();
    EXPECT_TRUE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::string("p7")));
    EXPECT_TRUE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::FACEBOOK, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::DEVICE, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, std::nullopt, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::string("p8")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(leader, GSAuthenticationType::NORMAL, std::nullopt));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(claimed, GSAuthenticationType::NORMAL, std::string("p7")));
    EXPECT_FALSE(PvpTopChefsScene::canClaim(numeric, GSAuthenticationType::NORMAL, std::string("7")));
}

TEST(PvpTopChefsRules, OnlyAPlainSocialIdBecomesAPictureAddress) {
    const auto address = [](const char* rank) {
        return PvpTopChefsScene::profilePictureAddress(engine::Json::parse(rank).value());
    };
    const auto plain = address(R"({"facebookId": "ann_12.b"})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->substr(plain->size() - std::string("/ann_12.b/picture").size()), "/ann_12.b/picture");
    for (const char* refused :
         {R"({"facebookId": "../../admin"})", R"({"facebookId": "a/b"})", R"({"facebookId": "x?y=1"})",
          R"({"facebookId": "a b"})", R"({"facebookId": ""})", R"({"facebookId": 12})", R"({})"}) {
        EXPECT_FALSE(address(refused)) << refused;
    }
}

} // namespace
} // namespace brazemire
