/*
 * Follows a player's login from the first start to later ones: which account is used, when saved
 * credentials are kept or dropped, and what happens without a network or an answering backend.
 * Each `Device` is one install with its own storage, and devices sharing `backend` see the same
 * accounts. Most tests connect first and then call `logInAtStart`, which uses saved credentials if
 * there are some and otherwise makes a device account. The `LoginManager` calls that connect by
 * themselves are tested without that first step.
 */
#include "brazemire/accounts/AccountsFixture.h"

namespace brazemire::test {
namespace {

class LoginFlowTest : public ::testing::Test {
protected:
    // Makes an ordinary account and tells whether the backend accepted it. If no answer comes, the
    // EXPECT records the failure and `value_or` returns false, so callers don't read an empty
    // optional.
    bool registerNormal(Device& on, const std::string& user, const std::string& password) {
        std::optional<bool> outcome;
        on.session->signalOnRegistered().connectOnce(*on.root,
                                                     [&outcome](bool ok, const std::string&) { outcome = ok; });
        on.session->registerAccount(user, password, "Ann");
        EXPECT_TRUE(on.until([&outcome] { return outcome.has_value(); }));
        return outcome.value_or(false);
    }

    SharedBackend backend;
};

TEST_F(LoginFlowTest, FirstStartMakesADeviceAccountOfItsOwn) {
    Device first(backend.service);
    std::vector<std::string> logged;
    // Attached before connecting, so the lines written while the account is being made are checked
    // for the id as well.
    first.session->signalOnLoggedMessage.connect(*first.root,
                                                 [&logged](const std::string& line) { logged.push_back(line); });
    first.connect();
    ASSERT_TRUE(first.logInAtStart());
    EXPECT_EQ(first.login->getLoginAuthenticationType(), GSAuthenticationType::DEVICE);
    const engine::Json saved = first.savedCredentials();
    EXPECT_EQ(saved["authenticationType"].text(), "DEVICE");
    const std::string deviceId = saved["user"].text();
    // User name and password are the same value for a device account. Anyone who sees the id could
    // log in with it, which is why the checks below look for it in the player's name and the log.
    EXPECT_EQ(saved["pass"].text(), deviceId);
    EXPECT_GE(deviceId.size(), 32u);
    // The id is a password: it is shown to nobody, not even as the player's name.
    EXPECT_EQ(first.session->getLoggedInUser()->find(deviceId), std::string::npos);
    // Without this the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(logged.empty());
    for (const auto& line : logged) {
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
    }

    // Another install has an id of its own, so it makes an account of its own.
    Device second(backend.service);
    second.connect();
    ASSERT_TRUE(second.logInAtStart());
    EXPECT_NE(second.savedCredentials()["user"].text(), deviceId);
    EXPECT_NE(second.session->getLoggedInID(), first.session->getLoggedInID());

    // The next start logs in with what was saved, as the same player.
    const auto firstPlayer = first.session->getLoggedInID();
    Device again(backend.service);
    // A new device with the first one's credentials stands for a restart. Nothing else is carried
    // over, so the same player id must come from the login alone.
    again.saves->saveLoginCredentials(saved);
    again.connect();
    ASSERT_TRUE(again.logInAtStart());
    EXPECT_EQ(again.session->getLoggedInID(), firstPlayer);
}

// Losing a saved login shuts a player out until they type it again. It may therefore go only on a
// clear refusal, not on silence or a broken connection.
TEST_F(LoginFlowTest, SavedCredentialsGoOnlyWhenTheBackendRefusesThem) {
    Device owner(backend.service);
    owner.connect();
    ASSERT_TRUE(registerNormal(owner, "ann@example.org", "pepper-and-salt"));

    struct Case {
        const char* name;
        const char* password;
        // Set after connecting, so that the trouble hits the login and not the connection before
        // it.
        CuttableTransport::Mode backendAfterConnect;
        bool kept;
    };
    // The account made above has the password "pepper-and-salt", so only the first row is refused
    // by the backend. The other two carry the right password and fail for lack of an answer.
    const Case cases[] = {
        {"a password changed elsewhere", "not-the-password", CuttableTransport::Mode::Through, false},
        {"a backend gone silent", "pepper-and-salt", CuttableTransport::Mode::Silent, true},
        {"a dropped connection", "pepper-and-salt", CuttableTransport::Mode::Failing, true},
    };
    for (const Case& c : cases) {
        Device device(backend.service);
        const engine::Json credentials =
            LoginManager::makeCredentials("ann@example.org", c.password, std::nullopt, GSAuthenticationType::NORMAL);
        device.saves->saveLoginCredentials(credentials);
        device.connect();
        *device.mode = c.backendAfterConnect;
        EXPECT_FALSE(device.logInAtStart()) << c.name;
        // A failed login doesn't fall back to a device account: the type stays that of the saved
        // credentials.
        EXPECT_EQ(device.login->getLoginAuthenticationType(), GSAuthenticationType::NORMAL) << c.name;
        EXPECT_EQ(device.savedCredentials().isObject(), c.kept) << c.name;
    }
}

// Credentials are stored for each backend separately, and `setLoginScope` picks which set is read,
// written and cleared.
TEST_F(LoginFlowTest, ALoginBelongsToTheBackendThatMadeIt) {
    Device device(backend.service);
    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    const engine::Json own = device.savedCredentials();

    // Playing with a server: its login is kept apart, and the device account there has an id of its own.
    device.saves->setLoginScope("https://server.example");
    // Nothing is saved under the new scope yet, so the login that follows makes a new device
    // account. Sending the first id there would hand one backend's password to another.
    EXPECT_TRUE(device.savedCredentials().isNull());
    ASSERT_TRUE(device.logInAtStart());
    EXPECT_NE(device.savedCredentials()["user"].text(), own["user"].text());
    // Clears only the current scope. The comparison at the end would fail if the first login went
    // with it.
    device.saves->clearSave(SaveManager::kLoginCredentials);

    device.saves->setLoginScope("");
    EXPECT_EQ(device.savedCredentials(), own) << "the own backend's login is still there";
}

// Here the connection is up and the login still fails. Unlike in the cases of a silent or dropped
// backend, the saved record is removed, since trying it again could not succeed.
TEST_F(LoginFlowTest, ASocialLoginWithoutItsTokenFailsAndIsForgotten) {
    Device device(backend.service);
    device.saves->saveLoginCredentials(
        LoginManager::makeCredentials("x", "y", std::string(), GSAuthenticationType::FACEBOOK));
    device.connect();
    EXPECT_FALSE(device.logInAtStart());
    EXPECT_FALSE(device.savedCredentials().isObject());
    EXPECT_FALSE(device.session->getIsAuthenticated());
}

TEST_F(LoginFlowTest, TryForConnectionAnswersOnceConnectedOrNot) {
    Device device(backend.service);
    std::vector<bool> answers;
    // No `connect` before this: the call makes the connection and logs in by itself.
    device.login->tryForConnection([&answers](bool ok) { answers.push_back(ok); }, false);
    ASSERT_TRUE(device.until([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true}) << "connected and logged in with the device account";
    // Answered inside the call, with no frame in between. The list must now hold exactly two
    // entries, which also shows that the first callback was not called again.
    device.login->tryForConnection([&answers](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "already connected: at once";

    Device offline(backend.service);
    *offline.mode = CuttableTransport::Mode::Silent;
    std::vector<bool> offlineAnswers;
    offline.login->tryForConnection([&offlineAnswers](bool ok) { offlineAnswers.push_back(ok); });
    ASSERT_TRUE(offline.until([&offlineAnswers] { return !offlineAnswers.empty(); }, 15));
    // After the answer the device runs on for 12 seconds. A connection attempt still under way
    // must not answer a second time.
    offline.until([] { return false; }, 12);
    EXPECT_EQ(offlineAnswers, std::vector<bool>{false});
}

TEST_F(LoginFlowTest, WithoutANetworkTheFlowsThatLookFirstAnswerNoAtOnceAndAskTheBackendNothing) {
    using Flow = std::function<void(LoginManager&, LoginManager::ResultCallback)>;
    struct Case {
        const char* name;
        Flow flow;
    };
    // In the first two rows the third argument asks for the network check, and the second argument
    // must make no difference to the result. The other two flows make that check without being
    // asked.
    const Case cases[] = {
        {"a try asked to check", [](LoginManager& m, auto done) { m.tryForConnection(std::move(done), true, true); }},
        {"a quiet try asked to check",
         [](LoginManager& m, auto done) { m.tryForConnection(std::move(done), false, true); }},
        {"making sure of a login",
         [](LoginManager& m, auto done) { m.ensureUserIsConnectedAndLogged(std::move(done)); }},
        {"a reconnect", [](LoginManager& m, auto done) { m.onClickedConnect(std::move(done)); }},
    };
    for (const Case& c : cases) {
        Device device(backend.service);
        device.network.setOn(false);
        std::vector<bool> answers;
        // The answer must be there when the call returns, so it is compared before the device has
        // run a single frame.
        c.flow(*device.login, [&answers](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(answers, std::vector<bool>{false}) << c.name;
        // The backend is there and would take a connection: none was made.
        device.until([] { return false; }, 2);
        EXPECT_FALSE(device.session->getIsConnected()) << c.name;
        EXPECT_EQ(answers.size(), 1U) << c.name;
    }

    // A try not asked to check goes for the backend whatever the network test says.
    Device device(backend.service);
    device.network.setOn(false);
    std::optional<bool> tried;
    // Same device state, but without the third argument. The network test is not consulted, and
    // the backend answers as usual.
    device.login->tryForConnection([&tried](bool ok) { tried = ok; }, false);
    ASSERT_TRUE(device.until([&tried] { return tried.has_value(); }));
    EXPECT_EQ(tried, true);
}

// Decides whether the network test matters for a backend at all. Scheme, port, a trailing slash
// and the brackets of an IPv6 address don't change the result.
TEST_F(LoginFlowTest, OnlyABackendOffThisMachineNeedsTheNetwork) {
    using Where = platform::Reachability::Where;
    // The host must match as a whole. "127.0.0.1.example.org" starts like the local address but is
    // a name that can lead anywhere, so comparing only the beginning would be wrong.
    const std::pair<const char*, Where> servers[] = {
        {"http://127.0.0.1:8080", Where::ThisMachine},     {"http://localhost:8080/", Where::ThisMachine},
        {"https://[::1]:8443", Where::ThisMachine},        {"https://127.0.0.1.example.org", Where::Elsewhere},
        {"https://server.example:8443", Where::Elsewhere},
    };
    for (const auto& [address, where] : servers) {
        Device device{std::string(address)};
        EXPECT_EQ(device.host->location(), where) << address;
    }
    Device device(backend.service);
    // Built on a service inside the program instead of an address, so it counts as this machine.
    // The device above only lends it clock, store and connections.
    const BackendHost embedded({device.clock, *device.store, device.http, device.background}, backend.service);
    EXPECT_EQ(embedded.location(), Where::ThisMachine);
}

// The owner's account has bought nothing, so the 10 gems counted at the end come from the purchase
// made under the device account.
TEST_F(LoginFlowTest, LoggingIntoAnAccountFromTheDeviceAccountBringsItsGems) {
    Device owner(backend.service);
    owner.connect();
    ASSERT_TRUE(registerNormal(owner, "ann@example.org", "pepper-and-salt"));

    Device device(backend.service);
    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    std::optional<bool> bought;
    // Bought while still logged in with the device account. The test waits for the result, because
    // logging in earlier could overtake the purchase.
    device.critical->purchaseVirtualGood("gems_10", 0, CurrencyType::REAL_MONEY, 1, engine::Json(10),
                                         [&bought](bool ok, int) { bought = ok; });
    ASSERT_TRUE(device.until([&bought] { return bought.has_value(); }));
    ASSERT_TRUE(*bought);

    std::optional<bool> loggedIn;
    device.session->signalOnAuthenticated().connectOnce(*device.root,
                                                        [&loggedIn](bool ok, const std::string&) { loggedIn = ok; });
    device.session->authenticate("ann@example.org", "pepper-and-salt", true);
    ASSERT_TRUE(device.until([&loggedIn] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    std::optional<int> gems;
    // A count that can't be had becomes -1. The wait then ends at once, and the comparison with 10
    // fails with a visible value instead of a timeout.
    device.critical->getCurrentGemCount([&gems](std::optional<int> count) { gems = count.value_or(-1); });
    ASSERT_TRUE(device.until([&gems] { return gems.has_value(); }));
    EXPECT_EQ(*gems, 10);
}

} // namespace
} // namespace brazemire::test
