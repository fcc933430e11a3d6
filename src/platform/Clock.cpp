#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace brazemire::platform {

namespace {

// Every SystemClock counts from the same moment, so times taken from two instances compare.
std::chrono::steady_clock::time_point processStart() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

} // namespace

double SystemClock::monotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart()).count();
}

std::int64_t SystemClock::wallMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepUntil(double monotonicSeconds) {
    const auto target = processStart() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(monotonicSeconds));
    std::this_thread::sleep_until(target);
}

std::int64_t SteppedClock::wallMilliseconds() const {
    return _startWall + static_cast<std::int64_t>(std::floor(_seconds * 1000.0 + 0.5));
}

void SteppedClock::sleepUntil(double) {
    // Simulated time passes only through advance(), so waiting on it would never end.
}

} // namespace brazemire::platform
