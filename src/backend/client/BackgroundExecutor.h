#pragma once

#include "backend/client/Executor.h"
#include "platform/Background.h"

#include <utility>

namespace brazemire::backend {

/// The platform's worker pool as the embedded backend's executor.
class BackgroundExecutor final : public Executor {
public:
    explicit BackgroundExecutor(platform::Background& background) : _background(background) {}
    void post(std::function<void()> work, std::function<void()> done) override {
        _background.post(std::move(work), std::move(done));
    }
    /// The engine delivers the platform's workers once a frame, at the frame's start; delivering them here too,
    /// in the middle of a frame, would hand the game whatever happened to finish by then.
    void deliver() override {}

private:
    platform::Background& _background;
};

} // namespace brazemire::backend
