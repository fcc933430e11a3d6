/*
 * Checks two clocks that share one interface: a stepped one that moves only by advance, and a
 * system one that follows real time.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace brazemire::platform {
namespace {

TEST(SteppedClock, MovesOnlyWhenAdvancedAndRoundsWallTimeToMilliseconds) {
    SteppedClock clock(1'768'435'200'000);
    // Sleeping must not move this clock, or the zero below fails.
    clock.sleepUntil(10.0);
    EXPECT_EQ(clock.monotonicSeconds(), 0.0);
    EXPECT_EQ(clock.wallMilliseconds(), 1'768'435'200'000);

    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60.0);
    }
    EXPECT_NEAR(clock.monotonicSeconds(), 1.0, 1e-9);
    EXPECT_EQ(clock.wallMilliseconds(), 1'768'435'201'000);
    // The time past the second is now 0.4 ms, which rounds down. The next step makes it 0.6 ms,
    // which rounds up to 1.
    clock.advance(0.0004);
    EXPECT_EQ(clock.wallMilliseconds(), 1'768'435'201'000);
    clock.advance(0.0002);
    EXPECT_EQ(clock.wallMilliseconds(), 1'768'435'201'001);
}

TEST(SystemClock, SleepsUntilTheTimeAndNotForAPastOne) {
    SystemClock clock;
    const double start = clock.monotonicSeconds();
    clock.sleepUntil(start + 0.02);
    const double woke = clock.monotonicSeconds();
    EXPECT_GE(woke, start + 0.02);
    // A time five seconds gone must return at once, neither waiting nor failing.
    clock.sleepUntil(start - 5.0);
    EXPECT_LT(clock.monotonicSeconds() - woke, 0.01);
    EXPECT_GT(clock.wallMilliseconds(), 1'700'000'000'000);
}

} // namespace
} // namespace brazemire::platform
