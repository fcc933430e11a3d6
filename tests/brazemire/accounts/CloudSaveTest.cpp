/*
 * Checks how a player's progress is gathered into one JSON bundle, encoded as hex, stored by a
 * backend and written back on another device. The tests in one fixture share a pattern: a `Device`
 * is built on a backend, logged in, given saves through `SaveManager`, and then run with `until`
 * or `frame` so that callbacks can arrive. `gather` builds the bundle that both `saveToCloud` and
 * `loadFromCloud` take. Two devices on one backend stand for two installs of the same player. The
 * upload queue and the leaderboard scores are tested on the same footing, since they read the same
 * saves.
 */
#include "brazemire/managers/CloudSave.h"

#include "backend/server/BackendHttpServer.h"
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/backend/BackendRecordsSource.h"
#include "brazemire/managers/SaveCollectionUploader.h"

#include <fmt/format.h>
#include <thread>
#include <zlib.h>

namespace brazemire::test {
namespace {

// A save with twelve top-level keys that most tests here start from. Some parts change shape on
// the way: `campersUnconsumed` is left out of the bundle, `clearedMilestones` gains an index for
// each entry, and the recipe inside `recruitedChefs` is split off for upload. Tests check exact
// numbers from it, such as 3400 cash, so a change here must be followed there.
constexpr const char* kPlayerSave = R"({"playerID": "p1", "fameLevel": 4, "fameResourceAmount": 1200,
    "cashResourceAmount": 3400, "finalScore": 0, "playerLocation": {"col": 12, "row": 30},
    "clearedMilestones": ["DEFEATED_VEDOZ"], "equippedSkins": {"vedori": "vedori_default"},
    "campersUnconsumed": [{"id": "c1"}], "recruitedChefs": [{"id": "vedori", "recipeSlotCount": 5,
    "completeLearnedRecipes": [{"id": "coq_au_vin"}]}], "ingredients": [], "gainedAwards": []})";

// Each test gets a fresh fixture, and so a fresh backend with no accounts. That is why the same
// mail addresses can be registered again from test to test.
class CloudSaveTest : public ::testing::Test {
protected:
    // `aggregateSaves` answers through a callback, so the bundle starts out absent and the device
    // is run until it has been filled. The check is an EXPECT because the ASSERT macros can't be
    // used in a function that returns a value.
    engine::Json gather(Device& on) {
        engine::Json bundle;
        CloudSave::aggregateSaves(*on.root, [&bundle](const engine::Json& b) { bundle = b; });
        EXPECT_TRUE(on.until([&bundle] { return !bundle.isAbsent(); }));
        return bundle;
    }
    // Leaves the device logged in as `user` whether or not the account exists yet. It returns void
    // so that it can use ASSERT, which leaves only this helper and not the calling test.
    void logIn(Device& on, const std::string& user) {
        on.connect();
        std::optional<bool> outcome;
        // The listener is attached before the request goes out, so an answer can't slip past it.
        on.session->signalOnRegistered().connectOnce(*on.root,
                                                     [&outcome](bool ok, const std::string&) { outcome = ok; });
        on.session->registerAccount(user, "pepper-and-salt", "Ann");
        ASSERT_TRUE(on.until([&outcome] { return outcome.has_value(); }));
        // Registration is refused when another device has already made the account. The second
        // device of a test therefore takes this branch and logs in with the same password, which
        // makes it the same player.
        if (!*outcome) {
            std::optional<bool> in;
            on.session->signalOnAuthenticated().connectOnce(*on.root, [&in](bool ok, const std::string&) { in = ok; });
            on.session->authenticate(user, "pepper-and-salt");
            ASSERT_TRUE(on.until([&in] { return in.has_value(); }));
            ASSERT_TRUE(*in);
        }
    }

    // Declared in the fixture so that the devices built from `backend.service` in one test meet
    // the same accounts and stored saves.
    SharedBackend backend;
};

TEST_F(CloudSaveTest, EncodingIsLowerCaseHexThatDecodesToTheSameValue) {
    const engine::Json value = *engine::Json::parse(kPlayerSave);
    const std::string hex = CloudSave::convertSaveToHex(value);
    // Two digits stand for one byte, so an odd count could not be decoded.
    EXPECT_EQ(hex.size() % 2, 0u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(CloudSave::convertHexToSave(hex), std::optional<engine::Json>(value));
    std::string upper = hex;
    for (char& c : upper) {
        // The inner cast keeps the argument in the range `std::toupper` accepts; a negative `char`
        // would be undefined behaviour.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(CloudSave::convertHexToSave(upper), std::optional<engine::Json>(value));
}

TEST_F(CloudSaveTest, UndecodableTextIsRefused) {
    // A valid encoding that the cases below damage in one way each, so a refusal comes from that
    // damage and not from the JSON itself.
    const std::string good = CloudSave::convertSaveToHex(*engine::Json::parse(R"({"a": 1})"));
    // Many zeros compress to almost nothing: the bound stops them long before they fill memory.
    std::string zeros(4 * 1024 * 1024, ' ');
    // `compressBound` gives the largest size the output could need. `compress2` then lowers `size`
    // to the bytes really written, which is why the loop below stops at `size` and not at
    // `packed.size()`.
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<Bytef> packed(size);
    ASSERT_EQ(compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(zeros.data()),
                        static_cast<uLong>(zeros.size()), 9),
              Z_OK);
    std::string bomb;
    for (uLongf i = 0; i < size; ++i) {
        bomb += fmt::format("{:02x}", packed[i]);
    }
    // Each edit aims at one check. Dropping the first digit makes the count odd, while putting
    // "zz" in place of the first two keeps it even, so only the digits are wrong. Cutting four
    // digits removes the last two bytes of the stream, and adding "00" puts one byte after its
    // end. The last case unpacks to 4 MiB.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"odd length", good.substr(1)},
        {"not hex", "zz" + good.substr(2)},
        {"cut short", good.substr(0, good.size() - 4)},
        {"not zlib", "7b2261223a317d"},
        {"trailing bytes", good + "00"},
        {"inflates past the bound", bomb},
    };
    for (const auto& [name, hex] : cases) {
        // The second argument is the bound on the unpacked size, here 1,048,576 bytes. The
        // 4,194,304 bytes of the last case are four times that.
        EXPECT_FALSE(CloudSave::convertHexToSave(hex, 1024 * 1024).has_value()) << name;
    }
}

TEST_F(CloudSaveTest, AFreshInstallGathersOnlyTheAlwaysPresentParts) {
    Device device(backend.service);
    // The device is neither connected nor logged in, so gathering needs only local data. Comparing
    // the whole dump also proves that parts never saved are left out, not written as null.
    EXPECT_EQ(gather(device).dump(), R"({"clearedTutorials":[],"yearDuzozoLastHeld":0})");
}

// `findProblem` returns a value when something is wrong and nothing when the bundle is acceptable.
// It works on plain JSON, so no device is needed. Each case has a single damaged part, some of
// them nested two levels deep.
TEST_F(CloudSaveTest, ADamagedPartRefusesTheWholeBundle) {
    const std::pair<const char*, const char*> cases[] = {
        {"no object", "[1]"},
        {"tutorials not a list", R"({"clearedTutorials": {"a": 1}})"},
        {"consumed campers not a list", R"({"npcManagerData": {"c1": true}})"},
        {"year not a number", R"({"yearDuzozoLastHeld": "1999"})"},
        {"position without a row", R"({"playerData": {"playerLocation": {"col": 3}}})"},
        {"a statistic that is no number", R"({"duzozoStats": {"chefInventedMap": {"vedori": "many"}}})"},
        {"news date without a day", R"({"newsManagerState": {"lastTimeDefaultNewsShown": {"year": 2}}})"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_TRUE(CloudSave::findProblem(*engine::Json::parse(text)).has_value()) << name;
    }
    // A part that isn't known is no damage, so a bundle with extra keys is still accepted.
    EXPECT_FALSE(CloudSave::findProblem(*engine::Json::parse(R"({"clearedTutorials": [], "unknownPart": 7})")));
}

// Follows a bundle from one device through the backend to a second one, then reads the second
// device's stored records one by one. The parts saved on the first device must arrive, and a part
// that only the second one has must survive.
TEST_F(CloudSaveTest, ASaveLoadsOnAnotherDevice) {
    Device first(backend.service);
    logIn(first, "ann@example.org");
    first.saves->savePlayerData(*engine::Json::parse(kPlayerSave));
    // The player save yields a critical record too. Writing 77 gems here makes the two differ, so
    // the check after loading can tell which one was kept.
    first.saves->saveOfflineCriticalData(*engine::Json::parse(R"({"currentGemAmount": 77})"));
    first.saves->saveYearDuzozoLastHeld(3);
    first.saves->saveDuzozoStats(*engine::Json::parse(R"({"dishWonMap": {"vedori": {"coq_au_vin": 2}}})"));
    first.saves->saveNPCManagerData(*engine::Json::parse(R"(["camper_3"])"));
    const engine::Json bundle = gather(first);
    EXPECT_TRUE(bundle["playerData"]["campersUnconsumed"].isNull());
    // In the bundle a milestone is a tag with its index; loading turns it back into the bare name,
    // as the check on the second device shows.
    EXPECT_EQ(bundle["playerData"]["clearedMilestones"].dump(), R"([{"tag":"DEFEATED_VEDOZ","index":2}])");
    std::optional<bool> saved;
    CloudSave::saveToCloud(
        *first.root, bundle, [&saved](const engine::Json&) { saved = true; },
        [&saved](const engine::Json&) { saved = false; });
    ASSERT_TRUE(first.until([&saved] { return saved.has_value(); }));
    ASSERT_TRUE(*saved);

    Device second(backend.service);
    logIn(second, "ann@example.org");
    // Present only on this device. The bundle from the first one has no such part, so the count of
    // 4 must still be there after the load.
    second.saves->saveVedozSearchStatus(*engine::Json::parse(R"({"currentCountdownCount": 4})"));
    // Emptied first, so that what the queue holds at the end was put there by the load.
    second.saves->getSaveQueueManager()->clearQueue();
    std::optional<bool> loaded;
    engine::Json timeStamp;
    CloudSave::loadFromCloud(
        *second.root, gather(second),
        [&](const engine::Json& stamp) {
            loaded = true;
            timeStamp = stamp;
        },
        [&loaded] { loaded = false; });
    ASSERT_TRUE(second.until([&loaded] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded);
    EXPECT_TRUE(timeStamp.isNumber());
    const engine::Json player = second.storedJson(SaveManager::kPlayerSaveData);
    EXPECT_EQ(player["cashResourceAmount"].integer(), 3400);
    EXPECT_EQ(player["playerLocation"].dump(), R"({"col":12,"row":30})");
    EXPECT_EQ(player["clearedMilestones"].dump(), R"(["DEFEATED_VEDOZ"])");
    EXPECT_EQ(second.storedJson(SaveManager::kCriticalData)["currentGemAmount"].integer(), 77)
        << "the bundle's own critical record wins over the one derived from its player save";
    EXPECT_EQ(second.storedJson(SaveManager::kYearDuzozoLastHeld).integer(), 3);
    EXPECT_EQ(second.storedJson(SaveManager::kNpcManagerSaveData).dump(), R"(["camper_3"])");
    EXPECT_EQ(second.storedJson(SaveManager::kVedozSearchStatus)["currentCountdownCount"].integer(), 4)
        << "a part the bundle lacks leaves its key alone";
    // Loading also queues saves for upload, with the main player collection at the front.
    const auto& queue = second.saves->getSaveQueueManager()->getQueueArray();
    EXPECT_EQ(queue.front(), SaveQueueCollection::PLAYER_MAIN_COLLECTION);
}

TEST_F(CloudSaveTest, TheProgressTravelsThroughAServerToAnotherDataFolder) {
    // Port 0 lets the system pick a free port, so runs side by side don't collide. The real number
    // is known only after `bind`, which is why the address is built later.
    backend::BackendHttpServer server(backend.service, backend::ListenSettings{"127.0.0.1", 0, "", ""});
    std::string error;
    ASSERT_TRUE(server.bind(error)) << error;
    // `serve` blocks until the server is stopped, so it gets a thread of its own while the test
    // runs the devices here.
    std::thread serving([&server] { server.serve(); });
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());

    // Built from an address instead of a service, so requests go over HTTP. The saving and loading
    // code is the same as in the test above.
    Device first(address);
    logIn(first, "ann@example.org");
    EXPECT_EQ(first.session->getLoggedInUser(), std::optional<std::string>("Ann"));
    first.saves->savePlayerData(*engine::Json::parse(kPlayerSave));
    std::optional<bool> saved;
    CloudSave::saveToCloud(
        *first.root, gather(first), [&saved](const engine::Json&) { saved = true; },
        [&saved](const engine::Json&) { saved = false; });
    ASSERT_TRUE(first.until([&saved] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);

    Device second(address);
    logIn(second, "ann@example.org");
    std::optional<bool> loaded;
    CloudSave::loadFromCloud(
        *second.root, gather(second), [&loaded](const engine::Json&) { loaded = true; }, [&loaded] { loaded = false; });
    ASSERT_TRUE(second.until([&loaded] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    const engine::Json player = second.storedJson(SaveManager::kPlayerSaveData);
    EXPECT_EQ(player["cashResourceAmount"].integer(), 3400);
    EXPECT_EQ(player["playerLocation"].dump(), R"({"col":12,"row":30})");

    // The tables the server offers are named relative to it, and come through the session.
    BackendRecordsSource tables(second.session, second.host);
    engine::Json urls;
    tables.getLatestJsonUrls("brazemire", {"store"}, [&urls](const engine::Json& answer) { urls = answer; });
    ASSERT_TRUE(second.until([&urls] { return !urls.isAbsent(); }));
    EXPECT_EQ(urls["store"].text(), address + "/tables/store.json");
    std::shared_ptr<const std::string> body;
    // A separate flag is needed because `body` is null both before an answer and after a failed
    // download. Waiting on `body` alone would turn a failure into a timeout.
    bool answered = false;
    tables.download(urls["store"].text(), 1 << 20, [&](std::shared_ptr<const std::string> file) {
        body = std::move(file);
        answered = true;
    });
    ASSERT_TRUE(second.until([&answered] { return answered; }));
    ASSERT_TRUE(body);
    EXPECT_NE(body->find("gems_100"), std::string::npos);

    // `stop` has to come before `join`, since the thread ends only when `serve` returns. A thread
    // still joinable when destroyed would end the whole program.
    server.stop();
    serving.join();
}

TEST_F(CloudSaveTest, ALoadThatIsNotAnsweredInTimeFailsAndALateAnswerWritesNothing) {
    Device device(backend.service);
    logIn(device, "bea@example.org");
    // Counters instead of a single flag, so that a second callback, or one of each kind, would
    // show up.
    int errors = 0;
    int successes = 0;
    *device.mode = CuttableTransport::Mode::Silent;
    CloudSave::loadFromCloud(
        *device.root, *engine::Json::parse("{}"), [&successes](const engine::Json&) { ++successes; },
        [&errors] { ++errors; });
    // A condition that is never true makes `until` run the device for the whole span, here one
    // second beyond the time allowed for an answer.
    device.until([] { return false; }, CloudSave::kAnswerSeconds + 1);
    EXPECT_EQ(errors, 1);
    *device.mode = CuttableTransport::Mode::Through;
    // With the backend reachable again, 30 more seconds give a late answer its chance. The counts
    // must not move and no player save may appear.
    device.until([] { return false; }, 30);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(device.stored(SaveManager::kPlayerSaveData).has_value());
}

// The order of saving sets the order of sending: the calendar was saved first, so it leaves first.
// The single player entry then becomes five events, which makes six log lines from two queue
// entries.
TEST_F(CloudSaveTest, UploadsLeaveInQueueOrderAndEmptyTheQueue) {
    Device device(backend.service);
    device.saves->saveCalendarDay(*engine::Json::parse(R"({"currentYear": 1, "currentDay": 3.5})"));
    device.saves->savePlayerData(*engine::Json::parse(kPlayerSave));
    SaveCollectionUploader::saveNonCriticalDataToGameSparks(*device.root);
    EXPECT_EQ(device.saves->getSaveQueueManager()->getQueueArray().size(), 2u) << "not connected: the queue stays";

    logIn(device, "cai@example.org");
    std::vector<std::string> log;
    device.session->signalOnLoggedMessage.connect(*device.root, [&log](const std::string& line) {
        if (line.find("Attempting to save") != std::string::npos) {
            // Keeps what follows "save ", which is five characters long: "Attempting to save
            // player_main..." becomes "player_main...".
            log.push_back(line.substr(line.find("save ") + 5));
        }
    });
    SaveCollectionUploader::saveNonCriticalDataToGameSparks(*device.root);
    // The queue is empty as soon as the call returns, while the log is compared only after two
    // more frames.
    EXPECT_TRUE(device.saves->getSaveQueueManager()->getQueueArray().empty());
    device.frame();
    device.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"player_calendar...", "player_recipes...", "player_chefs...",
                                             "player_ingredients...", "player_awards...", "player_main..."}));

    // The parts come in the order they are sent: recipes, chefs, ingredients, awards, main. The
    // recipe is lifted out of its chef, and the chef keeps only its id. The main part has 18
    // entries although the save has 12 keys, so it is not a plain copy.
    const auto events = SaveCollectionUploader::splitPlayerSave(*engine::Json::parse(kPlayerSave));
    EXPECT_EQ(events[0].second.dump(), R"([{"id":"coq_au_vin"}])");
    EXPECT_EQ(events[1].second.dump(), R"([{"id":"vedori"}])");
    EXPECT_EQ(events[4].second.size(), 18u);
}

// Scores are refused while the login type is that of the device account. The test then changes
// only that type, without a new login, and the same call succeeds.
TEST_F(CloudSaveTest, LeaderboardScoresAnswerOnceAndNeverForTheDeviceAccount) {
    Device device(backend.service);
    device.connect();
    ASSERT_TRUE(device.logInAtStart());
    device.saves->savePlayerData(*engine::Json::parse(kPlayerSave));
    std::vector<bool> answers;
    SaveCollectionUploader::sendLeaderboardScores(*device.root, [&answers](bool sent) { answers.push_back(sent); });
    // Two more seconds would reveal a second answer to the first call.
    device.until([] { return false; }, 2);
    EXPECT_EQ(answers, std::vector<bool>{false});

    device.login->setLoginAuthenticationType(GSAuthenticationType::NORMAL);
    SaveCollectionUploader::sendLeaderboardScores(*device.root, [&answers](bool sent) { answers.push_back(sent); });
    ASSERT_TRUE(device.until([&answers] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1]);
}

} // namespace
} // namespace brazemire::test
