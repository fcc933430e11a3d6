/*
 * Runs the backend's client and server parts against each other: requests pass through an embedded
 * or an HTTP transport to a real service, and answers come back on later frames. The Client
 * fixture keeps the service, the request store and a hand-moved clock outside the client, so a
 * test can drop one client and build another over the same state, and timeouts of many seconds
 * need no real waiting. Further tests cover listening addresses, TLS, rate limits and real worker
 * threads. Tests that serve over HTTP bind first, serve on a second thread, then stop and join.
 */
#include "ClientDoubles.h"
#include "ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/BackgroundExecutor.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/client/HttpTransport.h"
#include "backend/client/KeyValueQueueStore.h"
#include "backend/protocol/JsonText.h"
#include "backend/server/BackendHttpServer.h"

#include <thread>

namespace brazemire::backend::testing {
namespace {

// Clients are built as locals of a test body, so they are destroyed before the service, executor,
// store and clock that the fixture lends them.
class Client : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Transports share the service, so it moves from the base fixture into `shared`. From here
        // on `service` is empty, and tests of this fixture must go through a transport instead.
        shared = std::move(service);
        service.reset();
    }

    // Builds a client over the fixture's store and clock. A second call stands for a restarted
    // game: the connection and the client are new, while requests kept in the store and accounts
    // in the service are still there.
    std::unique_ptr<BackendClient> makeClient() {
        auto transport = std::make_unique<CuttableTransport>(std::make_unique<EmbeddedTransport>(shared, executor));
        // The raw pointer is taken before ownership moves into the client. It is usable only while
        // that client lives, and the next makeClient() points it at the new transport.
        cut = transport.get();
        auto client = std::make_unique<BackendClient>(std::move(transport), store, clock);
        // Reports are appended rather than overwritten, so tests can check the whole history,
        // including a repeated `true` or a missing one.
        client->setAvailabilityCallback([this](bool available) { reports.push_back(available); });
        return client;
    }

    /// Runs frames of a tenth of a second until the condition holds or the time is up.
    template <typename Condition>
    void runUntil(BackendClient& client, Condition condition, double seconds = 3) {
        // The condition is checked before each frame, and the clock moves after it. A condition
        // that is always false therefore lets the full time pass, which is how tests wait: 1.5
        // seconds is about fifteen frames.
        for (double end = clock.seconds + seconds; !condition() && clock.seconds < end; clock.seconds += 0.1) {
            client.update();
        }
        // The loop moves the clock after its last update, so the client has not yet seen the final
        // time. This extra frame shows it, and it also gives a wrongly repeated answer a chance to
        // appear.
        client.update();
    }

    // Gets a session by registering a new device or, with `registered`, by authenticating one the
    // service already knows. It runs frames until the answer is there. A failure is recorded
    // without ending the test, and the caller then receives a default Answer if none arrived.
    Answer logInDevice(BackendClient& client, const std::string& device, bool registered = false) {
        std::optional<Answer> answer;
        RequestBody body = registered ? RequestBody(AuthenticationRequest{device, device, "", "linux"})
                                      : RequestBody(RegistrationRequest{device, device, device, "linux"});
        client.send(std::move(body), {}, [&answer](const Answer& a) { answer = a; });
        runUntil(client, [&] { return answer.has_value(); });
        EXPECT_TRUE(answer && !answer->failed());
        return answer.value_or(Answer{});
    }

    std::shared_ptr<BackendService> shared;
    // Work waits here until a later frame. Tests that use a transport without a client must call
    // deliver() themselves.
    NextFrameExecutor executor;
    MemoryQueueStore store;
    ManualClock clock;
    // Lets a test change how the line behaves in the middle of a run, and count exchanges. Owned
    // by the client's transport, not by the fixture.
    CuttableTransport* cut = nullptr;
    std::vector<bool> reports;
};

TEST_F(Client, AnswersArriveOnALaterFrameExactlyOnce) {
    auto client = makeClient();
    client->connect();
    // connect() itself reports nothing; the result is handed out by the next update(), like any
    // other answer.
    EXPECT_TRUE(reports.empty());
    client->update();
    ASSERT_EQ(reports, std::vector<bool>{true});

    int calls = 0;
    client->send(RegistrationRequest{"device-client-000001", "device-client-000001", "x", "linux"}, {},
                 [&calls](const Answer&) { ++calls; });
    // Callers may still be setting up their own state when send() returns, so a callback from
    // inside it would run too early.
    EXPECT_EQ(calls, 0) << "an answer must never come inside send()";
    runUntil(*client, [&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(client->isLoggedIn());
    // The clock stands still in these twenty frames, so they look only for a second delivery of
    // the same answer, not for effects of time.
    for (int frame = 0; frame < 20; ++frame) {
        client->update();
    }
    EXPECT_EQ(calls, 1);
    // A connect while connected is reported again.
    client->connect();
    client->update();
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

// Uses the transport without a client, so that nothing but the transport can be keeping the order.
TEST_F(Client, TheEmbeddedServiceMeetsRequestsInTheOrderSentWhicheverWorkerRunsFirst) {
    // Starts the most recently queued work first, the worst case for ordering. If each piece of
    // work were tied to its own request, the last login would reach the service before the
    // registration and fail.
    NextFrameExecutor newestFirst(NextFrameExecutor::Start::NewestFirst);
    EmbeddedTransport transport(shared, newestFirst);
    const std::string device = "device-order-000001";
    // Sized up front so that each callback can write to its own slot, whatever order the answers
    // come in.
    std::vector<std::string> answers(3);
    const auto send = [&](int index, RequestBody body) {
        transport.exchange(encodeRequest(Request{"req-order-000" + std::to_string(index), "", std::move(body)}), 1000,
                           [&answers, index](const Transport::Outcome& outcome) {
                               answers[static_cast<std::size_t>(index)] = outcome.answerText;
                           });
    };
    // Logging in before the device is registered fails, so the answers tell the order the service met them in.
    send(0, RegistrationRequest{device, device, device, "linux"});
    send(1, AuthenticationRequest{device, device, "", "linux"});
    send(2, AuthenticationRequest{device, device, "", "linux"});
    // All three requests are queued before any work starts; only then can starting the newest
    // first make a difference.
    newestFirst.deliver();
    for (const std::string& text : answers) {
        const auto answer = decodeAnswer(text);
        ASSERT_TRUE(answer) << text;
        EXPECT_FALSE(answer.value->failed()) << text;
    }
}

// The watch is a second listener beside the exchange's own callback. It receives the encoded
// request and answer texts, paired, at the moment of delivery rather than when the request is
// sent.
TEST_F(Client, TheEmbeddedTransportsWatchHearsEachRequestWithItsAnswerAsItArrives) {
    std::vector<std::pair<std::string, std::string>> heard;
    EmbeddedTransport transport(shared, executor, [&heard](const std::string& request, const std::string& answer) {
        heard.emplace_back(request, answer);
    });
    std::optional<std::string> got;
    transport.exchange(
        encodeRequest(Request{"req-watch-0001", "",
                              RegistrationRequest{"device-watch-000001", "device-watch-000001", "w", "linux"}}),
        1000, [&got](const Transport::Outcome& outcome) { got = outcome.answerText; });
    EXPECT_TRUE(heard.empty()) << "heard only as the answer reaches the game";
    executor.deliver();
    ASSERT_TRUE(got);
    ASSERT_EQ(heard.size(), 1u);
    // The id shows that the request half is the text that was sent, and the next check that the
    // answer half is the very text the callback got.
    EXPECT_NE(heard[0].first.find("req-watch-0001"), std::string::npos);
    EXPECT_EQ(heard[0].second, *got);
}

TEST_F(Client, UnansweredRequestsTimeOutOnceAndLateAnswersAreDropped) {
    auto client = makeClient();
    client->connect();
    client->update();
    logInDevice(*client, "device-client-000002");

    *cut->mode = CuttableTransport::Mode::Silent;
    std::vector<std::string> errors;
    // Not durable, with two seconds to be answered. Only such requests fail by time.
    client->send(LogEventRequest{"get_gem_count", "{}"}, {false, 2},
                 [&errors](const Answer& a) { errors.push_back(a.error); });
    // Stops half a second short of the limit, so an error here would mean the request was given up
    // too early.
    runUntil(
        *client, [] { return false; }, 1.5);
    EXPECT_TRUE(errors.empty());
    // Together with the first wait this reaches 2.5 seconds, just past the limit of 2, so the
    // timeout has to fall inside this window.
    runUntil(
        *client, [&] { return !errors.empty(); }, 1);
    ASSERT_EQ(errors.size(), 1U);
    // The client makes this error itself, since no answer came, yet it is JSON text as a service
    // error would be. Parsing it keeps the check independent of spacing.
    EXPECT_EQ(Json::parse(errors[0]), Json({{"error", "timeout"}}));
    // Three more seconds would show a second timeout for the same request. The count below also
    // has to be zero, so the request is forgotten and not merely marked as failed.
    runUntil(
        *client, [] { return false; }, 3);
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_EQ(client->pendingCount(), 0U);
}

TEST_F(Client, ALostConnectionComesBackWithTheLoginKept) {
    auto client = makeClient();
    client->connect();
    client->update();
    // Remembered so that the end of the test can tell that the client still belongs to the same
    // player after the reconnect.
    std::string playerId = logInDevice(*client, "device-client-000003").userId;

    *cut->mode = CuttableTransport::Mode::Failing;
    std::optional<Answer> failed;
    // It takes a failed exchange for the client to notice the loss: the request is answered with a
    // failure and availability goes to false.
    client->send(LogEventRequest{"get_gem_count", "{}"}, {}, [&failed](const Answer& a) { failed = a; });
    runUntil(*client, [&] { return failed.has_value(); });
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->failed());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // Five seconds later the client tries again by itself; it keeps failing while the line is down.
    runUntil(
        *client, [] { return false; }, 6);
    // The six seconds include a failed retry, and it must not add a second `false`: only changes
    // are reported while the line is down.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    *cut->mode = CuttableTransport::Mode::Through;
    // Six seconds are enough for the next five-second retry, whatever point of the wait the line
    // comes back at. The loop ends as soon as the third report is in.
    runUntil(
        *client, [&] { return reports.size() == 3; }, 6);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));

    std::optional<Answer> gems;
    // No login is sent after the reconnect, so this event can succeed only if the client still
    // uses the session it had.
    client->send(LogEventRequest{"get_gem_count", "{}"}, {}, [&gems](const Answer& a) { gems = a; });
    runUntil(*client, [&] { return gems.has_value(); });
    ASSERT_TRUE(gems);
    EXPECT_FALSE(gems->failed()) << gems->error;
    EXPECT_EQ(client->playerId(), playerId);

    // After disconnect nothing reconnects.
    client->disconnect();
    *cut->mode = CuttableTransport::Mode::Failing;
    // Twelve seconds span two of the five-second waits. The count stays at three, so disconnect()
    // adds no report of its own either.
    runUntil(
        *client, [] { return false; }, 12);
    EXPECT_EQ(reports.size(), 3U);
}

// The inner block is the first run of the game and its end is the restart: the client is destroyed
// while the store, which holds the unanswered request, lives on in the fixture.
TEST_F(Client, DurableRequestsSurviveARestartAndAreAppliedOnce) {
    const std::string device = "device-client-000004";
    {
        auto client = makeClient();
        client->connect();
        client->update();
        logInDevice(*client, device);
        *cut->mode = CuttableTransport::Mode::Failing;
        bool called = false;
        // The first option makes the request durable. The callback refers to a local of this
        // block, so it must not be kept with the request: by the time the second client sends it,
        // `called` is gone.
        client->send(LogEventRequest{"saveCloudData",
                                     AttributeSet().add("data", "abcd").add("isBackupData", std::int64_t{0}).toJson()},
                     {true, 60}, [&called](const Answer&) { called = true; });
        runUntil(
            *client, [] { return false; }, 30);
        EXPECT_FALSE(called) << "a durable request never times out";
        // Still exactly one after thirty seconds of a failing line: retries neither drop the
        // request nor queue it again.
        EXPECT_EQ(client->pendingCount(), 1U);
    }
    // The game starts again: the same player logs in and the kept request goes out, without its callback.
    auto client = makeClient();
    client->connect();
    client->update();
    // The device was registered in the first run with the same service, so this time it
    // authenticates.
    logInDevice(*client, device, true);
    // Nothing is sent by the test here; the count falls to zero only because the client takes the
    // old request from the store and gets it answered.
    runUntil(
        *client, [&] { return client->pendingCount() == 0; }, 5);
    EXPECT_EQ(client->pendingCount(), 0U);

    std::optional<Answer> loaded;
    // Reads the save back from the service. Getting "abcd" proves that the request was applied
    // with its attributes, not just removed from the queue.
    client->send(LogEventRequest{"loadCloudData", AttributeSet().add("backupData", "00").toJson()}, {},
                 [&loaded](const Answer& a) { loaded = a; });
    runUntil(*client, [&] { return loaded.has_value(); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Json::parse(loaded->scriptData)["data"], "abcd");
}

TEST_F(Client, DurableRequestsAreResentAtMostEveryTenSecondsUntilAnswered) {
    auto client = makeClient();
    client->connect();
    client->update();
    logInDevice(*client, "device-client-000005");
    *cut->mode = CuttableTransport::Mode::Silent;
    // Exchanges made up to the login are left out by counting from here.
    int before = cut->exchanges;
    std::optional<Answer> answered;
    client->send(LogEventRequest{"get_live_json_data_versions", R"({"build_version":"saffron"})"}, {true, 10},
                 [&answered](const Answer& a) { answered = a; });
    runUntil(
        *client, [] { return false; }, 1);
    EXPECT_EQ(cut->exchanges - before, 1);
    // A silent backend: the request stays in flight and is not sent again behind its own back.
    runUntil(
        *client, [] { return false; }, 25);
    EXPECT_EQ(cut->exchanges - before, 1);
    // Twenty-six seconds have passed and the option of 10 has brought no timeout, because the
    // request is durable.
    EXPECT_FALSE(answered);
}

// Plain http is accepted only for loopback hosts, https for any host. The last case starts with
// the digits of the loopback address but is an ordinary host name, so comparing only the beginning
// of the host would wrongly let it through.
TEST(HttpTransportAddress, OffLoopbackOnlyHttpsIsAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://backend.example.org", true},
        {"https://10.0.0.5:8443/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:8080", true},
        {"http://[::1]:8080", true},
        {"http://backend.example.org", false},
        {"http://10.0.0.5:8080", false},
        {"ftp://127.0.0.1", false},
        {"https://", false},
        {"http://127.0.0.1.evil.example:80", false},
    };
    LoopbackHttpClient http;
    for (const Case& c : cases) {
        // A refusal is a null transport, and the error text is kept only to explain a failing
        // case.
        std::string error;
        EXPECT_EQ(HttpTransport::create(http, c.url, "", error) != nullptr, c.allowed) << c.url << " " << error;
    }
}

TEST_F(Client, RoundTripOverLoopbackHttp) {
    // Port 0 lets the system pick a free port, so port() has a useful value only after bind().
    BackendHttpServer server(shared, ListenSettings{"127.0.0.1", 0, "", ""});
    std::string error;
    ASSERT_TRUE(server.bind(error)) << error;
    // serve() blocks until stop(), so it needs its own thread. Binding comes first, and a failed
    // bind ends the test before there is a thread to join.
    std::thread serving([&server] { server.serve(); });

    LoopbackHttpClient http;
    auto transport = HttpTransport::create(http, "http://127.0.0.1:" + std::to_string(server.port()), "", error);
    ASSERT_TRUE(transport) << error;
    BackendClient client(std::move(transport), store, clock);
    client.setAvailabilityCallback([this](bool available) { reports.push_back(available); });
    // deliver() comes before update() so that whatever HTTP has brought in can be handled by the
    // client in the same frame.
    auto frame = [&] {
        http.deliver();
        client.update();
        clock.seconds += 0.1;
    };
    client.connect();
    // Bounded, so a missing report fails the check below instead of hanging the test. Five frames
    // move the client's clock by only half a second.
    for (int i = 0; i < 5 && reports.empty(); ++i) {
        frame();
    }
    ASSERT_EQ(reports, std::vector<bool>{true});

    std::vector<Answer> answers;
    auto keep = [&answers](const Answer& a) { answers.push_back(a); };
    client.send(RegistrationRequest{"device-http-00000001", "device-http-00000001", "x", "linux"}, {}, keep);
    for (int i = 0; i < 5 && answers.empty(); ++i) {
        frame();
    }
    ASSERT_EQ(answers.size(), 1U);
    client.send(LogEventRequest{"purchase_virtual_good",
                                R"({"virtual_good":{"shortCode":"gems_10","quantity":1,"details":10}})"},
                {}, keep);
    // Sent without waiting for the purchase. The checks below use answers[1] for the purchase and
    // answers[2] for the table, so they rely on answers arriving in the order sent.
    client.send(TableDownloadRequest{"store"}, {}, keep);
    for (int i = 0; i < 5 && answers.size() < 3; ++i) {
        frame();
    }
    ASSERT_EQ(answers.size(), 3U);
    // The account is new and has no gems, so one pack of 10 leaves exactly 10.
    EXPECT_EQ(Json::parse(answers[1].scriptData)["purchase_virtual_good_response"]["currentCurrencyAmount"], 10);
    EXPECT_EQ(Json::parse(answers[2].data)["version"], "1_0_0");

    // The plain download address that the URLs event names works too.
    httplib::Client raw("127.0.0.1", server.port());
    auto table = raw.Get("/tables/global_config.json");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->status, 200);
    // %2F is an encoded slash. Once decoded the name would lead out of the tables folder, and it
    // has to be answered as not found.
    EXPECT_EQ(raw.Get("/tables/..%2Fbackend.json")->status, 404);
    // A thousand opened and never closed objects: deeply nested, invalid JSON must still get an
    // answer with an error, not a dropped connection.
    auto junk = raw.Post("/request", std::string(1000, '{'), "application/json");
    ASSERT_TRUE(junk);
    EXPECT_TRUE(Json::parse(junk->body).contains("error"));

    // stop() makes serve() return, and only then can join() finish. Destroying a thread that was
    // not joined would end the whole test program.
    server.stop();
    serving.join();
}

} // namespace
} // namespace brazemire::backend::testing

namespace brazemire::backend::testing {
namespace {

TEST(ServerListening, RefusesAddressesOffLoopbackWithoutTls) {
    struct Case {
        const char* address;
        bool binds;
    };
    const Case cases[] = {
        {"127.0.0.1:0", true}, {"0.0.0.0:0", false}, {"127.0.0.1.example:0", false}, {"192.168.1.20:0", false}};
    for (const Case& c : cases) {
        // Parsing accepts all four addresses, since they are well formed; it is bind() that
        // decides whether one may be used without TLS.
        auto settings = parseListenAddress(c.address);
        ASSERT_TRUE(settings) << c.address;
        // No request is ever served here, so the server can do without a service.
        BackendHttpServer server(nullptr, *settings);
        std::string error;
        EXPECT_EQ(server.bind(error), c.binds) << c.address << " " << error;
    }
    // In turn: no port, no host, a port that is not a number, an unclosed bracket, and a port
    // above 65535.
    for (const char* malformed : {"127.0.0.1", ":80", "host:port", "[::1:80", "127.0.0.1:70000"}) {
        EXPECT_FALSE(parseListenAddress(malformed)) << malformed;
    }
}

} // namespace
} // namespace brazemire::backend::testing

namespace brazemire::backend::testing {
namespace {

TEST(ServerListening, ServesOverTlsWithItsCertificate) {
    TemporaryFolder folder;
    auto certificate = (folder.path() / "cert.pem").string();
    auto key = (folder.path() / "key.pem").string();
    // Makes a self-signed certificate valid for one day. The address is also given as a subject
    // alternative name because clients check the host against it, and -nodes leaves the key
    // without a passphrase, which nobody could type in here.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                       "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                       key + "' -out '" + certificate + "' 2>/dev/null";
    // A machine without a suitable openssl skips the test rather than failing it.
    if (std::system(make.c_str()) != 0) {
        GTEST_SKIP() << "openssl cannot make a test certificate here";
    }
    BackendSettings settings;
    settings.databaseFile = folder.path() / "tls.sqlite";
    settings.passwordCost = PasswordCost::Minimal;
    std::string error;
    std::shared_ptr<BackendService> service = BackendService::open(settings, error);
    ASSERT_TRUE(service) << error;
    BackendHttpServer server(service, ListenSettings{"127.0.0.1", 0, certificate, key});
    ASSERT_TRUE(server.bind(error)) << error;
    std::thread serving([&server] { server.serve(); });

    httplib::SSLClient secure("127.0.0.1", server.port());
    // A self-signed certificate is its own authority, so trusting this one file is enough for
    // verification to succeed.
    secure.set_ca_cert_path(certificate);
    secure.enable_server_certificate_verification(true);
    auto health = secure.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    // A client that does not trust the certificate gets nowhere.
    httplib::SSLClient doubting("127.0.0.1", server.port());
    doubting.enable_server_certificate_verification(true);
    // The only difference from the first client is the missing certificate file, so the failure
    // comes from verification and not from the server being down.
    EXPECT_FALSE(doubting.Get("/health"));

    server.stop();
    serving.join();
}

} // namespace
} // namespace brazemire::backend::testing

namespace brazemire::backend::testing {
namespace {

TEST(ServerListening, OneAddressCannotFloodTheServer) {
    TemporaryFolder folder;
    BackendSettings settings;
    settings.databaseFile = folder.path() / "flood.sqlite";
    std::string error;
    std::shared_ptr<BackendService> service = BackendService::open(settings, error);
    ASSERT_TRUE(service) << error;
    // The last setting is the rate for one address, here one request a second.
    BackendHttpServer server(service, ListenSettings{"127.0.0.1", 0, "", "", 1});
    ASSERT_TRUE(server.bind(error)) << error;
    std::thread serving([&server] { server.serve(); });

    httplib::Client client("127.0.0.1", server.port());
    int limited = 0;
    for (int i = 0; i < 15; ++i) {
        // The requests carry no session, so those let through are answered with an error too, and
        // only the error code tells them from the limited ones.
        auto answer =
            client.Post("/request", R"({"requestId":"f)" + std::to_string(i) + R"(","kind":"listGameFriends"})",
                        "application/json");
        ASSERT_TRUE(answer);
        limited += Json::parse(answer->body)["error"].value("error", "") == "RATE_LIMITED" ? 1 : 0;
    }
    // Ten at once are allowed, then about one a second.
    EXPECT_GE(limited, 4);
    // Of 15 requests the first ten pass, which leaves five to refuse. If the loop takes long
    // enough to earn one more, only four are refused.
    EXPECT_LE(limited, 5);
    server.stop();
    serving.join();
}

} // namespace
} // namespace brazemire::backend::testing

namespace brazemire::backend::testing {
namespace {

TEST(EmbeddedBackend, ManyRequestsAnsweredOnWorkerThreadsEachOnce) {
    TemporaryFolder folder;
    BackendSettings settings;
    settings.databaseFile = folder.path() / "workers.sqlite";
    settings.tablesFolder = fixtureTables();
    settings.passwordCost = PasswordCost::Minimal;
    std::string error;
    std::shared_ptr<BackendService> service = BackendService::open(settings, error);
    ASSERT_TRUE(service) << error;
    // Real threads, unlike the fixture's executor, so requests may overlap and answers may come at
    // any moment.
    WorkerThreadsExecutor executor;
    MemoryQueueStore store;
    ManualClock clock;
    BackendClient client(std::make_unique<EmbeddedTransport>(service, executor), store, clock);
    // Waits in real time for the workers, up to 2000 frames of at least a millisecond. The manual
    // clock is not moved, so no request can time out however slow the machine is.
    auto settle = [&](auto done) {
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.update();
        }
    };
    client.connect();
    settle([&] { return client.isAvailable(); });
    std::optional<Answer> login;
    client.send(RegistrationRequest{"device-workers-000001", "device-workers-000001", "w", "linux"}, {},
                [&login](const Answer& a) { login = a; });
    settle([&] { return login.has_value(); });
    ASSERT_TRUE(login && !login->failed());

    constexpr int kPacks = 5;
    constexpr int kFees = 60;
    std::map<std::string, int> answers;
    // Counts by request id, so a request answered twice shows up as 2. The map has no lock and
    // depends on callbacks running inside update() on this thread.
    auto count = [&answers](const Answer& a) { ++answers[a.requestId]; };
    for (int i = 0; i < kPacks; ++i) {
        client.send(LogEventRequest{"purchase_virtual_good",
                                    R"({"virtual_good":{"shortCode":"gems_100","quantity":1,"details":100}})"},
                    {false, 30}, count);
    }
    // The packs must be settled before any fee is sent. Otherwise a fee could be handled while
    // there are too few gems and be refused.
    settle([&] { return answers.size() == kPacks; });
    for (int i = 0; i < kFees; ++i) {
        client.send(LogEventRequest{"purchase_virtual_good",
                                    R"({"virtual_good":{"shortCode":"pvp_fee","quantity":1,"details":null}})"},
                    {false, 30}, count);
    }
    settle([&] { return answers.size() == kPacks + kFees; });
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kPacks + kFees));
    for (const auto& [id, times] : answers) {
        EXPECT_EQ(times, 1) << id;
    }
    std::optional<Answer> gems;
    client.send(LogEventRequest{"get_gem_count", "{}"}, {}, [&gems](const Answer& a) { gems = a; });
    settle([&] { return gems.has_value(); });
    ASSERT_TRUE(gems);
    // 5 * 100 - 60 * 2 = 380. A purchase lost or applied twice among the workers would change the
    // sum.
    EXPECT_EQ(Json::parse(gems->scriptData)["gemCount"], kPacks * 100 - kFees * 2);
    executor.drain();
}

} // namespace
} // namespace brazemire::backend::testing
