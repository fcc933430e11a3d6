#pragma once

#include <functional>
#include <memory>

namespace brazemire::platform {

/// Runs work off the game's thread and hands the results back on it.
///
/// `work` runs on a worker thread and must not touch game state; `done` runs on the game's thread, inside
/// deliver(), never inside post(). Work posted while a previous one runs may finish in any order, but the
/// `done` of the jobs one deliver() finds finished run in the order the jobs were posted.
class Background {
public:
    Background(int threads);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    void post(std::function<void()> work, std::function<void()> done);

    /// Runs the `done` of every finished job. The engine calls it once a frame.
    void deliver();

    /// Waits until nothing is queued or running, then delivers; tests and the driver use it to stay
    /// repeatable.
    void drain();

    /// Waits until nothing is queued or running, and leaves what finished for the next deliver(). The driver
    /// calls it before a frame's end, so that no worker reads the game's time while it moves on.
    void finishRunning();

    /// Waits at most `maxSeconds` until a job has finished or nothing is left to run; whether one finished.
    bool waitForFinished(double maxSeconds);

    /// How many jobs are queued, running or waiting to be delivered.
    int pending() const;

private:
    struct Pool;
    std::unique_ptr<Pool> _pool;
};

} // namespace brazemire::platform
