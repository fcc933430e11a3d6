/*
 * Checks how accounts are opened, locked, restored, converted and linked, by sending requests to
 * the backend service and comparing the answers. Requests that open an account go through `send`
 * and give back an `Answer` with a user id and a token; that token is then passed to `event`,
 * `gems` or `critical` to read what the account holds. Failures come back as JSON text in
 * `Answer::error`, which `errorOf` turns into an object to look codes up in. Time passes when a
 * test adds milliseconds to `now`, so locks and session expiry need no waiting. Several tests
 * depend on their order of calls, because a refused step must leave the state the next step uses.
 */
#include "ServiceFixture.h"

#include <fstream>
#include <iterator>

namespace brazemire::backend::testing {
namespace {

class AccountRules : public ServiceFixture {
protected:
    // The session and the old user id default to empty, which makes a plain login; tests that move
    // purchases pass both. The whole answer is returned, failed or not, so callers can check
    // either outcome.
    Answer login(const std::string& user, const std::string& password, const std::string& session = {},
                 const std::string& oldUserId = {}) {
        return send(AuthenticationRequest{user, password, oldUserId, "linux"}, session);
    }

    // An answer without an error gives a null Json. Looking up a key in that yields null, so a
    // test that expected a code fails on the comparison and does not throw.
    Json errorOf(const Answer& answer) { return answer.error.empty() ? Json() : Json::parse(answer.error); }
};

TEST_F(AccountRules, DeviceAccountLoginFailsFirstThenRegistersAndLogsIn) {
    const std::string device = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    // A device account uses the device id as both user name and password. An unknown name gets the
    // same code as a wrong password does in the lock test below.
    EXPECT_EQ(errorOf(login(device, device))["DETAILS"], "UNRECOGNISED");
    // The device id is sent as the display name too, so the name check below shows that the
    // backend replaces it.
    Answer registered = send(RegistrationRequest{device, device, device, "linux"});
    ASSERT_FALSE(registered.failed());
    EXPECT_TRUE(registered.newPlayer);
    // The device id is a secret: it never becomes the name others see.
    EXPECT_NE(registered.displayName, device);
    Answer again = login(device, device);
    ASSERT_FALSE(again.failed());
    EXPECT_EQ(again.userId, registered.userId);
    // Both logins reach one user id, but each gets a token of its own.
    EXPECT_NE(again.authToken, registered.authToken);
}

TEST_F(AccountRules, RegistrationRefusesTakenAndMalformedNames) {
    normalSession("ada@example.org", "correct horse", "Ada");
    struct Case {
        RegistrationRequest form;
        // Key under which the error object must report the refusal; `code` is the value expected
        // there.
        const char* field;
        const char* code;
    };
    // Each form breaks one rule and is otherwise acceptable, so the code can come from that rule
    // alone. The first repeats Ada's user name but not her display name or password. Bob's address
    // can be used three times because none of his forms is accepted, so it never becomes taken.
    const Case cases[] = {
        {{"ada@example.org", "another one", "Ada Two", "linux"}, "USERNAME", "TAKEN"},
        {{"", "long enough", "Nobody", "linux"}, "USERNAME", "INVALID"},
        {{"bob@example.org", "short", "Bob", "linux"}, "PASSWORD", "INVALID"},
        {{"bob@example.org", "long enough", "", "linux"}, "DISPLAYNAME", "INVALID"},
        {{"bob\n@example.org", "long enough", "Bob", "linux"}, "USERNAME", "INVALID"},
    };
    for (const Case& c : cases) {
        Json error = errorOf(send(c.form));
        EXPECT_EQ(error[c.field], c.code) << c.form.userName;
    }
}

TEST_F(AccountRules, RepeatedFailuresLockTheNameForSomeMinutes) {
    normalSession("cook@example.org", "secret sauce", "Cook");
    // All five failures still get the ordinary code; the lock first shows on the sixth try, even
    // though that one has the right password.
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(errorOf(login("cook@example.org", "wrong guess"))["DETAILS"], "UNRECOGNISED");
    }
    // Locked: even the right password is refused until the lock runs out.
    EXPECT_EQ(errorOf(login("cook@example.org", "secret sauce"))["DETAILS"], "LOCKED");
    // The lock is still on after 14 minutes and gone after 14 + 2 = 16. The refused try in between
    // must not restart it: if it did, the login at 16 minutes would come just 2 minutes into a new
    // lock.
    now += 14 * 60 * 1000;
    EXPECT_EQ(errorOf(login("cook@example.org", "secret sauce"))["DETAILS"], "LOCKED");
    now += 2 * 60 * 1000;
    EXPECT_FALSE(login("cook@example.org", "secret sauce").failed());
    // A good login starts the count afresh.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Four failures stay one below the five that lock. If the earlier five still counted, the
        // name would be locked again and the last login would fail.
        login("cook@example.org", "wrong guess");
    }
    EXPECT_FALSE(login("cook@example.org", "secret sauce").failed());
}

TEST_F(AccountRules, EventsNeedALiveSession) {
    std::string session = deviceSession("device-session-00000");
    // A missing session and an unknown one are refused with the same code.
    EXPECT_EQ(event("", "get_gem_count")["error"]["authentication"], "NOTAUTHORIZED");
    EXPECT_EQ(event("0123456789abcdef", "get_gem_count")["error"]["authentication"], "NOTAUTHORIZED");
    EXPECT_TRUE(event(session, "get_gem_count").contains("scriptData"));
    // Use keeps a session alive; a week without use ends it.
    now += 5 * kDay;
    EXPECT_TRUE(event(session, "get_gem_count").contains("scriptData"));
    // By now 5 + 6 = 11 days have passed since the session was opened, but only 6 since its last
    // use, so it is still alive.
    now += 6 * kDay;
    EXPECT_TRUE(event(session, "get_gem_count").contains("scriptData"));
    // Eight days without use is more than the week allowed, counted from the event just above.
    now += 8 * kDay;
    EXPECT_EQ(event(session, "get_gem_count")["error"]["authentication"], "NOTAUTHORIZED");
}

TEST_F(AccountRules, OldUserIdMovesPurchasesOnlyFromTheSessionsOwnDeviceAccount) {
    std::string stranger = deviceSession("device-stranger-0000");
    // One unit here is 100 gems, as the balance of 200 read back below shows.
    giveGems(stranger, 2);
    // `deviceSession` hands back just the session, so a second login is needed to learn the user
    // id. The earlier session stays usable after it.
    std::string strangerId = login("device-stranger-0000", "device-stranger-0000").userId;

    std::string device = deviceSession("device-mine-00000000");
    giveGems(device, 1);
    // The chef costs 30 of the 100 gems. That leaves 70 gems and one chef, two different things to
    // look for after the move.
    ASSERT_FALSE(purchase(device, "chef_unlock_low", "orsinia").contains("error"));
    std::string deviceId = login("device-mine-00000000", "device-mine-00000000").userId;
    normalSession("me@example.org", "my password", "Me");

    // Naming someone else's account moves nothing.
    Answer sneaky = login("me@example.org", "my password", device, strangerId);
    ASSERT_FALSE(sneaky.failed());
    EXPECT_EQ(gems(sneaky.authToken), 0);
    EXPECT_EQ(gems(stranger), 200);

    // Session and id now name the same account, so the 70 gems and the chef move together.
    Answer honest = login("me@example.org", "my password", device, deviceId);
    ASSERT_FALSE(honest.failed());
    Json record = critical(honest.authToken);
    EXPECT_EQ(record["currentGemAmount"], 70);
    EXPECT_EQ(record["chefsBought"], Json::array({"orsinia"}));
    // Moved once: the device account is empty now, and a second login moves nothing more.
    EXPECT_EQ(gems(device), 0);
    Answer twice = login("me@example.org", "my password", device, deviceId);
    EXPECT_EQ(gems(twice.authToken), 70);
}

TEST_F(AccountRules, ARestoredDeviceAccountLogsInWithWhatTheDeviceRemembered) {
    const std::string device = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    // The braces matter here: a list such as {"orsinia"} becomes an array, while a list of pairs
    // such as {{"orsinia", 8}} becomes an object. The values all lie within the limits checked in
    // the next test, so they must come back unchanged.
    const Json remembered = {{"uid", "not needed now"},
                             {"currentGemAmount", 340},
                             {"currentChefSlotCount", 7},
                             {"chefsBought", {"orsinia"}},
                             {"skinsBought", {"orsinia_chef"}},
                             {"equippedSkins", {{"orsinia", "orsinia_chef"}}},
                             {"adsDisabled", true},
                             {"recipeSlotCount", {{"orsinia", 8}}}};
    ASSERT_TRUE(service->restoreDeviceAccount(device, remembered.dump()));
    // No registration came before this: restoring alone creates an account that opens with the
    // device id as name and password.
    Answer back = login(device, device);
    ASSERT_FALSE(back.failed()) << back.error;
    EXPECT_NE(back.displayName, device);
    Json record = critical(back.authToken);
    // The account has its own uid, so that field is removed from both sides. The rest is compared
    // as a whole, so a field that is lost or added fails the test as well.
    record.erase("uid");
    Json expected = remembered;
    expected.erase("uid");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(gems(back.authToken), 340);

    // Only a database without the account takes a record: a second one, or one for an account that
    // registered itself, changes nothing.
    EXPECT_FALSE(service->restoreDeviceAccount(device, Json{{"currentGemAmount", 9999}}.dump()));
    EXPECT_EQ(gems(back.authToken), 340);
    const std::string registered = deviceSession("device-registered-000");
    EXPECT_FALSE(service->restoreDeviceAccount("device-registered-000", Json{{"currentGemAmount", 50}}.dump()));
    EXPECT_EQ(gems(registered), 0);
}

TEST_F(AccountRules, ARestoredRecordIsHeldToWhatTheRulesCouldHaveGiven) {
    struct Case {
        const char* what;
        Json record;
        Json expected;
    };
    // `expected` lists just the fields a case is about. Numbers are pulled to the nearest limit: 1
    // chef slot becomes 5 and 99 becomes 10. The floor for recipe slots depends on the chef:
    // vedori's 2 rises to 10, while orsinia's 8 was kept in the test above.
    const Case cases[] = {
        {"negative gems and too few slots",
         {{"currentGemAmount", -50}, {"currentChefSlotCount", 1}},
         {{"currentGemAmount", 0}, {"currentChefSlotCount", 5}}},
        {"too many slots",
         {{"currentChefSlotCount", 99}, {"recipeSlotCount", {{"orsinia", 999}, {"vedori", 2}}}},
         {{"currentChefSlotCount", 10}, {"recipeSlotCount", {{"orsinia", 20}, {"vedori", 10}}}}},
        {"ids that are no ids",
         {{"chefsBought", {"orsinia", 7, "", "orsinia"}}, {"equippedSkins", {{"orsinia", 3}}}},
         {{"chefsBought", {"orsinia"}}, {"equippedSkins", Json::object()}}},
        {"fields of the wrong kind",
         {{"currentGemAmount", "lots"}, {"adsDisabled", "yes"}, {"chefsBought", "orsinia"}},
         {{"currentGemAmount", 0}, {"adsDisabled", false}, {"chefsBought", Json::array()}}},
    };
    int counter = 0;
    for (const Case& c : cases) {
        // A device can be restored once, so the counter gives each case its own id, starting with
        // "device-restored-10000".
        const std::string device = "device-restored-" + std::to_string(++counter) + "0000";
        // Bad fields do not make the restore fail; they are corrected or dropped and the account
        // is still created.
        ASSERT_TRUE(service->restoreDeviceAccount(device, c.record.dump())) << c.what;
        const Json record = critical(login(device, device).authToken);
        for (const auto& [field, value] : c.expected.items()) {
            EXPECT_EQ(record[field], value) << c.what << ": " << field;
        }
    }
    // JSON that is no object, text that is no JSON, and null are all refused. They share one
    // device id, so the failed login afterwards shows that none of them created an account.
    for (const char* notARecord : {"[1, 2]", "not json", "null"}) {
        EXPECT_FALSE(service->restoreDeviceAccount("device-not-restored-00", notARecord)) << notARecord;
    }
    EXPECT_TRUE(login("device-not-restored-00", "device-not-restored-00").failed());
}

TEST_F(AccountRules, ConvertingTheDeviceAccountKeepsThePlayerAndNeedsAFreeName) {
    normalSession("taken@example.org", "some password", "Taken");
    std::string session = deviceSession("device-convert-00000");
    giveGems(session, 1);
    // The refusal must leave the device account and its session untouched, since the next request
    // converts the same account through the same session.
    Json taken = event(session, "convert_device_to_normal",
                       {{"newUserName", "taken@example.org"}, {"newPassword", "pass word"}, {"newDisplayName", "X"}});
    EXPECT_EQ(taken["error"]["USERNAME"], "TAKEN");
    Json converted =
        event(session, "convert_device_to_normal",
              {{"newUserName", "new@example.org"}, {"newPassword", "pass word"}, {"newDisplayName", "Nova"}});
    ASSERT_FALSE(converted.contains("error")) << converted.dump();
    EXPECT_EQ(converted["scriptData"]["newDisplayName"], "Nova");
    Answer relogin = login("new@example.org", "pass word");
    ASSERT_FALSE(relogin.failed());
    EXPECT_EQ(relogin.userId, converted["scriptData"]["userID"]);
    // A newly created account would hold no gems; the 100 show that the device account itself was
    // renamed.
    EXPECT_EQ(gems(relogin.authToken), 100);
    // The old session still works after the conversion. The name asked for is free, so the refusal
    // is about the kind of account.
    EXPECT_EQ(event(session, "convert_device_to_normal",
                    {{"newUserName", "again@example.org"},
                     {"newPassword", "pass word"},
                     {"newDisplayName", "N"}})["error"]["error"],
              "NOT_DEVICE_ACCOUNT");
}

TEST_F(AccountRules, SocialIdentityIsANamePlusASecretThatOnlyItsHolderKnows) {
    // The part before the colon becomes the display name; the part after it is the secret.
    const std::string token = "Marguerite:7f3a9c1e5b2d8f406a1c3e5f7b9d2a4c";
    Answer first = send(SocialConnectRequest{token, true, false, false, false, "", "linux"});
    ASSERT_FALSE(first.failed());
    EXPECT_TRUE(first.newPlayer);
    EXPECT_EQ(first.displayName, "Marguerite");
    Json script = Json::parse(first.scriptData);
    ASSERT_TRUE(script["externalIds"].contains("FB"));

    Answer back = send(SocialConnectRequest{token, true, false, false, false, "", "linux"});
    EXPECT_EQ(back.userId, first.userId);
    // Same name, different secret: this is refused and does not open a second Marguerite.
    Answer impostor =
        send(SocialConnectRequest{"Marguerite:00000000000000000000000000000000", true, false, false, false, "", "x"});
    EXPECT_EQ(errorOf(impostor)["accessToken"], "NOTAUTHENTICATED");
}

TEST_F(AccountRules, SocialLinkToTheCurrentPlayerFollowsItsOptions) {
    const std::string owned = "Owner:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    Answer owner = send(SocialConnectRequest{owned, true, false, false, false, "", "linux"});
    std::string normal = normalSession("someone@example.org", "a password", "Someone");

    // Linking a social identity that another player holds.
    EXPECT_EQ(errorOf(send(SocialConnectRequest{owned, false, true, false, false, "", "x"}, normal))["errorOnSwitch"],
              "ACCOUNT_SWITCH");
    // Only the second flag differs from the request above. With it set, the caller gets an error;
    // without it, the answer is for the identity's owner and the current player is left behind.
    Answer switched = send(SocialConnectRequest{owned, false, false, false, false, "", "x"}, normal);
    EXPECT_EQ(switched.userId, owner.userId);

    // A device account converted to the social identity keeps its purchases and takes the social name.
    std::string device = deviceSession("device-social-000000");
    giveGems(device, 1);
    // The id has to be fetched before the conversion, because afterwards this login no longer
    // works.
    std::string deviceId = login("device-social-000000", "device-social-000000").userId;
    Answer linked =
        send(SocialConnectRequest{"Newcomer:bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", false, false, true, true, deviceId, "x"},
             device);
    ASSERT_FALSE(linked.failed()) << linked.error;
    EXPECT_EQ(linked.userId, deviceId);
    EXPECT_EQ(linked.displayName, "Newcomer");
    EXPECT_EQ(gems(linked.authToken), 100);
    // Converted: the device id no longer opens the account.
    EXPECT_TRUE(login("device-social-000000", "device-social-000000").failed());

    // "Third" is a new identity, so the refusal comes from the player, who already holds
    // "Newcomer".
    EXPECT_EQ(errorOf(send(
                  SocialConnectRequest{"Third:cccccccccccccccccccccccccccccccc", false, false, false, false, "", "x"},
                  linked.authToken))["accessToken"],
              "ACCOUNT_ALREADY_LINKED");
}

TEST_F(AccountRules, NoSecretReachesTheDatabaseInTheClear) {
    const std::string device = "d3v1c3-1d-th4t-1s-4-p4ssw0rd";
    const std::string password = "correct-horse-battery";
    const std::string socialSecret = "5ec7e75ec7e75ec7e75ec7e75ec7e75e";
    std::string deviceToken = deviceSession(device);
    std::string token = normalSession("someone@example.org", password, "Someone");
    Answer social = send(SocialConnectRequest{"Sam:" + socialSecret, true, false, false, false, "", "x"});
    event(token, "get_gem_count");
    // The service is destroyed before its files are read, so whatever it writes while closing is
    // searched too. No request can follow in this test.
    service.reset();

    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    // Without this check, an empty or unreadable folder would let every search below pass.
    ASSERT_FALSE(bytes.empty());
    // The social secret is searched for without its "Sam:" prefix, since the name part is meant to
    // be seen.
    for (const std::string& secret : {device, password, socialSecret, token, deviceToken, social.authToken}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << "found a secret in the database files";
    }
}

} // namespace
} // namespace brazemire::backend::testing
