#pragma once

#include "engine/Ease.h"

namespace brazemire::engine {

/// A number that can be set at once or animated towards a target over time: positions, scales, rotation in
/// degrees, anchors, alpha, volumes.
///
/// Setting it ends any animation on it; starting an animation replaces the one running. An animation runs
/// from the value it finds, ends exactly on its target, and one of no duration ends at once. The owner
/// advances it with update(); a value that is not updated stands still.
class AnimatedValue {
public:
    AnimatedValue() = default;
    explicit AnimatedValue(double value) : _value(value) {}

    double get() const { return _value; }
    operator double() const { return _value; }

    /// Sets the value at once and ends any animation.
    void set(double value) {
        _value = value;
        _animating = false;
    }
    AnimatedValue& operator=(double value) {
        set(value);
        return *this;
    }

    /// Animates from the current value to `target` over `seconds`.
    void animateTo(double target, double seconds, Ease ease = nullptr);
    /// Animates by `amount` from the current value over `seconds`.
    void animateBy(double amount, double seconds, Ease ease = nullptr) { animateTo(_value + amount, seconds, ease); }

    bool isAnimating() const { return _animating; }
    /// Where the running animation ends; the value itself when none runs.
    double target() const { return _animating ? _to : _value; }

    /// Advances the running animation; returns whether the value changed.
    bool update(double elapsedSeconds) {
        if (!_animating) {
            return false;
        }
        advance(elapsedSeconds);
        return true;
    }

private:
    void advance(double elapsedSeconds);

    double _value = 0;
    double _from = 0;
    double _to = 0;
    double _duration = 0;
    double _elapsed = 0;
    Ease _ease = nullptr;
    bool _animating = false;
};

} // namespace brazemire::engine
