#pragma once

#include <functional>
#include <vector>

namespace brazemire::engine {

/// Where settled promises wait for the next frame: the frame loop runs, once a frame, what was queued before
/// that frame began, so no continuation ever runs inside the call that settled it or asked for it.
class SettleQueue {
public:
    void post(std::function<void()> continuation) { _queued.push_back(std::move(continuation)); }

    /// Runs what was queued before this call; what those runs queue waits for the next call.
    void runDue();
    bool empty() const { return _queued.empty(); }

private:
    std::vector<std::function<void()>> _queued;
    std::vector<std::function<void()>> _running;
};

} // namespace brazemire::engine
