#pragma once

#include <cstdint>

namespace brazemire::platform {

/// The one source of time. The game reads it; the driver steps a stand-in of its own.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start, never going back.
    virtual double monotonicSeconds() const = 0;
    /// Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t wallMilliseconds() const = 0;
    /// Waits until monotonicSeconds() reaches the given time; returns at once when it has passed.
    virtual void sleepUntil(double monotonicSeconds) = 0;
};

/// The computer's own clocks.
class SystemClock final : public Clock {
public:
    double monotonicSeconds() const override;
    std::int64_t wallMilliseconds() const override;
    void sleepUntil(double monotonicSeconds) override;
};

/// A clock that moves only when told: 60 steps a simulated second under the driver. sleepUntil() returns at
/// once without moving it, so a loop written for the system clock runs flat out.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(std::int64_t startWallMilliseconds) : _startWall(startWallMilliseconds) {}

    double monotonicSeconds() const override { return _seconds; }
    std::int64_t wallMilliseconds() const override;
    void sleepUntil(double monotonicSeconds) override;
    void advance(double seconds) { _seconds += seconds; }

private:
    std::int64_t _startWall;
    double _seconds = 0;
};

} // namespace brazemire::platform
