/*
 * Builds a headless platform with a Runtime on it and steps that runtime for tests; as a
 * constructor has no result to return, a failure of either is thrown.
 */
#include "RuntimeHarness.h"

#include <stdexcept>

namespace brazemire::engine::testing {

RuntimeHarness::RuntimeHarness(AssetFolder& folder, platform::PixelSize canvas) {
    auto made = platform::createHeadlessPlatform({canvas, 0});
    if (!made.ok()) {
        throw std::runtime_error(made.error());
    }
    platform = std::move(made.value());
    Runtime::Options options;
    options.assetsFolder = folder.path();
    options.catalogue = folder.catalogue();
    options.seed = 11;
    // Points into the platform, which the harness therefore keeps alongside the runtime.
    options.steppedClock = &platform->steppedClock();
    auto run = Runtime::create(*platform, std::move(options));
    if (!run.ok()) {
        throw std::runtime_error(run.error());
    }
    runtime = std::move(run.value());
}

bool RuntimeHarness::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        runtime->runFrame();
    }
    // Checks once more, so a condition met by the very last frame still counts.
    return done();
}

void RuntimeHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->runFrame();
    }
}

} // namespace brazemire::engine::testing
