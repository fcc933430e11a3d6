#include "engine/AnimatedValue.h"

namespace brazemire::engine {

void AnimatedValue::animateTo(double target, double seconds, Ease ease) {
    if (seconds <= 0) {
        set(target);
        return;
    }
    _from = _value;
    _to = target;
    _duration = seconds;
    _elapsed = 0;
    _ease = ease;
    _animating = true;
}

namespace {

/// Frame times add up with rounding; an animation within this of its end has ended.
constexpr double kTimeTolerance = 1e-9;

} // namespace

void AnimatedValue::advance(double elapsedSeconds) {
    _elapsed += elapsedSeconds;
    if (_elapsed + kTimeTolerance >= _duration) {
        _value = _to;
        _animating = false;
        return;
    }
    const double fraction = _elapsed / _duration;
    const double eased = _ease ? _ease(fraction) : fraction;
    _value = _from + (_to - _from) * eased;
}

} // namespace brazemire::engine
