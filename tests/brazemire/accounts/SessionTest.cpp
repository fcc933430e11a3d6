/*
 * Runs a game device against a shared backend and checks what sessions, arena reports and
 * purchases tell their callers when the backend answers, refuses, stays silent or drops out. A
 * test makes a call, lets time pass with device.until or device.frame, and then looks at what its
 * callback stored. Changing device.mode in mid-test cuts or restores the link. Calls that need an
 * account come after connect and logInAtStart, or after a registration. The tests of messages and
 * rankings need no link, because they call static functions on hand-made data.
 */
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/backend/PvpGameSparks.h"

namespace brazemire::test {
namespace {

class SessionTest : public ::testing::Test {
protected:
    // The device is built on backend.service, so backend has to stay declared first: members are
    // built in this order and destroyed in reverse.
    SharedBackend backend;
    Device device{backend.service};
};

TEST_F(SessionTest, ConnectAnswersOnceEitherWay) {
    std::vector<bool> heard;
    device.session->signalOnConnected().connect(*device.root, [&heard](bool up) { heard.push_back(up); });
    device.session->connect();
    ASSERT_TRUE(device.until([&heard] { return !heard.empty(); }));
    // The condition is never true, so this only lets time run one second past the default
    // time-out. A time-out that still fired would add a second entry to heard and break the
    // comparison below.
    device.until([] { return false; }, GameSparksManager::kDefaultConnectTimeoutSeconds + 1);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "a connection in time is not later timed out";

    // A backend that never answers: the time-out ends the attempt, forgets the login and renews the signals.
    ASSERT_TRUE(device.logInAtStart());
    *device.mode = CuttableTransport::Mode::Unresponsive;
    bool timedOut = false;
    // Only the address matters here. It is compared after the time-out to show that another signal
    // object has taken this one's place.
    auto& oldAuthenticated = device.session->signalOnAuthenticated();
    device.session->signalOnConnected().connect(*device.root, [&timedOut](bool up) { timedOut = !up; });
    // The attempt gives up after 3 seconds, so the wait of 4 below leaves one to spare.
    device.session->connect(3);
    ASSERT_TRUE(device.until([&timedOut] { return timedOut; }, 4));
    EXPECT_FALSE(device.session->getIsConnected());
    EXPECT_FALSE(device.session->getLoggedInID().has_value());
    EXPECT_NE(&oldAuthenticated, &device.session->signalOnAuthenticated());
}

TEST_F(SessionTest, LoginsWithoutAConnectionFailOnALaterFrame) {
    // Not connected: every login that a screen waits on still ends, never inside the call.
    std::vector<std::string> outcomes;
    // Both listeners write to one list, so the comparison at the end also checks that the login's
    // failure is told before the registration's.
    device.session->signalOnAuthenticated().connectOnce(
        *device.root, [&outcomes](bool ok, const std::string& message) { outcomes.push_back(ok ? "ok" : message); });
    device.session->authenticate("ann@example.org", "secret-1");
    device.session->signalOnRegistered().connectOnce(
        *device.root, [&outcomes](bool ok, const std::string& message) { outcomes.push_back(ok ? "ok" : message); });
    device.session->registerAccount("ann@example.org", "secret-1", "Ann");
    EXPECT_TRUE(outcomes.empty());
    // The test leaves open which of the two frames brings a failure. It only asks that none comes
    // inside the call and that both have come by the end of the second frame.
    device.frame();
    device.frame();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Encountered an unknown error while logging in.",
                                                  "There was a problem with the registration."}));
    // Having no connection does not count as a refusal, so the flag stays false although the login
    // failed.
    EXPECT_FALSE(device.session->getLastLoginWasRefused());
}

TEST_F(SessionTest, RefusalMessages) {
    struct Case {
        const char* error;
        bool newPlayer;
        const char* message;
    };
    // A taken user name and a taken e-mail have their own texts. Other error objects, such as a
    // time-out or an invalid password, get the general one, and a JSON null gives "User already
    // exists!". Each text is parsed and dereferenced at once, so a new row must be valid JSON.
    const Case registrations[] = {
        {R"({"USERNAME":"TAKEN"})", false, "Username has already been taken. Try a different one."},
        {R"({"NON_UNIQUE_EMAIL":true})", false, "Email is already taken! Try a different one."},
        {R"({"error":"timeout"})", false, "There was a problem with the registration."},
        {R"({"PASSWORD":"INVALID"})", false, "There was a problem with the registration."},
        {"null", false, "User already exists! Kindly input a different one for registration."},
    };
    for (const Case& c : registrations) {
        EXPECT_EQ(GameSparksManager::registrationFailureMessage(*engine::Json::parse(c.error), c.newPlayer), c.message)
            << c.error;
    }
    const std::pair<const char*, const char*> logins[] = {
        {R"({"DETAILS":"UNRECOGNISED"})", "Could not log in! Are you sure you are using the correct credentials?"},
        {R"({"DETAILS":"LOCKED"})",
         "There has been too many failed login attempts. Please try again after a few minutes."},
        {R"({"error":"timeout"})", "Encountered an unknown error while logging in."},
    };
    for (const auto& [error, message] : logins) {
        EXPECT_EQ(GameSparksManager::loginFailureMessage(*engine::Json::parse(error)), message) << error;
    }
    // A refusal is the backend's verdict on the credentials. A time-out gives no verdict, so it
    // must not be taken for one.
    EXPECT_TRUE(GameSparksManager::isRefusal(*engine::Json::parse(R"({"DETAILS":"UNRECOGNISED"})")));
    EXPECT_FALSE(GameSparksManager::isRefusal(*engine::Json::parse(R"({"error":"timeout"})")));
}

TEST_F(SessionTest, RegistrationMakesAnAccountAndTheSecondOneIsTaken) {
    device.connect();
    std::vector<std::pair<bool, std::string>> outcomes;
    // A listener hears one outcome only, so listen is called again before the second registration.
    // Without that, outcomes would stay at one entry and the second wait would fail.
    auto listen = [&] {
        device.session->signalOnRegistered().connectOnce(
            *device.root, [&outcomes](bool ok, const std::string& message) { outcomes.emplace_back(ok, message); });
    };
    listen();
    device.session->registerAccount("ann@example.org", "pepper-and-salt", "Ann");
    ASSERT_TRUE(device.until([&outcomes] { return outcomes.size() == 1; }));
    EXPECT_TRUE(outcomes[0].first);
    // Registering also logs the player in, with no separate authenticate call.
    EXPECT_EQ(device.session->getLoggedInUser(), std::optional<std::string>("Ann"));
    listen();
    device.session->registerAccount("ann@example.org", "pepper-and-salt", "Ann");
    ASSERT_TRUE(device.until([&outcomes] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[1], std::make_pair(false, std::string("Username has already been taken. Try a different one.")));
}

TEST_F(SessionTest, RankingsShowTheTopOrTheFirstTwoAndThoseAroundThePlayer) {
    auto rows = [](std::initializer_list<std::pair<const char*, int>> ranked) {
        std::vector<LeaderboardEntry> entries;
        for (const auto& [id, rank] : ranked) {
            // The id fills both of the first two arguments and the figures after it are zero,
            // since only the ids and their order are compared.
            entries.emplace_back(id, id, 0, 0, rank);
        }
        return entries;
    };
    auto ids = [](const std::vector<LeaderboardEntry>& entries) {
        std::string joined;
        for (const auto& entry : entries) {
            // A space follows every id, the last one too, so the expected strings end in a space.
            joined += entry.id + " ";
        }
        return joined;
    };
    const auto top = rows({{"a", 1}, {"b", 2}, {"me", 3}, {"d", 4}, {"e", 5}});
    // The player is third in the top list, so that list is shown whole and the overlapping rows
    // around the player add nothing.
    EXPECT_EQ(ids(GameSparksManager::combineRankings(top, rows({{"b", 2}, {"me", 3}, {"d", 4}}), "me")), "a b me d e ");
    const auto others = rows({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    // The player is not in the top list, so its first two rows, a and b, are followed by the three
    // rows around rank 40.
    EXPECT_EQ(ids(GameSparksManager::combineRankings(others, rows({{"x", 39}, {"me", 40}, {"y", 41}}), "me")),
              "a b x me y ");
}

TEST_F(SessionTest, EventsThatCannotRunStillAnswerTheirWaiters) {
    int failures = 0;
    // Starts as true so that the null stored by the callback can be told from a value nobody
    // touched.
    engine::Json loaded = engine::Json(true);
    device.session->runEvent("reset_player_data", {}, {}, {}, [&failures] { ++failures; });
    device.session->runEventV2("saveCloudData", {}, {}, [&failures](const engine::Json&) { ++failures; });
    device.session->runLoadEvent("get_gem_count", "gemCount", [&loaded](const engine::Json& v) { loaded = v; });
    std::vector<bool> resets;
    device.session->resetPlayerData([&resets](bool reset) { resets.push_back(reset); });
    EXPECT_EQ(failures, 0) << "no failure is told inside the call";
    EXPECT_TRUE(loaded.isNull()) << "a load event answers null at once when not connected";
    device.frame();
    device.frame();
    // One failure comes from runEvent and one from runEventV2. The reset tells its own failure
    // through resets.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(resets, std::vector<bool>{false});

    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    device.session->resetPlayerData([&resets](bool reset) { resets.push_back(reset); });
    std::string socialMessage;
    device.session->signalOnAuthenticated().connectOnce(
        *device.root, [&socialMessage](bool, const std::string& message) { socialMessage = message; });
    device.session->connectToFacebook("", true);
    // The two answers may come in either order. resets already holds the false from the offline
    // call, so a size of 2 means the new answer is in.
    ASSERT_TRUE(device.until([&] { return resets.size() == 2 && !socialMessage.empty(); }));
    EXPECT_TRUE(resets[1]);
    EXPECT_EQ(socialMessage, "Error with FaceBook access token!") << "an empty token is no identity";
    engine::Json missing = engine::Json(true);
    // A field the answer does not have gives null, while gemCount below gives the number 0, so a
    // caller can tell "no such field" from "no gems".
    device.session->runLoadEvent("get_gem_count", "noSuchField", [&missing](const engine::Json& v) { missing = v; });
    engine::Json gems;
    device.session->runLoadEvent("get_gem_count", "gemCount", [&gems](const engine::Json& v) { gems = v; });
    ASSERT_TRUE(device.until([&] { return missing.isNull() && gems.isNumber(); }));
    EXPECT_EQ(gems.integer(-1), 0);
}

TEST_F(SessionTest, AnArenaBattleReportedWhileTheBackendIsAwayReachesItOnceItIsBack) {
    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    std::vector<int> fameRecorded;
    int errors = 0;
    // The reports differ only in the fame they add, so the recorded totals show which of them
    // counted.
    auto report = [&](int fameIncrease) {
        PvpGameSparks::sendPlayerPvpData(
            *device.session, "paris", fameIncrease, 3, true, "paris_pvparena1", "vedori", "default", "ratatouille", 42,
            [&fameRecorded](const engine::Json& data) { fameRecorded.push_back(data["fameAmount"].integer(-1)); },
            [&errors](const engine::Json&) { ++errors; });
    };

    // The first report leaves as the connection drops; the second is made once the game knows it is offline.
    *device.mode = CuttableTransport::Mode::Failing;
    report(20);
    ASSERT_TRUE(device.until([this] { return !device.session->getIsConnected(); }, 10));
    report(15);
    device.until([] { return false; }, 15);
    EXPECT_EQ(errors, 0) << "a report is not given up while the backend is away";
    EXPECT_TRUE(fameRecorded.empty());

    *device.mode = CuttableTransport::Mode::Through;
    ASSERT_TRUE(device.until([&fameRecorded] { return fameRecorded.size() == 2; }, 40));
    EXPECT_EQ(errors, 0);
    // fameAmount is a running total: 20 + 15 = 35. Had either report counted twice, the total
    // would have gone to 50 or 55.
    EXPECT_EQ(fameRecorded.back(), 35) << "both battles count, each once";
    // The extra 25 seconds give a repeated report time to show up as a third entry.
    device.until([] { return false; }, 25);
    EXPECT_EQ(fameRecorded.size(), 2U);

    // A report the backend recorded but whose answer was lost is sent again and still counts once.
    *device.mode = CuttableTransport::Mode::AnswerLost;
    report(10);
    // These three seconds let the report go out while answers are lost. The total must then go
    // from 35 to 45; counting the repeat as well would make it 55.
    device.until([] { return false; }, 3);
    *device.mode = CuttableTransport::Mode::Through;
    ASSERT_TRUE(device.until([&fameRecorded] { return fameRecorded.size() == 3; }, 40));
    EXPECT_EQ(fameRecorded.back(), 45);
    EXPECT_EQ(errors, 0);
}

TEST_F(SessionTest, PurchasesReportWhatTheBackendTook) {
    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    std::vector<std::pair<bool, int>> reports;
    auto buy = [&](const std::string& code, const engine::Json& details) {
        device.critical->purchaseVirtualGood(code, 50, CurrencyType::GEMS, 1, details,
                                             [&reports](bool bought, int gems) { reports.emplace_back(bought, gems); });
        // The size is read after the purchase call, so this relies on the report not arriving
        // inside that call. Waiting here also keeps the reports in the order of the purchases.
        const std::size_t before = reports.size();
        ASSERT_TRUE(device.until([&] { return reports.size() == before + 1; }));
    };
    buy("chef_slot", engine::Json(nullptr));
    buy("gems_100", engine::Json(100));
    buy("chef_slot", engine::Json(nullptr));
    buy("no_such_good", engine::Json(nullptr));
    // With 0 gems the first chef_slot fails, gems_100 raises the balance to 100, the second
    // chef_slot leaves 90 and the unknown code fails. The slot took 10 gems, not the 50 that buy
    // passes. A failed purchase reports 0 rather than the balance, which is still 90 in the record
    // read below.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 100}, {true, 90}, {false, 0}}));

    engine::Json record;
    device.critical->getUpdatedCriticalData([&record](const engine::Json& r) { record = r; });
    ASSERT_TRUE(device.until([&record] { return !record.isAbsent(); }));
    EXPECT_EQ(record["currentGemAmount"].integer(-1), 90);
    EXPECT_EQ(record["currentChefSlotCount"].integer(), 6);
}

} // namespace
} // namespace brazemire::test
