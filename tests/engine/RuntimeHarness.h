#pragma once

#include "AssetFolder.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>

namespace brazemire::engine::testing {

/// A stepped run on the headless platform, over a temporary assets folder.
struct RuntimeHarness {
    explicit RuntimeHarness(AssetFolder& folder, platform::PixelSize canvas = {1025, 771});

    /// Runs frames until `done` holds; false when it still does not after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 600);
    void frames(int count);

    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<Runtime> runtime;
};

} // namespace brazemire::engine::testing
