/*
 * Checks a pool of worker threads in which a posted job has two callbacks: its work runs on a
 * worker, and its done runs later on the thread that calls deliver or drain. A job counts as
 * pending from post until its done has run. The waiting calls, waitForFinished and finishRunning,
 * only block and leave the finished jobs for a later deliver. Destroying the pool is the other way
 * a job can end, and then its done is not called.
 */
#include "platform/Background.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace brazemire::platform {
namespace {

TEST(Background, DoneRunsOnlyInsideDeliverOnTheCallingThread) {
    Background background(4);
    const auto gameThread = std::this_thread::get_id();
    std::atomic<int> worked = 0;
    std::vector<int> results(16, 0);
    int delivered = 0;
    bool doneOnGameThread = true;

    for (int i = 0; i < 16; ++i) {
        // Both callbacks hold this pointer, so the number outlives the loop pass that made it and
        // carries the worker's result over to done.
        auto value = std::make_shared<int>(0);
        background.post(
            [value, i, &worked] {
                *value = i * i;
                ++worked;
            },
            [value, i, &results, &delivered, &doneOnGameThread, gameThread] {
                results[static_cast<std::size_t>(i)] = *value;
                ++delivered;
                doneOnGameThread = doneOnGameThread && std::this_thread::get_id() == gameThread;
            });
    }
    while (worked < 16) {
        std::this_thread::yield();
    }
    // A done that wrongly ran without deliver gets a moment to show itself before the count is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(delivered, 0) << "no done runs before the game asks for them";
    // All the work has run, yet the jobs stay pending until their done callbacks are delivered.
    EXPECT_EQ(background.pending(), 16);

    // A worker counts its work a moment before it hands the done over, so a busy machine may need more than one
    // delivery to see them all.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a lost job into a failed check below instead of a test that hangs.
    while (delivered < 16 && std::chrono::steady_clock::now() < giveUp) {
        background.waitForFinished(0.1);
        background.deliver();
    }
    EXPECT_EQ(delivered, 16);
    EXPECT_TRUE(doneOnGameThread);
    EXPECT_EQ(background.pending(), 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(results[static_cast<std::size_t>(i)], i * i);
    }
}

TEST(Background, DrainSettlesWorkThatDoneCallbacksPostInTurn) {
    Background background(2);
    std::vector<int> order;
    // Each step posts the next from its done callback, as a loader that reads a manifest and then its files.
    std::function<void(int)> step = [&](int n) {
        // The callbacks refer to step and order by reference, which holds because drain returns
        // before either goes out of scope. The number is copied, since the parameter is gone when
        // done runs.
        background.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
                        [&, n] {
                            order.push_back(n);
                            if (n < 5) {
                                step(n + 1);
                            }
                        });
    };
    step(1);
    // One round of delivery would leave only 1 in the list. Drain has to go on until a done posts
    // nothing more, here after five rounds.
    background.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(background.pending(), 0);
}

TEST(Background, JobsFinishedTogetherAreDeliveredInTheOrderPostedAfterTheWaitForTheRunning) {
    Background background(4);
    std::vector<int> order;
    // The first job is the slowest, so the workers finish the others before it.
    for (int i = 0; i < 8; ++i) {
        background.post(
            [i] {
                if (i == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
            },
            [&order, i] { order.push_back(i); });
    }
    background.finishRunning();
    EXPECT_TRUE(order.empty()) << "the wait delivers nothing";
    EXPECT_EQ(background.pending(), 8) << "every job has finished and waits for delivery";
    background.deliver();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(Background, AWaitForAFinishedJobEndsWithItOrAtItsLimit) {
    Background background(1);
    std::atomic<bool> release = false;
    background.post(
        [&] {
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        [] {});
    const auto before = std::chrono::steady_clock::now();
    // The limit is in seconds, so 0.05 is 50 ms. The check on the elapsed time asks for 45 to
    // leave some slack.
    EXPECT_FALSE(background.waitForFinished(0.05)) << "the job is still running";
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(45));
    // Without this the worker would loop for ever and the wait below would run into its limit.
    release = true;
    EXPECT_TRUE(background.waitForFinished(10));
    background.deliver();
    EXPECT_FALSE(background.waitForFinished(10)) << "with nothing left to run it returns at once";
}

TEST(Background, DestroyingDropsQueuedWorkAndCallsNoDone) {
    std::atomic<int> started = 0;
    int delivered = 0;
    {
        // The inner scope makes the destructor run before the counts are read. The counters live
        // outside it because the callbacks refer to them.
        Background background(1);
        for (int i = 0; i < 50; ++i) {
            background.post(
                [&] {
                    ++started;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                },
                [&] { ++delivered; });
        }
        // Waiting for the first start makes sure the pool is destroyed with work under way and
        // more in the queue.
        while (started == 0) {
            std::this_thread::yield();
        }
    }
    // Fifty jobs of 2 ms would keep the single worker busy for at least 100 ms, so a full count
    // would mean that the destructor ran the queue out.
    EXPECT_LT(started, 50);
    EXPECT_EQ(delivered, 0);
}

} // namespace
} // namespace brazemire::platform
