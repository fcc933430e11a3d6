#include "platform/KeyValueStore.h"
#include "platform/StoreDamage.h"
#include "platform/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace brazemire::platform {
namespace {

using testing::TemporaryFolder;

constexpr int kRounds = 25;
constexpr int kLongestLifeMilliseconds = 60;
/// A child left alone stops by itself, so a broken parent cannot leave it running.
constexpr double kChildGivesUpSeconds = 20.0;
constexpr const char* kFrameKeys[] = {"frame.calendar", "frame.player", "frame.villain"};

std::string bulkyValue(long frame) {
    // Long enough to span several database pages, so a torn write would show.
    std::string text;
    for (int i = 0; i < 1500; ++i) {
        text += fmt::format("{}:", frame);
    }
    return text;
}

/// Commits frames of related keys as fast as it can, each frame one number higher, until it is killed. After its
/// first commit it writes one byte to `ready`, so that the kill falls among commits however slow the build is.
[[noreturn]] void commitFramesForever(const std::filesystem::path& folder, int ready) {
    Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder, KeyValueStoreOptions{0.0});
    if (!opened) {
        ::_exit(3);
    }
    KeyValueStore& store = *opened->store;
    long frame = std::stol(store.get(kFrameKeys[0]).value_or("0"));
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kChildGivesUpSeconds)) {
        ++frame;
        for (const char* key : kFrameKeys) {
            store.set(key, std::to_string(frame));
        }
        store.set("frame.log", bulkyValue(frame));
        store.set(fmt::format("history.{}", frame % 50), std::to_string(frame));
        if (!store.commit()) {
            ::_exit(4);
        }
        if (ready >= 0) {
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
    ::_exit(0);
}

/// The frame a store holds, after checking that every key of it belongs to that one frame.
long checkedFrame(KeyValueStore& store, const std::string& which) {
    const std::optional<std::string> first = store.get(kFrameKeys[0]);
    if (!first) {
        for (const char* key : kFrameKeys) {
            EXPECT_FALSE(store.get(key)) << which << ": " << key << " written without its frame";
        }
        return 0;
    }
    for (const char* key : kFrameKeys) {
        EXPECT_EQ(store.get(key), first) << which << ": " << key << " from another frame";
    }
    const long frame = std::stol(*first);
    EXPECT_EQ(store.get("frame.log"), bulkyValue(frame)) << which;
    return frame;
}

/// Opens the last good copy as a store of its own, in another folder, companions and all.
long frameOfCopy(const std::filesystem::path& folder) {
    TemporaryFolder elsewhere;
    testing::copyDatabaseFile(folder / "save.good.sqlite", elsewhere / "save.sqlite");
    Result<KeyValueStore::Opened> opened = KeyValueStore::open(elsewhere.path());
    EXPECT_TRUE(opened) << opened.error();
    EXPECT_FALSE(opened && opened->recovered) << "the copy itself was damaged";
    return opened ? checkedFrame(*opened->store, "copy") : -1;
}

TEST(KeyValueStoreKill, AKillAtAnyMomentLeavesTheStoreAndItsCopyOnAWholeFrame) {
    TemporaryFolder folder;
    std::mt19937 random(20260115);
    std::uniform_int_distribution<int> lifeMilliseconds(1, kLongestLifeMilliseconds);
    long lastFrame = 0;
    long lastCopyFrame = 0;

    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            commitFramesForever(folder.path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool committed = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMilliseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        ASSERT_TRUE(committed) << "the child died before its first commit";

        Result<KeyValueStore::Opened> opened = KeyValueStore::open(folder.path());
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_FALSE(opened->recovered) << *opened->recovered;
        const long frame = checkedFrame(*opened->store, fmt::format("round {}", round));
        EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
        lastFrame = frame;
        opened->store.reset();

        const long copyFrame = frameOfCopy(folder.path());
        EXPECT_GE(copyFrame, lastCopyFrame);
        EXPECT_LE(copyFrame, frame);
        lastCopyFrame = copyFrame;
    }
    // Every round committed at least one frame before its kill.
    EXPECT_GE(lastFrame, kRounds);
}

TEST(KeyValueStoreLock, AnotherProcessIsRefusedTheFolderWhileAGameHoldsIt) {
    TemporaryFolder folder;
    Result<KeyValueStore::Opened> held = KeyValueStore::open(folder.path());
    ASSERT_TRUE(held) << held.error();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Result<KeyValueStore::Opened> second = KeyValueStore::open(folder.path());
        ::_exit(!second && second.error().find("Another copy of the game") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process was let in";
}

} // namespace
} // namespace brazemire::platform
