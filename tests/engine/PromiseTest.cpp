/*
 * Checks when and how often a promise's continuations run. They run from SettleQueue::runDue(),
 * which stands for a frame here, and not from inside resolve() or then(). The owner given to
 * then() bounds a continuation's life.
 */
#include "engine/Promise.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

class Owner final : public Disposable {};

class PromiseTest : public ::testing::Test {
protected:
    SettleQueue queue;
    std::shared_ptr<LifeToken> queueAlive = std::make_shared<LifeToken>();
    Owner owner;
    // Declared after queue and queueAlive because members are initialised in order and the
    // resolver is built from both.
    Resolver<int> resolver{queue, queueAlive};
};

TEST_F(PromiseTest, AContinuationRunsOnTheFrameAfterSettling) {
    std::vector<int> got;
    resolver.promise().then(owner, [&](const Result<int>& outcome) { got.push_back(outcome.value()); });
    resolver.resolve(7);
    EXPECT_TRUE(got.empty()) << "never inside the settling call";
    queue.runDue();
    EXPECT_EQ(got, std::vector<int>{7});
    // A second run shows that the continuation was used up by the first.
    queue.runDue();
    EXPECT_EQ(got, std::vector<int>{7});
}

TEST_F(PromiseTest, ASettledPromiseStillAnswersOnALaterFrame) {
    resolver.resolve(3);
    queue.runDue();
    int got = 0;
    resolver.promise().then(owner, [&](const Result<int>& outcome) { got = outcome.value(); });
    EXPECT_EQ(got, 0);
    queue.runDue();
    EXPECT_EQ(got, 3);
}

TEST_F(PromiseTest, AContinuationAddedByAContinuationWaitsForTheNextFrame) {
    std::vector<std::string> got;
    auto promise = resolver.promise();
    promise.then(owner, [&](const Result<int>&) {
        got.push_back("first");
        // Added while runDue() is running, on a promise already settled; were it run in the same
        // pass, a continuation that keeps adding another could hold up the frame forever.
        promise.then(owner, [&](const Result<int>&) { got.push_back("second"); });
    });
    resolver.resolve(1);
    queue.runDue();
    EXPECT_EQ(got, std::vector<std::string>{"first"});
    queue.runDue();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PromiseTest, AFailureCarriesItsMessageAndSettlesOnce) {
    std::string message;
    resolver.promise().then(owner, [&](const Result<int>& outcome) {
        ASSERT_FALSE(outcome.ok());
        message = outcome.error();
    });
    resolver.reject("could not read assets/common/a.png");
    // Comes too late: the rejection has settled the promise, so the continuation still sees the
    // failure.
    resolver.resolve(5);
    queue.runDue();
    EXPECT_EQ(message, "could not read assets/common/a.png");
}

TEST_F(PromiseTest, ADisposedOwnersContinuationIsDropped) {
    Owner gone;
    bool ran = false;
    resolver.promise().then(gone, [&](const Result<int>&) { ran = true; });
    gone.dispose();
    resolver.resolve(1);
    queue.runDue();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace brazemire::engine
