/*
 * Checks the wire format in both directions and how the service refuses bad input. The Protocol
 * tests call the codec and AttributeSet directly, without a service. The MalformedRequests tests
 * feed a running service, first with broken request texts and then with well-formed events whose
 * attributes have wrong types. Both end by reading the player's gems, to show that the service
 * still answers and that nothing was credited.
 */
#include "ServiceFixture.h"
#include "backend/protocol/JsonText.h"

namespace brazemire::backend::testing {
namespace {

TEST(Protocol, EveryRequestKindSurvivesTheWire) {
    const std::vector<Request> requests = {
        {"a1", "", AuthenticationRequest{"ada@example.org", "pw word", "old-id", "linux"}},
        {"a2", "", RegistrationRequest{"ada@example.org", "pw word", "Ada", "linux"}},
        {"a3", "tok", SocialConnectRequest{"Ada:secret", true, true, true, true, "old", "linux"}},
        {"a4", "tok", LogEventRequest{"purchase_virtual_good", R"({"virtual_good":{"shortCode":"pvp_fee"}})"}},
        {"a5", "tok", LeaderboardRequest{"main_leaderboard", 5, true, true}},
        {"a6", "tok", ListGameFriendsRequest{}},
        {"a7", "", TableDownloadRequest{"store"}},
    };
    for (const Request& request : requests) {
        auto decoded = decodeRequest(encodeRequest(request));
        ASSERT_TRUE(decoded) << decoded.error;
        // The encoded texts stand in for a field-by-field comparison.
        EXPECT_EQ(encodeRequest(*decoded.value), encodeRequest(request));
        // The index tells which request type the body holds, so a request decoded as another kind
        // fails here.
        EXPECT_EQ(decoded.value->body.index(), request.body.index());
    }
    Answer answer;
    answer.requestId = "a1";
    answer.scriptData = R"({"gemCount":4})";
    answer.authToken = "tok";
    answer.userId = "u";
    answer.displayName = "Ada";
    answer.newPlayer = true;
    answer.data = "[1,2]";
    auto decoded = decodeAnswer(encodeAnswer(answer));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(encodeAnswer(*decoded.value), encodeAnswer(answer));
}

// The type given decides the JSON type: the number 7 and the text "7" stay different. addJson
// inserts parsed JSON, so the digits for "when" become a number, and text that does not parse
// leaves its key out altogether.
TEST(Protocol, AttributeSetTypesEachValue) {
    std::string text = AttributeSet()
                           .add("fame", std::int64_t{7})
                           .add("name", "7")
                           .add("flag", true)
                           .addJson("when", "1773144000000")
                           .addJson("broken", "{nope")
                           .toJson();
    EXPECT_EQ(Json::parse(text), Json::parse(R"({"fame":7,"name":"7","flag":true,"when":1773144000000})"));
}

class MalformedRequests : public ServiceFixture {};

TEST_F(MalformedRequests, GetAnErrorAnswerAndTheServiceGoesOn) {
    // Nesting this deep can exhaust the stack of a parser that recurses per bracket; it has to
    // come back as an ordinary refusal.
    const std::string deep(100000, '[');
    // The cases go from text that is no JSON object, through missing or unusable ids and kinds, to
    // single fields of a wrong type or size. One holds the bytes ff fe, which are not valid UTF-8.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"requestId":"x"})",
        R"({"requestId":"x","kind":"warp"})",
        R"({"requestId":"","kind":"listGameFriends"})",
        R"({"requestId":"has space","kind":"listGameFriends"})",
        R"({"requestId":"x","kind":"authentication","userName":7,"password":"p"})",
        R"({"requestId":"x","kind":"logEvent","eventKey":"get_gem_count","attributes":[1]})",
        R"({"requestId":"x","kind":"leaderboardData","leaderboardShortCode":"main_leaderboard","entryCount":1e9})",
        R"({"requestId":"x","kind":"socialConnect","accessToken":"a:b","doNotLinkToCurrentPlayer":"yes"})",
        R"({"requestId":"x","session":{"a":1},"kind":"listGameFriends"})",
        "{\"requestId\":\"x\",\"kind\":\"registration\",\"userName\":\"\xff\xfe\",\"password\":\"p\"}",
        deep,
    };
    for (const std::string& text : cases) {
        // Parsing the reply is a check too: a refusal that is not valid JSON itself would throw
        // here.
        Json answer = Json::parse(service->handleText(text));
        // Only the first 80 characters are printed, which keeps the 100000 brackets out of the
        // log.
        EXPECT_TRUE(answer.contains("error")) << text.substr(0, 80);
    }
    std::string session = deviceSession("device-still-working");
    EXPECT_EQ(gems(session), 0);
}

TEST_F(MalformedRequests, WrongTypesInsideEventsAreRefusedNotTrusted) {
    std::string session = deviceSession("device-wrong-types00");
    const Json cases[] = {
        {{"virtual_good", "gems_100"}},
        {{"virtual_good", {{"shortCode", 100}, {"quantity", 1}}}},
        {{"virtual_good", {{"shortCode", "gems_100"}, {"quantity", "1"}}}},
        {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 0}}}},
        {{"virtual_good", {{"shortCode", "pvp_fee"}, {"quantity", 1e12}}}},
    };
    for (const Json& attributes : cases) {
        // A wrong type is refused at the top level of the answer, before the purchase rules run;
        // their refusals sit inside scriptData instead.
        EXPECT_EQ(event(session, "purchase_virtual_good", attributes)["error"]["error"], "INVALID_ATTRIBUTE")
            << attributes.dump();
    }
    EXPECT_EQ(gems(session), 0);
}

} // namespace
} // namespace brazemire::backend::testing
