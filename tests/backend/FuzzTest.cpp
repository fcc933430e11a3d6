// Mutated wire text against everything that reads it: the codec, the service, the HTTP server and the client.

#include "ClientDoubles.h"
#include "ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/server/BackendHttpServer.h"
#include "support/Mutator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace brazemire::backend::testing {
namespace {

using brazemire::test::fuzz;

// Builds the seed texts for the mutator: valid requests, encoded by the real codec, so that a
// small mutation still gets past the first parsing steps. Pass a live session to reach the event
// handlers behind it, or any text such as "tok" where only the decoding matters. The
// authentication, registration and table samples carry no session.
std::vector<std::string> requestSamples(const std::string& session) {
    const std::vector<Request> requests = {
        {"a1", "", AuthenticationRequest{"ada@example.org", "pw word", "old-id", "linux"}},
        {"a2", "", RegistrationRequest{"bea@example.org", "pw word", "Bea", "linux"}},
        {"a3", session, SocialConnectRequest{"Ada:secret", true, true, true, true, "old", "linux"}},
        {"a4", session, LogEventRequest{"purchase_virtual_good", R"({"virtual_good":{"shortCode":"pvp_fee"}})"}},
        {"a5", session, LogEventRequest{"set_player_main", R"({"data":{"fameLevel":3,"playerID":"p"}})"}},
        {"a6", session, LogEventRequest{"set_player_recipes", R"({"data":[{"id":"coq_au_vin","level":2}]})"}},
        {"a7", session, LogEventRequest{"send_score_to_board", R"({"score":120})"}},
        {"a8", session, LogEventRequest{"increase_gem_count", R"({"amount_increase":5})"}},
        {"a9", session,
         LogEventRequest{"get_latest_json_urls", R"({"json_shortcodes":["store"],"build_version":"1"})"}},
        {"b1", session, LogEventRequest{"on_ratings_update", R"({"has_already_rated":true})"}},
        {"b2", session, LogEventRequest{"request_login_reward", "{}"}},
        {"b3", session, LeaderboardRequest{"main_leaderboard", 5, true, true}},
        {"b4", session, ListGameFriendsRequest{}},
        {"b5", "", TableDownloadRequest{"store"}},
    };
    std::vector<std::string> samples;
    samples.reserve(requests.size());
    for (const Request& request : requests) {
        samples.push_back(encodeRequest(request));
    }
    return samples;
}

// Seeds for the answer side, one for each shape: login, event result, data rows and error. "@id@"
// is a placeholder that MutatedAnswers swaps for the id of the request being answered; the codec
// test reads it as an ordinary id.
std::vector<std::string> answerSamples() {
    Answer login;
    login.requestId = "@id@";
    login.authToken = "tok";
    login.userId = "u";
    login.displayName = "Ada";
    login.newPlayer = true;
    Answer event;
    event.requestId = "@id@";
    event.scriptData = R"({"gemCount":4,"playerMainCritical":{"fameLevel":2}})";
    Answer rows;
    rows.requestId = "@id@";
    rows.data = R"([{"userName":"Ada","rank":1,"fame":40}])";
    return {encodeAnswer(login), encodeAnswer(event), encodeAnswer(rows),
            encodeAnswer(errorAnswer("@id@", "authentication", "UNRECOGNISED"))};
}

class Fuzz : public ServiceFixture {};

// Refused text ends its round without a check, so there only a crash or an escaping exception can
// fail. Accepted text must encode to something that decodes again. The two encodings are compared,
// not the mutated input, because the input may differ in spacing or key order and still mean the
// same.
TEST_F(Fuzz, CodecReadsAnyTextAndWhatItAcceptsSurvivesAnotherTrip) {
    fuzz("decodeRequest", requestSamples("tok"), 3000, [](const std::string& text) {
        auto decoded = decodeRequest(text);
        if (decoded) {
            auto again = decodeRequest(encodeRequest(*decoded.value));
            ASSERT_TRUE(again) << again.error;
            EXPECT_EQ(encodeRequest(*again.value), encodeRequest(*decoded.value));
        }
    });
    fuzz("decodeAnswer", answerSamples(), 3000, [](const std::string& text) {
        auto decoded = decodeAnswer(text);
        if (decoded) {
            auto again = decodeAnswer(encodeAnswer(*decoded.value));
            ASSERT_TRUE(again) << again.error;
            EXPECT_EQ(encodeAnswer(*again.value), encodeAnswer(*decoded.value));
        }
    });
}

// The session is opened before the samples are built so that they carry a token the service knows.
// One service takes all the mutated texts in turn, so state left by one round is still there for
// the next, and the closing request shows the player's session still works.
TEST_F(Fuzz, ServiceAnswersAnyRequestTextWithAnAnswer) {
    const std::string session = deviceSession("fuzz-device");
    fuzz("handleText", requestSamples(session), 2000, [this](const std::string& text) {
        const std::string answer = service->handleText(text);
        EXPECT_TRUE(decodeAnswer(answer)) << answer;
    });
    // Still serving its player afterwards.
    const Answer after = send(LogEventRequest{"get_gem_count", "{}"}, session);
    EXPECT_FALSE(after.failed()) << after.error;
}

/// One raw exchange on a fresh connection, kept open as a client would: the server answers no peer that has
/// stopped sending. The reply ends at a short silence, or at none after `patience`.
std::string rawExchange(int port, const std::string& bytes, timeval patience = {0, 300000}) {
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(socketId, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ::setsockopt(socketId, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    // Stays empty if the connection fails or nothing arrives in time, so callers see a failure as
    // an empty reply.
    std::string reply;
    // MSG_NOSIGNAL matters here: a server may close on bad bytes while they are still being sent,
    // and SIGPIPE would then end the whole test process.
    if (::connect(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(socketId, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t got = 0;
        // A close by the peer gives 0 and a timeout gives -1; both end the loop.
        while ((got = ::recv(socketId, buffer, sizeof buffer, 0)) > 0) {
            reply.append(buffer, static_cast<std::size_t>(got));
            // Once the first bytes are in, the wait drops from `patience` (300 ms by default) to
            // 20 ms, so a connection the server keeps open costs little.
            const timeval silence{0, 20000};
            ::setsockopt(socketId, SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
        }
    }
    ::close(socketId);
    return reply;
}

TEST_F(Fuzz, HttpServerSurvivesAnyRequestBytes) {
    // The move leaves the fixture's own `service` pointer empty, so from here on the test has to
    // go through the socket.
    std::shared_ptr<BackendService> shared = std::move(service);
    BackendHttpServer server(shared, ListenSettings{"127.0.0.1", 0, "", "", 0});
    std::string error;
    ASSERT_TRUE(server.bind(error)) << error;
    // Binding is done before this thread starts, so the fatal ASSERT above can return safely. From
    // here to the join only non-fatal checks may be used: leaving the scope with a joinable
    // std::thread terminates the process.
    std::thread serving([&server] { server.serve(); });
    const int port = server.port();

    std::vector<std::string> samples;
    // Content-Length is that of the body before mutation, so a mutated sample may announce more or
    // fewer bytes than it sends.
    for (const std::string& body : requestSamples("tok")) {
        samples.push_back("POST /request HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    samples.push_back("GET /tables/store.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    samples.push_back("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // The chunk framing is correct, with 4 bytes and then the closing 0 chunk, but the body it
    // carries, {"a", is unfinished JSON.
    samples.push_back(
        "POST /request HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"a\"\r\n0\r\n\r\n");
    // Replies are ignored, as broken HTTP need not get one. Each exchange can wait 300 ms for a
    // first byte and 20 ms more for the end, so the round count largely sets how long this test
    // runs.
    fuzz("http", samples, 100, [port](const std::string& bytes) { rawExchange(port, bytes); });

    // The real check: after all the broken traffic a plain request must still get its 200. It
    // waits up to two seconds, so a busy server is not taken for a dead one.
    const std::string health = rawExchange(port, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", {2, 0});
    // rfind with start position 0 matches only at the beginning, so this is a "starts with" test.
    EXPECT_EQ(health.rfind("HTTP/1.1 200", 0), 0u) << health;
    server.stop();
    serving.join();
}

/// Answers every exchange with the next mutated answer, under the request's own id most of the time.
class MutatedAnswers final : public Transport {
public:
    // Nothing is answered from inside this call; the answer is queued and reaches the client in
    // deliver(). The text is copied from `next` now, so a later change of `next` does not touch an
    // answer already queued.
    void exchange(std::string requestText, int, Done done) override {
        std::string id;
        if (auto request = decodeRequest(requestText)) {
            id = request.value->requestId;
        }
        std::string answer = next;
        // Mutation may have doubled the placeholder or destroyed it, so there can be several to
        // replace or none. The search restarts at the beginning each time and therefore relies on
        // the id not containing "@id@" itself.
        for (std::size_t at = answer.find("@id@"); at != std::string::npos; at = answer.find("@id@")) {
            answer.replace(at, 4, id);
        }
        _due.push_back([done = std::move(done), answer = std::move(answer)] { done({true, answer, {}}); });
    }
    void probe(std::function<void(bool)> done) override {
        _due.push_back([done = std::move(done)] { done(true); });
    }
    // The queue is moved out before any callback runs, since a callback may start another exchange
    // and push to `_due`, which would invalidate the loop's iterators. Such new entries wait for
    // the next deliver().
    void deliver() override {
        auto due = std::move(_due);
        _due.clear();
        for (auto& call : due) {
            call();
        }
    }
    std::string next;

private:
    std::vector<std::function<void()>> _due;
};

TEST(FuzzClient, AnyAnswerTextReachesTheCallerOnce) {
    ManualClock clock;
    MemoryQueueStore store;
    auto owned = std::make_unique<MutatedAnswers>();
    // Ownership goes to the client below; this reference stays usable for as long as the client
    // lives.
    MutatedAnswers& transport = *owned;
    BackendClient client(std::move(owned), store, clock);
    client.connect();
    fuzz("client", answerSamples(), 1500, [&](const std::string& text) {
        transport.next = text;
        int answered = 0;
        // The kind of request follows from the length of the text, so a given text takes the same
        // path on every run: 120 characters send a login, 121 an event.
        const bool login = text.size() % 2 == 0;
        RequestBody body = login ? RequestBody{AuthenticationRequest{"ada", "pw", "", "linux"}}
                                 : RequestBody{LogEventRequest{"get_gem_count", "{}"}};
        client.send(std::move(body), {}, [&answered](const Answer&) { ++answered; });
        // Time moves only by hand here, at most four steps of 2 seconds. The loop stops after the
        // first step that answers, so a count of 0 means the caller was left waiting and 2 means
        // one step answered twice.
        for (int frame = 0; frame < 4 && answered == 0; ++frame) {
            clock.seconds += 2;
            client.update();
        }
        EXPECT_EQ(answered, 1);
    });
}

} // namespace
} // namespace brazemire::backend::testing
