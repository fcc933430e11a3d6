/*
 * Checks the order of the board, its window around a player, its friends-only view and its
 * survival of a restart. Each test creates players with scoredPlayer, which posts fame and score
 * as ordinary events and returns the session, and then reads the board through rows with one of
 * those sessions. Everything goes through service requests, so the expected ranks depend on the
 * full set of players a test has created.
 */
#include "ServiceFixture.h"

namespace brazemire::backend::testing {
namespace {

class Leaderboard : public ServiceFixture {
protected:
    // The name becomes both the account address and the player's name, so each player in a test
    // needs a different one.
    std::string scoredPlayer(const std::string& name, int score, int fame) {
        std::string session = normalSession(name + "@example.org", "board password", name);
        EXPECT_FALSE(event(session, "send_fame_to_board", {{"fame", fame}}).contains("error"));
        EXPECT_FALSE(event(session, "send_score_to_board", {{"score", score}}).contains("error"));
        return session;
    }

    // LeaderboardRequest takes social before aroundMe, the reverse of the order here. Empty data
    // is read as an empty array, so a missing board fails the caller's size check instead of
    // throwing in the parser.
    Json rows(const std::string& session, int count, bool aroundMe, bool social = false) {
        Answer answer = send(LeaderboardRequest{"main_leaderboard", count, social, aroundMe}, session);
        EXPECT_FALSE(answer.failed()) << answer.error;
        return answer.data.empty() ? Json::array() : Json::parse(answer.data);
    }
};

TEST_F(Leaderboard, RanksByScoreThenFameAndReadsAroundThePlayer) {
    std::vector<std::string> sessions;
    sessions.reserve(40);
    for (int i = 0; i < 40; ++i) {
        // Scores fall from 1000 for p0 to 610 for p39 while fame rises from 0 to 39, so ranking by
        // fame first would turn the board round.
        sessions.push_back(scoredPlayer("p" + std::to_string(i), 1000 - i * 10, i));
    }
    // Equal score: the higher fame ranks first.
    scoredPlayer("tie", 1000, 99);

    Json top = rows(sessions[0], 5, false);
    ASSERT_EQ(top.size(), 5U);
    EXPECT_EQ(top[0]["userName"], "tie");
    EXPECT_EQ(top[1]["userName"], "p0");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(top[i]["rank"], i + 1);
    }
    EXPECT_EQ(top[1]["score"], 1000);
    EXPECT_EQ(top[1]["fame"], 0);

    // A count of 1 around the player means one row on each side, so three rows. With "tie" first
    // and p0 second, p38 is 40th of 41.
    Json around = rows(sessions[38], 1, true);
    ASSERT_EQ(around.size(), 3U);
    EXPECT_EQ(around[0]["rank"], 39);
    EXPECT_EQ(around[1]["userName"], "p38");
    EXPECT_EQ(around[1]["rank"], 40);
    EXPECT_EQ(around[2]["rank"], 41);

    // A new score moves the player at once.
    event(sessions[38], "send_score_to_board", {{"score", 5000}});
    EXPECT_EQ(rows(sessions[5], 1, false)[0]["userName"], "p38");
}

TEST_F(Leaderboard, FriendsBoardNeedsTheSocialLinkAndHoldsOnlyLinkedPlayers) {
    std::string plain = scoredPlayer("plain", 500, 5);
    Answer denied = send(LeaderboardRequest{"main_leaderboard", 5, true, false}, plain);
    EXPECT_EQ(Json::parse(denied.error)["currentUser"], "NOTSOCIAL");

    Answer linked = send(
        SocialConnectRequest{"Linked:dddddddddddddddddddddddddddddddd", false, false, false, false, "", "x"}, plain);
    ASSERT_FALSE(linked.failed());
    Answer friendly =
        send(SocialConnectRequest{"Friend:eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", true, false, false, false, "", "x"});
    event(friendly.authToken, "send_score_to_board", {{"score", 900}});
    scoredPlayer("stranger", 700, 1);

    // The stranger's 700 lies between the friend's 900 and the player's own 500, so a missing
    // filter would show as a third row. The player's score from before linking still counts.
    Json social = rows(linked.authToken, 5, false, true);
    ASSERT_EQ(social.size(), 2U);
    EXPECT_EQ(social[0]["userId"], friendly.userId);
    EXPECT_TRUE(social[0]["externalIds"].contains("FB"));
    EXPECT_EQ(social[1]["userId"], linked.userId);

    Answer friends = send(ListGameFriendsRequest{}, linked.authToken);
    Json list = Json::parse(friends.data);
    // Unlike the friends board, this list leaves out the player who asks.
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0]["displayName"], "Friend");
    EXPECT_EQ(list[0]["externalIds"]["FB"], Json::parse(friendly.scriptData)["externalIds"]["FB"]);
}

TEST_F(Leaderboard, BoardsSurviveAReopen) {
    std::string first = scoredPlayer("first", 300, 3);
    scoredPlayer("second", 200, 2);
    reopen();
    Json top = rows(first, 5, false);
    ASSERT_EQ(top.size(), 2U);
    EXPECT_EQ(top[0]["userName"], "first");
    EXPECT_EQ(top[1]["userName"], "second");
    // The session from before the restart still works, so this failure is due to the unknown board
    // code.
    EXPECT_TRUE(send(LeaderboardRequest{"other_board", 5, false, false}, first).failed());
}

} // namespace
} // namespace brazemire::backend::testing
