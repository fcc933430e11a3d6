#pragma once

#include <functional>

namespace brazemire::backend {

/// Runs work off the game's thread and hands its completion back on that thread, on a later frame.
class Executor {
public:
    virtual ~Executor() = default;
    /// `work` runs on a worker; `done` runs on the game's thread inside deliver(), never inside post().
    virtual void post(std::function<void()> work, std::function<void()> done) = 0;
    /// Runs the completions of finished work; called once a frame.
    virtual void deliver() = 0;
};

} // namespace brazemire::backend
