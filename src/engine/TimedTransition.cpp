#include "engine/TimedTransition.h"

namespace brazemire::engine {

TimedTransition::TimedTransition(double duration, Ease ease) : _duration(duration), _ease(ease) {}

namespace {

/// Frame times add up with rounding; a duration reached to within this counts as reached.
constexpr double kTimeTolerance = 1e-9;

} // namespace

bool TimedTransition::advanceClock(double elapsedSeconds) {
    _elapsed += elapsedSeconds;
    return _elapsed + kTimeTolerance >= _duration;
}

double TimedTransition::easedFraction() const {
    if (_duration <= 0) {
        return 1;
    }
    const double fraction = _elapsed / _duration;
    return _ease ? _ease(fraction) : fraction;
}

} // namespace brazemire::engine
