#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreDamage.h"
#include "platform/TemporaryFolder.h"
#include "support/FileSizeLimit.h"

#include <fmt/format.h>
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

unsigned modeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

std::size_t filesStartingWith(const std::filesystem::path& folder, const std::string& start) {
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found += entry.path().filename().string().starts_with(start) ? 1 : 0;
    }
    return found;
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
    EXPECT_EQ(modeOf(folder / "protected.key"), 0600u);
    ASSERT_TRUE(std::filesystem::exists(folder / "protected.good.sqlite")) << "the secrets keep a last good copy";
    EXPECT_EQ(modeOf(folder / "protected.good.sqlite"), modeOf(folder / "protected.sqlite"));
    // The whole folder, the copy with it, holds no secret in the clear.
    const std::string onDisk = everythingIn(folder.path());
    EXPECT_EQ(onDisk.find("correct horse"), std::string::npos);
    EXPECT_EQ(onDisk.find("chef@example.org"), std::string::npos);

    // Secrets someone made private stay so in their copy.
    ASSERT_EQ(::chmod((folder / "protected.sqlite").c_str(), 0600), 0);
    auto reopened = ProtectedStore::open(folder.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ((*reopened)->get("loginCredentials"), secret);
    EXPECT_EQ((*reopened)->get("other"), std::nullopt);
    EXPECT_EQ(modeOf(folder / "protected.good.sqlite"), 0600u);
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
    EXPECT_EQ(modeOf(folder / "protected.key"), 0600u) << "a key readable by others is tightened";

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

TEST(ProtectedStore, DamagedSecretsGoAsideAndTheirLastGoodCopyTakesOverWhileThereIsOne) {
    // The copy as a start finds it: whole, never made (an install from before copies were kept), or damaged too.
    enum class Copy { Whole, NeverMade, Damaged };
    for (const auto damage : {testing::replaceWithText, breakSealedColumn, testing::scribbleOverPages}) {
        for (const Copy copy : {Copy::Whole, Copy::NeverMade, Copy::Damaged}) {
            SCOPED_TRACE(static_cast<int>(copy));
            TemporaryFolder folder;
            {
                auto store = ProtectedStore::open(folder.path());
                ASSERT_TRUE(store);
                ASSERT_TRUE((*store)->set("deviceId", "first device"));
                EXPECT_FALSE((*store)->recovered());
            }
            damage(folder / "protected.sqlite");
            if (copy == Copy::NeverMade) {
                std::filesystem::remove(folder / "protected.good.sqlite");
            } else if (copy == Copy::Damaged) {
                damage(folder / "protected.good.sqlite");
            }

            auto store = ProtectedStore::open(folder.path());
            ASSERT_TRUE(store) << store.error();
            ASSERT_TRUE((*store)->recovered());
            const std::string& told = *(*store)->recovered();
            EXPECT_NE(told.find((folder / "protected.damaged-").string()), std::string::npos) << told;
            if (copy == Copy::Whole) {
                EXPECT_NE(told.find("last good copy took its place"), std::string::npos) << told;
                EXPECT_FALSE((*store)->startedAnew());
                EXPECT_EQ((*store)->get("deviceId"), "first device");
                continue;
            }
            EXPECT_NE(told.find("log in again"), std::string::npos) << told;
            EXPECT_TRUE((*store)->startedAnew());
            EXPECT_EQ((*store)->get("deviceId"), std::nullopt);
            ASSERT_TRUE((*store)->set("deviceId", "second device"));
            store->reset();

            // The new file is the one read from now on, and each damaged file is kept beside it.
            auto reopened = ProtectedStore::open(folder.path());
            ASSERT_TRUE(reopened);
            EXPECT_FALSE((*reopened)->recovered());
            EXPECT_EQ((*reopened)->get("deviceId"), "second device");
            EXPECT_EQ(filesStartingWith(folder.path(), "protected.damaged-"), copy == Copy::Damaged ? 2U : 1U);
        }
    }
}

/// What the secrets' last good copy holds under a key, read from a copy of it elsewhere with the same key file.
std::optional<std::string> keptInCopy(const std::filesystem::path& folder, const std::string& key) {
    TemporaryFolder elsewhere;
    testing::copyDatabaseFile(folder / "protected.good.sqlite", elsewhere / "protected.sqlite");
    std::filesystem::copy_file(folder / "protected.key", elsewhere / "protected.key");
    auto copy = ProtectedStore::open(elsewhere.path());
    return copy ? (*copy)->get(key) : std::nullopt;
}

TEST(ProtectedStore, AFullDiskWhileTheCopyIsRefreshedKeepsTheCopyItHadUntilTheNextChange) {
    TemporaryFolder folder;
    auto store = ProtectedStore::open(folder.path());
    ASSERT_TRUE(store);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE((*store)->set(fmt::format("token{:02}", i), std::string(1500, 't')));
    }
    ASSERT_TRUE((*store)->set("loginCredentials", "first"));
    {
        // Room for the secrets' own small change, but not for writing every page of a new copy.
        test::FileSizeLimit full(std::filesystem::file_size(folder / "protected.sqlite") / 2);
        ASSERT_TRUE((*store)->set("loginCredentials", "secnd"));
    }
    EXPECT_EQ((*store)->get("loginCredentials"), "secnd");
    EXPECT_EQ(filesStartingWith(folder.path(), "protected.unusable"), 0U) << "a copy only behind is not set aside";
    EXPECT_EQ(keptInCopy(folder.path(), "loginCredentials"), "first");

    ASSERT_TRUE((*store)->set("loginCredentials", "third"));
    EXPECT_EQ(keptInCopy(folder.path(), "loginCredentials"), "third");
}

} // namespace
} // namespace brazemire::platform
