/*
 * Checks the rules of single player events by sending them straight to a service and reading the
 * JSON answers. Tests open a device session, send events under it and set the fixture's `now` by
 * hand, so daily limits and timestamps come out exact. Refusals are checked by their error codes,
 * and what an event left behind is checked through other events, the player's record or the
 * database file itself. The tests build up state as they go, so the order of the calls within each
 * one matters.
 */
#include "ServiceFixture.h"

#include <sqlite3.h>

namespace brazemire::backend::testing {
namespace {

class EventRules : public ServiceFixture {
protected:
    // Asking also takes the reward: when it is due, the first call gives true and a second on the
    // same day gives false. It is not a harmless query to add in between.
    bool canGetReward(const std::string& session) {
        return event(session, "request_login_reward")["scriptData"]["canGetLoginReward"].get<bool>();
    }

    // Opens its own connection to the service's database file, so it sees what has really been
    // stored. It counts the rows of all players, which is enough for a test with a single one.
    int mirroredCollections() {
        sqlite3* db = nullptr;
        sqlite3_open((folder.path() / "backend.sqlite").c_str(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM mirrors", -1, &count, nullptr);
        sqlite3_step(count);
        // The value has to be read before the statement is finalized, which discards its row.
        int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
        return n;
    }
};

TEST_F(EventRules, LoginRewardIsDueOnceAUtcDayFromTheDayAfterTheAccount) {
    now = kMarchTenth - kDay; // noon the day before
    std::string session = deviceSession("device-reward-000000");
    EXPECT_FALSE(canGetReward(session)) << "the account's own day";
    // Only 12 hours and one minute after the account was made, but already the next UTC day. The
    // rule goes by calendar days, not by 24 hours passed.
    now = kMarchTenth - 12 * 3600 * 1000 + 60 * 1000; // 00:01 UTC
    EXPECT_TRUE(canGetReward(session));
    EXPECT_FALSE(canGetReward(session));
    // 00:01 plus 23:57 is 23:58, almost a whole day after the last reward and still the same date.
    now += 23 * 3600 * 1000 + 57 * 60 * 1000; // 23:58 the same day
    EXPECT_FALSE(canGetReward(session));
    // Three minutes later the date changes and the reward is due again.
    now += 3 * 60 * 1000; // 00:01 the next day
    EXPECT_TRUE(canGetReward(session));
    EXPECT_FALSE(canGetReward(session));
    // A missed day gives one reward, not two.
    now += 3 * kDay;
    EXPECT_TRUE(canGetReward(session));
    EXPECT_FALSE(canGetReward(session));
}

TEST_F(EventRules, GemGrantsAreBoundedPerGrantAndPerDay) {
    std::string session = deviceSession("device-grants-000000");
    EXPECT_EQ(event(session, "increase_gem_count", {{"amount_increase", 3}})["scriptData"]["gemCount"], 3);
    // Zero, negative, above the 100 allowed per grant, a fraction, a number as text, and null.
    // Each is refused outright rather than rounded or cut down to the limit.
    for (Json amount : {Json(0), Json(-5), Json(101), Json(2.5), Json("7"), Json(nullptr)}) {
        EXPECT_EQ(event(session, "increase_gem_count", {{"amount_increase", amount}})["error"]["error"],
                  "INVALID_ATTRIBUTE")
            << amount.dump();
    }
    EXPECT_FALSE(event(session, "increase_gem_count", {{"amount_increase", 100}}).contains("error"));
    EXPECT_FALSE(event(session, "increase_gem_count", {{"amount_increase", 100}}).contains("error"));
    // 3 + 100 + 100 = 203 have been granted today and a further 100 would make 303, so the daily
    // limit refuses it even though the grant alone is within bounds.
    EXPECT_EQ(event(session, "increase_gem_count", {{"amount_increase", 100}})["error"]["error"], "LIMIT_REACHED");
    // The refused grants added nothing, not even a part up to the limit.
    EXPECT_EQ(gems(session), 203);
    // The daily sum starts again on the next day, while the gems already granted stay.
    now += kDay;
    EXPECT_FALSE(event(session, "increase_gem_count", {{"amount_increase", 100}}).contains("error"));
}

TEST_F(EventRules, ResetErasesTheMirroredCollectionsOnly) {
    std::string session = deviceSession("device-reset-0000000");
    giveGems(session, 1);
    ASSERT_FALSE(purchase(session, "chef_unlock_low", "orsinia").contains("error"));
    // Each of the three events fills a collection of its own, which gives the three rows counted
    // below.
    for (auto [key, attribute] :
         {std::pair{"set_player_main", "player_main"}, std::pair{"set_player_chefs", "player_chefs"},
          std::pair{"set_player_tutorials", "player_tutorials"}}) {
        ASSERT_FALSE(event(session, key, {{attribute, {{"fameLevel", 3}}}}).contains("error")) << key;
    }
    // The cloud save is stored elsewhere: the count of mirrored collections is still three after
    // it.
    ASSERT_FALSE(event(session, "saveCloudData", {{"data", "789c0300000001"}, {"isBackupData", 0}}).contains("error"));
    ASSERT_EQ(mirroredCollections(), 3);

    ASSERT_FALSE(event(session, "reset_player_data").contains("error"));
    EXPECT_EQ(mirroredCollections(), 0);
    // What was bought, the gems left over and the cloud save must outlast a reset.
    Json record = critical(session);
    EXPECT_EQ(record["currentGemAmount"], 70);
    EXPECT_EQ(record["chefsBought"], Json::array({"orsinia"}));
    EXPECT_EQ(event(session, "loadCloudData", {{"backupData", "00"}})["scriptData"]["data"], "789c0300000001");
}

TEST_F(EventRules, CloudSaveRoundTripsAndKeepsTheDevicesBundleAsBackup) {
    std::string session = deviceSession("device-cloud-0000000");
    // The backup sent along with the request is not handed back as if it were a save.
    EXPECT_EQ(event(session, "loadCloudData", {{"backupData", "00"}})["error"]["error"], "NO_CLOUD_SAVE");
    // Not hexadecimal, an odd number of digits, no data at all, and a number instead of text.
    for (Json bad : {Json("XYZ"), Json("abc"), Json(""), Json(12)}) {
        EXPECT_EQ(event(session, "saveCloudData", {{"data", bad}, {"isBackupData", 0}})["error"]["error"],
                  "INVALID_ATTRIBUTE")
            << bad.dump();
    }
    ASSERT_FALSE(event(session, "saveCloudData", {{"data", "0a0b"}, {"isBackupData", 0}}).contains("error"));
    // One second passes between saving and loading, so the timestamp below can be told apart: it
    // is the time of the save, not of the load.
    now += 1000;
    Json loaded = event(session, "loadCloudData", {{"backupData", "ffee"}})["scriptData"];
    EXPECT_EQ(loaded["data"], "0a0b");
    EXPECT_EQ(loaded["timeStamp"], kMarchTenth);
    // The backup goes to its own slot: the cloud bundle is still the one saved.
    EXPECT_EQ(event(session, "loadCloudData", {{"backupData", "1234"}})["scriptData"]["data"], "0a0b");
}

TEST_F(EventRules, OnlyOwnedSkinsCanBeEquipped) {
    std::string session = deviceSession("device-skins-0000000");
    giveGems(session, 1);
    ASSERT_FALSE(purchase(session, "skin_mid", "tubs_panda").contains("error"));
    // Only tubs_panda was bought. The default skin needs no purchase, jiro_tuxedo is not owned,
    // and kiki asks for a skin that is owned but belongs to another chef.
    Json answer = event(session, "set_equipped_skins",
                        {{"equipped_skins",
                          {{"tubs", "tubs_panda"},
                           {"vedori", "vedori_default"},
                           {"jiro", "jiro_tuxedo"},
                           {"kiki", "tubs_panda"}}}})["scriptData"];
    // The request is not all or nothing: valid entries are applied, and the others are listed by
    // chef rather than by skin.
    EXPECT_EQ(answer["equippedSkins"], Json({{"tubs", "tubs_panda"}, {"vedori", "vedori_default"}}));
    EXPECT_EQ(answer["notOwned"], Json::array({"jiro", "kiki"}));
    // The stored record has to agree with the answer, so refused entries are not saved either.
    EXPECT_EQ(critical(session)["equippedSkins"], answer["equippedSkins"]);
}

TEST_F(EventRules, SmallEventsCheckTheirAttributes) {
    std::string session = deviceSession("device-small-0000000");
    struct Case {
        const char* key;
        Json attributes;
        bool accepted;
    };
    // The types are strict: has_already_rated is the text "true" or "false" and not a boolean, and
    // a score must not be text. A rating date far in the future is refused, while a calendar may
    // hold fractions such as 12.5.
    const Case cases[] = {
        {"on_ratings_update", {{"has_already_rated", "true"}, {"last_date_prompted_for_rating", kMarchTenth}}, true},
        {"on_ratings_update", {{"has_already_rated", true}, {"last_date_prompted_for_rating", kMarchTenth}}, false},
        {"on_ratings_update",
         {{"has_already_rated", "false"}, {"last_date_prompted_for_rating", kMarchTenth * 2}},
         false},
        {"set_player_email", {{"email", "chef@example.org"}}, true},
        {"set_player_email", {{"email", "no at sign"}}, false},
        {"set_player_calendar", {{"player_calendar", {{"year", 1}, {"day", 12.5}}}}, true},
        {"set_player_calendar", {{"wrong_name", {{"year", 1}}}}, false},
        {"send_fame_to_board", {{"fame", 1200}}, true},
        {"send_fame_to_board", {{"fame", -1}}, false},
        {"send_score_to_board", {{"score", "900"}}, false},
        {"no_such_event", Json::object(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!event(session, c.key, c.attributes).contains("error"), c.accepted) << c.key << c.attributes.dump();
    }
    // Two mebibytes of text are refused for their size, with a code of its own instead of
    // INVALID_ATTRIBUTE.
    Json big = {{"player_main", std::string(2 * 1024 * 1024, 'x')}};
    EXPECT_EQ(event(session, "set_player_main", big)["error"]["error"], "TOO_LARGE");
}

TEST_F(EventRules, TellsTheBrokenTableOnceTheTablesAreRead) {
    // Asked before any request has waited for the tables.
    const std::vector<std::string>& warnings = service->tableWarnings();
    // One broken table gives one warning, and the text names the file so that it can be found.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("tips.json"), std::string::npos) << warnings[0];
}

TEST_F(EventRules, OffersOnlyKnownTablesWithTheirVersions) {
    std::string session = deviceSession("device-tables-000000");
    Json versions = event(session, "get_live_json_data_versions", {{"build_version", "saffron"}})["scriptData"];
    EXPECT_EQ(versions["json_versions"]["global_config"], "1_0_1");
    EXPECT_EQ(versions["json_versions"]["store"], "1_0_0");
    // Neither a file of another name nor a broken table is offered.
    EXPECT_FALSE(versions["json_versions"].contains("not_a_table"));
    EXPECT_FALSE(versions["json_versions"].contains("tips"));
    // Asks for three names and gets one address. An unknown table and a name with a path in it are
    // left out without failing the whole request, even though a table called store exists.
    Json urls = event(session, "get_latest_json_urls",
                      {{"build_version", "saffron"},
                       {"json_shortcodes", {"global_config", "competition", "../store"}}})["scriptData"];
    EXPECT_EQ(urls, Json({{"global_config", "/tables/global_config.json"}}));

    Answer table = send(TableDownloadRequest{"global_config"}, session);
    ASSERT_FALSE(table.failed());
    // The same version that the list above announced for this table, so a client comparing the two
    // will not download it again.
    EXPECT_EQ(Json::parse(table.data)["version"], "1_0_1");
    // The download applies the same rule as the lists: a path, an unknown table, a file that is
    // not a table and a broken table all fail.
    for (const char* name : {"../backend/tables/store", "competition", "not_a_table", "tips", ""}) {
        EXPECT_TRUE(send(TableDownloadRequest{name}, session).failed()) << name;
    }
}

} // namespace
} // namespace brazemire::backend::testing
