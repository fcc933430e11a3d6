/*
 * Starts the whole game on a headless platform with a data folder of its own, steps its frames by
 * hand, and often starts it again on the same folder to see what survived. Between the two starts
 * a test may damage the save, the backend's file or the secrets. A running game holds its folder,
 * so it has to be destroyed before the next start or before its files are altered. Messages meant
 * for the player are gathered in told, and answers from the backend arrive only while frames are
 * run.
 */
#include "brazemire/GameLaunch.h"

#include "brazemire/Brazemire.h"
#include "brazemire/StartupFixture.h"
#include "brazemire/backend/BackendHost.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "device/DeviceDialogs.h"
#include "device/Toast.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "engine/SoundMixer.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "platform/StoreDamage.h"
#include "support/FileSizeLimit.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace brazemire {
namespace {

namespace fs = std::filesystem;

// The games are locals of the tests, so they are gone before the platform, whose clock they
// borrow, and before the told list their callback writes to.
class GameLaunchTest : public ::testing::Test {
protected:
    GameLaunchTest() {
        // The process id keeps parallel test processes apart and the counter keeps the tests of
        // one process apart. Only the name is chosen here; the folder itself is not created, which
        // lets a test put something else at that path.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("brazemire-launch-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        auto device = platform::createHeadlessPlatform({});
        EXPECT_TRUE(device);
        headless = std::move(*device);
    }
    // Access is given back first, because a folder without it could not be emptied. The overloads
    // with an error code are used so that a failed clean-up does not throw out of the destructor.
    ~GameLaunchTest() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    // Without a server address the game uses the backend in its own data folder. The result holds
    // either the running game or an error text, so it has to be checked before it is used.
    platform::Result<std::unique_ptr<GameLaunch>> start(const fs::path& dataFolder, std::string server = {}) {
        GameLaunch::Options options;
        options.serverAddress = std::move(server);
        options.dataFolder = dataFolder;
        options.assetsFolder = startup.packs.folder();
        options.catalogue = startup.packs.catalogue();
        options.steppedClock = &headless->steppedClock();
        options.tellPlayer = [this](const std::string& message) { told.push_back(message); };
        return GameLaunch::start(*headless, std::move(options));
    }

    // Counts 60 frames to a second, so 2.5 seconds are 150 frames; a fraction of a frame is
    // dropped.
    void runFor(GameLaunch& game, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            game.runtime().runFrame();
        }
    }

    // Gives up after 60 * 20 = 1200 frames without saying so, which is why callers look at their
    // own result afterwards. The condition is tested before each frame, so one that already holds
    // runs none.
    template <typename Done>
    void runUntil(GameLaunch& game, Done done) {
        for (int frame = 0; frame < 60 * 20 && !done(); ++frame) {
            // Password hashing runs on the workers; the stepped frames wait for it, as the driver's do.
            headless->background().drain();
            game.runtime().runFrame();
        }
    }

    /// Logs in as the title would, with the session and login managers on the root; none when it failed.
    std::shared_ptr<LoginManager> connect(GameLaunch& game) {
        engine::Entity& root = *game.runtime().root();
        // The session manager goes onto the root before the login manager, and criticalData()
        // later fetches it from there, so connect() has to come first.
        root.addComponent(std::make_shared<GameSparksManager>());
        auto login = std::make_shared<LoginManager>();
        root.addComponent(login);
        std::optional<bool> online;
        login->tryForConnection([&online](bool ok) { online = ok; }, false);
        runUntil(game, [&online] { return online.has_value(); });
        // An answer that never came counts as a failed login, just like a refusal.
        return online.value_or(false) ? login : nullptr;
    }

    /// What the backend holds of the logged-in account's gems and purchases.
    engine::Json criticalData(GameLaunch& game) {
        engine::Entity& root = *game.runtime().root();
        // Asks the backend through a manager of its own and does not read the save, so the answer
        // shows what the account really holds. If none arrives in time, a default value is
        // returned.
        auto critical = std::make_shared<CriticalDataManager>(root.getComponent<GameSparksManager>());
        root.addComponent(critical);
        std::optional<engine::Json> record;
        critical->getUpdatedCriticalData([&record](const engine::Json& answer) { record = answer; });
        runUntil(game, [&record] { return record.has_value(); });
        return record.value_or(engine::Json());
    }

    // Read before and after a restart, this tells whether the install kept its identity.
    static std::string installId(GameLaunch& game) {
        return game.runtime().root()->getComponent<SaveManager>()->deviceSecret(LoginManager::kDeviceIdKey);
    }

    testing::StartupPacks startup;
    fs::path folder;
    std::unique_ptr<platform::HeadlessPlatform> headless;
    // Collects the messages of every start in a test, so a test that starts in rounds has to clear
    // it between them.
    std::vector<std::string> told;
};

TEST_F(GameLaunchTest, TheFrameCommitsWhatTheGameWroteAndASecondGameIsRefusedTheFolder) {
    auto game = start(folder);
    ASSERT_TRUE(game) << game.error();
    EXPECT_TRUE((*game)->keepsSaves());
    (*game)->store().set("gameOptions", R"({"isMuted":true})");
    // The write came after the start, and 150 frames take the game through the splash, where the
    // saved options are applied.
    runFor(**game, 2.5);
    EXPECT_FALSE((*game)->store().hasUncommittedChanges()) << "the frame's hook committed the write";
    EXPECT_EQ((*game)->runtime().mixer().masterVolume(), 0) << "the saved mute silences the game at the splash";

    // The first game is still alive here, which is what makes the second start fail. The error has
    // to name the folder so that the player knows which one is in use.
    auto second = start(folder);
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find("Another copy of the game"), std::string::npos) << second.error();
    EXPECT_NE(second.error().find(folder.string()), std::string::npos) << second.error();

    // Destroys the first game and with it its hold on the folder; the same start now succeeds.
    game->reset();
    auto again = start(folder);
    ASSERT_TRUE(again) << again.error();
    // Only isMuted was written, yet four fields come back: the game read the record, kept the mute
    // and saved it with the other options filled in.
    EXPECT_EQ((*again)->store().get("gameOptions").value_or(""),
              R"({"isMuted":true,"canSkipCooking":false,"canSkipJudging":false,"zoomLevel":0})");
}

TEST_F(GameLaunchTest, AFullDiskIsToldOnceAndWhatWasWrittenIsSavedOnceSpaceReturns) {
    auto game = start(folder);
    ASSERT_TRUE(game) << game.error();
    // Lets the game get past its start before the watcher is connected, so that the problems
    // counted below belong to the full disk.
    runFor(**game, 2.5);
    // The connection is tied to this entity, so it must stay alive for as long as problems are to
    // be counted.
    auto watcher = engine::Entity::create("watcher");
    std::vector<std::string> problems;
    (*game)->runtime().services().signalProblem.connect(
        *watcher, [&problems](const std::string& text) { problems.push_back(text); });

    // Four MiB against a limit of 256 KiB: the record cannot fit, so the commit is bound to fail
    // while the limit stands.
    const std::string big(4 * 1024 * 1024, 'x');
    {
        // The limit lasts until the end of this block; leaving it is what makes space return.
        test::FileSizeLimit full(256 * 1024);
        (*game)->store().set("gameOptions", R"({"isMuted":true})");
        (*game)->store().set("bigRecord", big);
        runFor(**game, 1);
        ASSERT_EQ(problems.size(), 1u) << "told once, not every frame";
        EXPECT_NE(problems[0].find("Could not save"), std::string::npos) << problems[0];
        const auto toast = device::DeviceDialogs::of(*(*game)->runtime().root())->shownToast();
        ASSERT_TRUE(toast) << "the player hears that nothing is saved meanwhile";
        EXPECT_NE(toast->text().find("cannot be saved"), std::string::npos) << toast->text();
        // The failed changes must stay pending, as the commit after the limit is lifted has
        // nothing else to write from.
        EXPECT_TRUE((*game)->store().hasUncommittedChanges());
        EXPECT_EQ((*game)->store().get("gameOptions").value_or(""), R"({"isMuted":true})") << "plays on";
    }
    // Six frames are enough to commit what was pending, with no new write to trigger it.
    runFor(**game, 0.1);
    EXPECT_FALSE((*game)->store().hasUncommittedChanges());
    EXPECT_EQ(problems.size(), 1u);
    // The first toast has to run out before the second is the one shown, hence the wait of one
    // whole lifetime.
    runFor(**game, device::Toast::lifetimeSeconds());
    const auto toast = device::DeviceDialogs::of(*(*game)->runtime().root())->shownToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "The game is saved again.");

    game->reset();
    auto again = start(folder);
    ASSERT_TRUE(again) << again.error();
    // Read by a new game, so the bytes come from the disk and not from the memory of the first.
    // Comparing sizes keeps a failure from printing four MiB.
    EXPECT_EQ((*again)->store().get("bigRecord").value_or("").size(), big.size());
    EXPECT_NE((*again)->store().get("gameOptions").value_or("").find(R"("isMuted":true)"), std::string::npos);
}

TEST_F(GameLaunchTest, AFirstStartPlaysOnlineWithTheBackendOfItsOwnDataFolder) {
    auto game = start(folder);
    ASSERT_TRUE(game) << game.error();
    engine::Entity& root = *(*game)->runtime().root();
    const auto host = root.getComponent<BackendHost>();
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->isEmbedded());
    // The database is there as soon as the start returns, before any login has been tried.
    EXPECT_TRUE(fs::exists(folder / BackendHost::kEmbeddedDatabaseName));

    const auto login = connect(**game);
    EXPECT_TRUE(login);
    // The check above does not stop the test, so a failed login is replaced by an empty value here
    // and not dereferenced.
    EXPECT_EQ(login ? login->getLoginAuthenticationType() : std::nullopt, std::optional(GSAuthenticationType::DEVICE));
}

TEST_F(GameLaunchTest, ADamagedBackendOrLostSecretsLeaveTheDeviceAccountWhatTheSaveHolds) {
    // Two damages of the backend: a file that is no database any more, and a spoilt definition in its list of
    // tables; the first again with the secrets damaged at the same start, once with their last good copy to
    // bring the install's id back and once with the copy damaged too; the secrets and their copy alone; and the
    // key the secrets are sealed under lost.
    struct Damage {
        const char* what;
        // The text after which the backend's file is overwritten; it is used only when backend is
        // set.
        const char* after;
        bool backend;
        bool secrets;
        bool secretsCopy;
        // Has a default so that the rows that leave it out keep their key.
        bool secretsKey = false;
    };
    for (const Damage damage :
         {Damage{"header", "", true, false, false}, Damage{"schema", "CREATE TABLE players(", true, false, false},
          Damage{"header and secrets", "", true, true, false},
          Damage{"header, secrets and their copy", "", true, true, true},
          Damage{"secrets and their copy", "", false, true, true},
          Damage{"the secrets' key", "", false, false, false, true}}) {
        SCOPED_TRACE(damage.what);
        // Each round begins as a first start, with no file or message left from the round before.
        fs::remove_all(folder);
        told.clear();
        // These goods are put straight into the save and the backend is not told of them. Finding
        // them in the backend later therefore proves that they were taken over from the save.
        const std::string remembered = R"({"currentGemAmount":275,"currentChefSlotCount":7,"chefsBought":["orsinia"],)"
                                       R"("skinsBought":[],"equippedSkins":{},"adsDisabled":false})";
        // The first game lives in the block below only. Its closing leaves the files free to be
        // damaged, and no frame runs after the record is set, so the write has to be on disk by
        // then.
        std::string firstId;
        {
            auto game = start(folder);
            ASSERT_TRUE(game) << game.error();
            ASSERT_TRUE(connect(**game));
            (*game)->store().set(SaveManager::kCriticalData, remembered);
            firstId = installId(**game);
        }
        if (damage.backend) {
            const fs::path file = folder / BackendHost::kEmbeddedDatabaseName;
            std::string bytes;
            {
                // The reading stream closes with its block, before the same file is opened again
                // and truncated.
                std::ifstream in(file, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            const std::size_t at = bytes.find(damage.after);
            ASSERT_NE(at, std::string::npos) << "the closed backend keeps its tables in its file";
            // Sixteen bytes are replaced by sixteen others, so the file keeps its length and
            // everything behind the spot keeps its offset. Only the chosen place is spoilt.
            bytes.replace(at + std::string_view(damage.after).size(), 16, "\x01)(\x7f unreadable!");
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        if (damage.secrets) {
            platform::testing::replaceWithText(folder / "protected.sqlite");
        }
        if (damage.secretsCopy) {
            platform::testing::replaceWithText(folder / "protected.good.sqlite");
        }
        if (damage.secretsKey) {
            fs::remove(folder / "protected.key");
        }

        auto game = start(folder);
        ASSERT_TRUE(game) << game.error();
        // Backend and secrets add one message each, so damage to both gives two. A damaged copy or
        // a lost key adds none: with the key alone gone, the list is empty.
        ASSERT_EQ(told.size(), (damage.backend ? 1U : 0U) + (damage.secrets ? 1U : 0U))
            << "the player is told once of each";
        if (damage.backend) {
            // The backend's message is the last one, also when the secrets were damaged at the
            // same start.
            EXPECT_NE(told.back().find("moved to " + (folder / "backend.damaged-").string()), std::string::npos)
                << told.back();
            EXPECT_NE(told.back().find("taken over from your save"), std::string::npos) << told.back();
        }
        const auto login = connect(**game);
        ASSERT_TRUE(login) << "the game is online again";
        EXPECT_EQ(login->getLoginAuthenticationType(), std::optional(GSAuthenticationType::DEVICE));
        // Compares two truths: the id must be the same when copy and key are intact, and must
        // differ when either is gone. With header and secrets damaged, the copy still brings the
        // old id back.
        EXPECT_EQ(installId(**game) == firstId, !damage.secretsCopy && !damage.secretsKey)
            << "the install keeps its id while its secrets or their copy last, readable under their key";

        const engine::Json record = criticalData(**game);
        ASSERT_TRUE(record.isObject());
        // The same values are expected in all rounds, including those where the backend is intact
        // but the install comes back under a new id and so as a new account.
        EXPECT_EQ(record["currentGemAmount"].asNumber(), std::optional<double>(275));
        EXPECT_EQ(record["currentChefSlotCount"].asNumber(), std::optional<double>(7));
        EXPECT_EQ(record["chefsBought"].dump(), R"(["orsinia"])");

        // The exact name of the file set aside is not known here, so the entries are counted by
        // their beginning.
        int setAside = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            setAside += entry.path().filename().string().starts_with("backend.damaged-") ? 1 : 0;
        }
        EXPECT_EQ(setAside, damage.backend ? 1 : 0) << "a damaged file is kept, never overwritten";
    }
}

TEST_F(GameLaunchTest, SecretsDamagedAloneComeBackFromTheirCopyAndNoSecondAccountTakesTheSave) {
    const std::string user = "chef@example.org";
    const std::string password = "a password of some length";
    std::string firstId;
    // What the backend holds for the registered account before the damage; the record read after
    // the restart is measured against it.
    engine::Json held;
    {
        auto game = start(folder);
        ASSERT_TRUE(game) << game.error();
        const auto login = connect(**game);
        ASSERT_TRUE(login);
        engine::Entity& root = *(*game)->runtime().root();
        std::optional<bool> registered;
        // Connected before the request is sent, so the answer cannot be missed.
        root.getComponent<GameSparksManager>()->signalOnRegistered().connectOnce(
            root, [&registered](bool ok, const std::string&) { registered = ok; });
        root.getComponent<GameSparksManager>()->registerAccount(user, password, "Ann");
        runUntil(**game, [&registered] { return registered.has_value(); });
        ASSERT_EQ(registered, std::optional(true));
        // Hands the login manager the new credentials, which replace the device login it started
        // with. This is the login that must come back after the damage.
        login->onSuccessfullyLoggedOrRegistered(
            LoginManager::makeCredentials(user, password, std::nullopt, GSAuthenticationType::NORMAL));
        // Fetched before the save is given its larger record below, so it shows the account as the
        // backend made it.
        held = criticalData(**game);
        ASSERT_TRUE(held["currentGemAmount"].asNumber());
        // The save remembers more than the backend holds: a second account given the save's goods would show it.
        (*game)->store().set(SaveManager::kCriticalData,
                             R"({"currentGemAmount":275,"currentChefSlotCount":7,"chefsBought":["orsinia"],)"
                             R"("skinsBought":[],"equippedSkins":{},"adsDisabled":false})");
        firstId = installId(**game);
    }
    // Only the secrets are spoilt; their good copy, their key and the backend stay as the closed
    // game left them.
    platform::testing::replaceWithText(folder / "protected.sqlite");

    auto game = start(folder);
    ASSERT_TRUE(game) << game.error();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("moved to " + (folder / "protected.damaged-").string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("last good copy took its place"), std::string::npos) << told[0];
    const auto login = connect(**game);
    ASSERT_TRUE(login) << "the game is online again";
    EXPECT_EQ(installId(**game), firstId);
    EXPECT_EQ(login->getLoginAuthenticationType(), std::optional(GSAuthenticationType::NORMAL))
        << "the registered login came back";
    const engine::Json record = criticalData(**game);
    ASSERT_TRUE(record.isObject());
    // The amounts must equal the earlier answer and not the 275 gems of the save: the player is
    // back in the old account, which already has its own goods.
    EXPECT_EQ(record["currentGemAmount"].dump(), held["currentGemAmount"].dump());
    EXPECT_EQ(record["chefsBought"].dump(), held["chefsBought"].dump());
}

TEST_F(GameLaunchTest, AServerGivenAtLaunchIsTheBackendAndItsLoginIsKeptApart) {
    // Nothing listens on port 1: the game plays offline, and its own backend's file is not even made.
    auto game = start(folder, "http://127.0.0.1:1");
    ASSERT_TRUE(game) << game.error();
    runFor(**game, 0.1);
    engine::Entity& root = *(*game)->runtime().root();
    const auto host = root.getComponent<BackendHost>();
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->isEmbedded());
    EXPECT_FALSE(fs::exists(folder / BackendHost::kEmbeddedDatabaseName));
    const auto saves = root.getComponent<SaveManager>();
    ASSERT_TRUE(saves);
    // The key carries the address, so credentials for this server are stored beside those of the
    // embedded backend and neither overwrites the other.
    EXPECT_EQ(saves->scopedKey(SaveManager::kLoginCredentials), "loginCredentials@http://127.0.0.1:1");

    auto session = std::make_shared<GameSparksManager>();
    root.addComponent(session);
    std::optional<bool> connected;
    // Connected before connect() is called, so that a quick refusal is heard too.
    session->signalOnConnected().connectOnce(root, [&connected](bool up) { connected = up; });
    session->connect(2);
    // The condition asks whether an answer has come, not whether it was good, so a refusal ends
    // the loop as well. Without any answer it stops after 180 frames.
    for (int frame = 0; frame < 60 * 3 && !connected; ++frame) {
        (*game)->runtime().runFrame();
    }
    // An empty value would mean that no answer came; the session must report the failure itself.
    EXPECT_EQ(connected, std::optional<bool>(false));
}

TEST_F(GameLaunchTest, AnUnusableFolderPlaysOnAStoreOfTheRunAndSaysSo) {
    fs::create_directories(folder.parent_path());
    // A plain file now occupies the path, so no folder can be made below it. The stream is a
    // temporary and is closed by the end of the statement.
    std::ofstream(folder) << "a file where the folder should be";
    auto game = start(folder / "saves");
    ASSERT_TRUE(game) << game.error();
    EXPECT_FALSE((*game)->keepsSaves());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("nothing will be saved"), std::string::npos) << told[0];
    (*game)->store().set("k", "v");
    runFor(**game, 0.5);
    // The store still works within the run: the value can be read back after 30 frames, although
    // nothing is kept on disk.
    EXPECT_EQ((*game)->store().get("k").value_or(""), "v");
    fs::remove(folder);
}

TEST_F(GameLaunchTest, ADamagedStoreIsToldNamingWhereItWent) {
    {
        // This game has to close before its file is overwritten. Its shutdown also leaves the good
        // copy that the last check relies on.
        auto game = start(folder);
        ASSERT_TRUE(game) << game.error();
        (*game)->store().set("playerSaveData", "{}");
    }
    std::ofstream(folder / "save.sqlite", std::ios::trunc) << "not a database at all, but long enough to be read";
    auto game = start(folder);
    ASSERT_TRUE(game) << game.error();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find((folder / "save.damaged-").string()), std::string::npos) << told[0];
    // The notices are available in two ways, through the callback during the start and as a list
    // on the game, and both must agree.
    EXPECT_EQ((*game)->notices(), told);
    auto main = (*game)->runtime().root()->getComponent<Brazemire>();
    ASSERT_TRUE(main);
    // Taking the notices empties the list, so the second call finds none.
    EXPECT_EQ(main->takeLaunchNotices(), told) << "the first title shows them";
    EXPECT_TRUE(main->takeLaunchNotices().empty()) << "and no title after it";
    EXPECT_EQ((*game)->store().get("playerSaveData").value_or(""), "{}") << "the last good copy took over";
}

TEST_F(GameLaunchTest, DebugOverridesBelongToTheLaunchThatSetsThem) {
    {
        // The options are filled in by hand because the fixture's start() has no way to pass
        // overrides.
        GameLaunch::Options options;
        options.dataFolder = folder;
        options.assetsFolder = startup.packs.folder();
        options.catalogue = startup.packs.catalogue();
        options.steppedClock = &headless->steppedClock();
        options.debugOverrides["enableDebugOverlay"] = engine::Json(true);
        auto game = GameLaunch::start(*headless, std::move(options));
        ASSERT_TRUE(game) << game.error();
        runFor(**game, 1);
        EXPECT_TRUE(DebugConfig::isOn("enableDebugOverlay", (*game)->runtime().root().get()));
    }
    // Uses the same folder in the same process, so an override that had reached the save, or
    // outlived the first game in memory, would show up here.
    auto plain = start(folder);
    ASSERT_TRUE(plain) << plain.error();
    runFor(**plain, 1);
    EXPECT_FALSE(DebugConfig::isOn("enableDebugOverlay", (*plain)->runtime().root().get()))
        << "the shipped file says off";
}

} // namespace
} // namespace brazemire
