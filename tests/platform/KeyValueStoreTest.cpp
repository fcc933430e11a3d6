#include "platform/KeyValueStore.h"

#include "platform/Files.h"
#include "platform/StoreDamage.h"
#include "platform/TemporaryFolder.h"
#include "support/FileSizeLimit.h"

#include <csignal>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace brazemire::platform {
namespace {

using testing::overwriteHeader;
using testing::replaceWithText;
using testing::scribbleOverPages;
using testing::TemporaryFolder;

std::unique_ptr<KeyValueStore> openStore(const std::filesystem::path& folder) {
    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder, KeyValueStoreOptions{0.0});
    EXPECT_TRUE(opened) << (opened ? "" : opened.error());
    EXPECT_FALSE(opened && opened->recovered) << *opened->recovered;
    return opened ? std::move(opened->store) : nullptr;
}

std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& folder, const std::string& part) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(KeyValueStore, ReadsSeeGatheredWritesAndOnlyCommittedOnesSurvive) {
    TemporaryFolder folder;
    {
        auto store = openStore(folder.path());
        ASSERT_TRUE(store);
        store->set("playerSaveData", R"({"cash":10})");
        store->set("currentDay", "1");
        ASSERT_TRUE(store->commit());
        EXPECT_FALSE(store->hasUncommittedChanges());

        store->set("currentDay", "2");
        store->remove("playerSaveData");
        store->remove("neverWritten");
        EXPECT_TRUE(store->hasUncommittedChanges());
        EXPECT_EQ(store->get("currentDay"), "2");
        EXPECT_EQ(store->get("playerSaveData"), std::nullopt);
        EXPECT_EQ(store->all(), (std::map<std::string, std::string>{{"currentDay", "2"}}));
        ASSERT_TRUE(store->commit());
        store->set("unicode", "Zürich – 東京");
        ASSERT_TRUE(store->commit());
    }
    auto reopened = openStore(folder.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->all(), (std::map<std::string, std::string>{{"currentDay", "2"}, {"unicode", "Zürich – 東京"}}));
}

TEST(KeyValueStore, ReplaceAllSwapsTheWholeContentAndLaterWritesApplyOnTop) {
    TemporaryFolder folder;
    auto store = openStore(folder.path());
    ASSERT_TRUE(store);
    store->set("a", "1");
    store->set("b", "2");
    ASSERT_TRUE(store->commit());

    store->replaceAll({{"b", "20"}, {"c", "30"}});
    EXPECT_EQ(store->get("a"), std::nullopt);
    store->set("d", "40");
    store->remove("c");
    const std::map<std::string, std::string> expected{{"b", "20"}, {"d", "40"}};
    EXPECT_EQ(store->all(), expected);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(store->all(), expected);
    store.reset();
    EXPECT_EQ(openStore(folder.path())->all(), expected);
}

TEST(KeyValueStore, WritesLeftUncommittedAreSavedWhenTheStoreCloses) {
    TemporaryFolder folder;
    openStore(folder.path())->set("gameOptions", "{}");
    EXPECT_EQ(openStore(folder.path())->get("gameOptions"), "{}");
}

TEST(KeyValueStore, ASecondOpenOfTheSameFolderIsRefusedUntilTheFirstCloses) {
    TemporaryFolder folder;
    auto first = openStore(folder.path());
    ASSERT_TRUE(first);
    Result<KeyValueStore::Opened> second = KeyValueStore::open(folder.path());
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find("Another copy of the game"), std::string::npos) << second.error();
    EXPECT_NE(second.error().find(folder.path().string()), std::string::npos) << second.error();
    first.reset();
    EXPECT_TRUE(KeyValueStore::open(folder.path()));
}

TEST(KeyValueStore, AFolderThatCannotBeMadeIsReportedByName) {
    TemporaryFolder folder;
    const auto blocker = folder / "file";
    std::ofstream(blocker) << "x";
    Result<KeyValueStore::Opened> opened = KeyValueStore::open(blocker / "saves");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find((blocker / "saves").string()), std::string::npos) << opened.error();
}

using test::FileSizeLimit;

TEST(KeyValueStore, AFailedCommitIsReportedAndKeepsTheWritesForTheNextTry) {
    TemporaryFolder folder;
    auto store = openStore(folder.path());
    ASSERT_TRUE(store);
    store->set("small", "1");
    ASSERT_TRUE(store->commit());

    store->set("big", std::string(4 * 1024 * 1024, 'x'));
    store->set("small", "2");
    {
        FileSizeLimit full(256 * 1024);
        Status failed = store->commit();
        ASSERT_FALSE(failed);
        EXPECT_NE(failed.error().find("Could not save"), std::string::npos) << failed.error();
    }
    EXPECT_TRUE(store->hasUncommittedChanges());
    EXPECT_EQ(store->get("small"), "2");
    ASSERT_TRUE(store->commit());
    store.reset();
    auto reopened = openStore(folder.path());
    EXPECT_EQ(reopened->get("small"), "2");
    EXPECT_EQ(reopened->get("big")->size(), 4u * 1024 * 1024);
}

/// Damages a store on disk in a chosen way while nobody has it open.
using Damage = void (*)(const std::filesystem::path& storeFile);

/// Leaves a closed store in the folder holding a saved game, beside `kilobytes` values of a kilobyte each so
/// that its file can span many pages.
void keepSavedGame(const std::filesystem::path& folder, const std::string& game, int kilobytes = 0) {
    auto store = openStore(folder);
    ASSERT_TRUE(store);
    for (int i = 0; i < kilobytes; ++i) {
        store->set(fmt::format("key{:03}", i), std::string(1000, 'a'));
    }
    store->set("playerSaveData", game);
    ASSERT_TRUE(store->commit());
}

/// Breaks the name of the column that holds the values, so the table no longer has it.
void breakTableDefinition(const std::filesystem::path& file) {
    testing::breakTableDefinition(file, "value TEXT NOT NULL", ' ');
}

struct DamageCase {
    const char* name;
    Damage damage;
};

class KeyValueStoreRecovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(KeyValueStoreRecovery, DamagedStoreIsMovedAsideAndTheLastGoodCopyTakesOver) {
    TemporaryFolder folder;
    {
        auto store = openStore(folder.path());
        ASSERT_TRUE(store);
        for (int i = 0; i < 200; ++i) {
            store->set(fmt::format("key{:03}", i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        store->set("playerSaveData", "kept");
        ASSERT_TRUE(store->commit());
    }
    const auto storeFile = folder / "save.sqlite";
    GetParam().damage(storeFile);

    for (int round = 1; round <= 2; ++round) {
        Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
        ASSERT_TRUE(opened) << opened.error();
        ASSERT_TRUE(opened->recovered);
        EXPECT_NE(opened->recovered->find("last good copy"), std::string::npos) << *opened->recovered;
        EXPECT_EQ(opened->store->get("playerSaveData"), "kept");
        EXPECT_EQ(opened->store->all().size(), 201u);

        // Every damaged file is kept under a name of its own, the first one untouched by the second.
        const auto aside = filesNamed(folder.path(), "damaged");
        ASSERT_EQ(aside.size(), static_cast<std::size_t>(round));
        EXPECT_NE(opened->recovered->find(aside.back().filename().string().substr(0, 20)), std::string::npos);
        opened->store.reset();
        GetParam().damage(storeFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, KeyValueStoreRecovery,
                         ::testing::Values(DamageCase{"Header", overwriteHeader}, DamageCase{"Text", replaceWithText},
                                           DamageCase{"Pages", scribbleOverPages},
                                           DamageCase{"TableDefinition", breakTableDefinition}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(KeyValueStore, DamagedStoreWithoutAGoodCopyStartsAfreshAndSaysSo) {
    TemporaryFolder folder;
    openStore(folder.path())->set("a", "1");
    std::filesystem::remove(folder / "save.good.sqlite");
    replaceWithText(folder / "save.sqlite");

    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_TRUE(opened->recovered);
    EXPECT_NE(opened->recovered->find("no good copy"), std::string::npos) << *opened->recovered;
    EXPECT_TRUE(opened->store->all().empty());
    opened->store->set("b", "2");
    EXPECT_TRUE(opened->store->commit());
    EXPECT_EQ(filesNamed(folder.path(), "damaged").size(), 1u);
}

TEST(KeyValueStore, AStoreThatCannotBeWrittenAtTheStartIsLeftWholeForALaterStart) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(keepSavedGame(folder.path(), "kept"));
    {
        // A disk with no room left: the store's companion files cannot even be made.
        FileSizeLimit full(1);
        Result<KeyValueStore::Opened> refused = KeyValueStore::open(folder.path());
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find("Cannot use the save"), std::string::npos) << refused.error();
    }
    EXPECT_TRUE(filesNamed(folder.path(), "damaged").empty());
    EXPECT_EQ(openStore(folder.path())->get("playerSaveData"), "kept");
}

TEST(KeyValueStore, ACopyThatCouldNotTakeOverForLackOfRoomDoesSoAtTheNextStart) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(keepSavedGame(folder.path(), "kept"));
    replaceWithText(folder / "save.sqlite");
    {
        FileSizeLimit full(1);
        ASSERT_FALSE(KeyValueStore::open(folder.path()));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "save.good.sqlite")) << "the good copy is not set aside";

    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_TRUE(opened->recovered);
    EXPECT_EQ(opened->store->get("playerSaveData"), "kept");
}

TEST(KeyValueStore, ARestoreKilledPartWayLeavesTheCopyToRestoreAgainAtTheNextStart) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(keepSavedGame(folder.path(), "kept", 200));
    replaceWithText(folder / "save.sqlite");
    // The restore's writes pass a size at which the process is killed, as a game closed in the middle of it is.
    EXPECT_EXIT(
        {
            rlimit capped{};
            ::getrlimit(RLIMIT_FSIZE, &capped);
            capped.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &capped);
            std::signal(SIGXFSZ, SIG_DFL);
            (void)KeyValueStore::open(folder.path());
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");

    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened->store->get("playerSaveData"), "kept");
    EXPECT_EQ(opened->store->all().size(), 201u);
}

TEST(KeyValueStore, AMissingSaveWhoseCopyCannotBeReadNowIsLeftForALaterStart) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(keepSavedGame(folder.path(), "kept"));
    std::filesystem::remove(folder / "save.sqlite");
    {
        // Another program holds the copy, so that it cannot be read for now.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "save.good.sqlite").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_FALSE(KeyValueStore::open(folder.path()));
        sqlite3_close(holder);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "save.sqlite")) << "no empty save stands in for the copy";

    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened->store->get("playerSaveData"), "kept");
}

/// What the last good copy holds under a key, read from a copy of it elsewhere so that it stays as it is.
std::optional<std::string> keptInCopy(const std::filesystem::path& folder, const std::string& key) {
    TemporaryFolder elsewhere;
    testing::copyDatabaseFile(folder / "save.good.sqlite", elsewhere / "save.sqlite");
    auto copy = openStore(elsewhere.path());
    return copy ? copy->get(key) : std::nullopt;
}

TEST(KeyValueStore, AFullDiskWhileTheCopyIsRefreshedKeepsTheCopyItHadUntilThereIsRoom) {
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(keepSavedGame(folder.path(), "first", 64));
    // Reopened, the store's file holds every page and its log starts empty.
    auto store = openStore(folder.path());
    ASSERT_TRUE(store);
    {
        // Room for the store's own small write, but not for writing every page of a new copy.
        FileSizeLimit full(std::filesystem::file_size(folder / "save.sqlite") / 2);
        store->set("playerSaveData", "secnd");
        ASSERT_TRUE(store->commit());
    }
    EXPECT_TRUE(filesNamed(folder.path(), "copy-").empty()) << "a copy that is only behind is not set aside";
    EXPECT_EQ(keptInCopy(folder.path(), "playerSaveData"), "first");

    store->set("playerSaveData", "third");
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(keptInCopy(folder.path(), "playerSaveData"), "third");
}

TEST(KeyValueStore, InMemoryStoreBehavesTheSameAndKeepsNothing) {
    auto store = KeyValueStore::openInMemory();
    store->set("a", "1");
    EXPECT_EQ(store->get("a"), "1");
    ASSERT_TRUE(store->commit());
    store->remove("a");
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(store->get("a"), std::nullopt);
}

} // namespace
} // namespace brazemire::platform
