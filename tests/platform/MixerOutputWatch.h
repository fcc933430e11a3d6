#pragma once

#include <SDL_mixer.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace brazemire::platform::testing {

/// The loudest sample of everything the mixer sent to the device since the last reset.
inline std::atomic<int> loudestOutput = 0;

/// A post-mix hook (`Mix_SetPostMix(watchOutput, nullptr)`) that keeps `loudestOutput` up to date.
inline void watchOutput(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        const int magnitude = std::abs(static_cast<int>(samples[i]));
        int seen = loudestOutput.load();
        while (magnitude > seen && !loudestOutput.compare_exchange_weak(seen, magnitude)) {
        }
    }
}

/// The loudest sample the mixer sends over the next while.
inline int loudestFor(std::chrono::milliseconds howLong) {
    loudestOutput = 0;
    std::this_thread::sleep_for(howLong);
    return loudestOutput.load();
}

} // namespace brazemire::platform::testing
