#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreDamage.h"
#include "platform/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace brazemire::platform {
namespace {

using testing::TemporaryFolder;

std::string everythingIn(const std::filesystem::path& folder) {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), {});
    }
    return bytes;
}

TEST(ProtectedStore, KeepsSecretsAcrossRunsWithAPrivateKeyAndNothingInTheClear) {
    TemporaryFolder folder;
    const std::string secret = R"({"user":"chef@example.org","pass":"correct horse battery"})";
    {
        auto store = ProtectedStore::open(folder.path());
        ASSERT_TRUE(store) << store.error();
        ASSERT_TRUE((*store)->set("loginCredentials", secret));
        ASSERT_TRUE((*store)->set("other", "second secret"));
        ASSERT_TRUE((*store)->remove("other"));
        EXPECT_EQ((*store)->get("loginCredentials"), secret);
    }
    struct stat info {};
    ASSERT_EQ(::stat((folder / "protected.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string onDisk = everythingIn(folder.path());
    EXPECT_EQ(onDisk.find("correct horse"), std::string::npos);
    EXPECT_EQ(onDisk.find("chef@example.org"), std::string::npos);

    auto reopened = ProtectedStore::open(folder.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ((*reopened)->get("loginCredentials"), secret);
    EXPECT_EQ((*reopened)->get("other"), std::nullopt);
}

TEST(ProtectedStore, SecretsUnderAnotherKeyReadAsNone) {
    TemporaryFolder folder;
    {
        auto store = ProtectedStore::open(folder.path());
        ASSERT_TRUE(store);
        ASSERT_TRUE((*store)->set("loginCredentials", "token"));
    }
    std::vector<std::uint8_t> otherKey(32, 7);
    ASSERT_TRUE(files::writeAtomically(folder / "protected.key", otherKey, 0644));
    auto store = ProtectedStore::open(folder.path());
    ASSERT_TRUE(store);
    EXPECT_EQ((*store)->get("loginCredentials"), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "protected.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a key readable by others is tightened";

    // A key file cut short cannot be a key: a new one is made and the store goes on working.
    ASSERT_TRUE(files::writeAtomically(folder / "protected.key", std::vector<std::uint8_t>(5, 1), 0600));
    auto renewed = ProtectedStore::open(folder.path());
    ASSERT_TRUE(renewed);
    EXPECT_EQ((*renewed)->get("loginCredentials"), std::nullopt);
    ASSERT_TRUE((*renewed)->set("loginCredentials", "fresh"));
    EXPECT_EQ((*renewed)->get("loginCredentials"), "fresh");
}

void breakSealedColumn(const std::filesystem::path& file) {
    testing::breakTableDefinition(file, "sealed BLOB NOT NULL", ')');
}

TEST(ProtectedStore, DamagedSecretsGoAsideAndNewOnesAreKeptFromThenOn) {
    for (const auto damage : {testing::replaceWithText, breakSealedColumn, testing::scribbleOverPages}) {
        TemporaryFolder folder;
        {
            auto store = ProtectedStore::open(folder.path());
            ASSERT_TRUE(store);
            ASSERT_TRUE((*store)->set("deviceId", "first device"));
            EXPECT_FALSE((*store)->recovered());
        }
        damage(folder / "protected.sqlite");

        auto store = ProtectedStore::open(folder.path());
        ASSERT_TRUE(store) << store.error();
        ASSERT_TRUE((*store)->recovered());
        EXPECT_NE((*store)->recovered()->find("protected.damaged-"), std::string::npos) << *(*store)->recovered();
        EXPECT_EQ((*store)->get("deviceId"), std::nullopt);
        ASSERT_TRUE((*store)->set("deviceId", "second device"));
        store->reset();

        // The new file is the one read from now on, and the damaged one is kept beside it.
        auto reopened = ProtectedStore::open(folder.path());
        ASSERT_TRUE(reopened);
        EXPECT_FALSE((*reopened)->recovered());
        EXPECT_EQ((*reopened)->get("deviceId"), "second device");
        std::size_t aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            aside += entry.path().filename().string().rfind("protected.damaged-", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(aside, 1u);
    }
}

} // namespace
} // namespace brazemire::platform
