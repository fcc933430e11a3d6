#pragma once

#include "engine/Ease.h"
#include "engine/SceneTransition.h"

namespace brazemire::engine {

/// A transition that runs for a set time along an easing; it has finished once the elapsed time reaches the
/// duration. The eased fraction is not clamped, so it may pass 1 on the last update.
class TimedTransition : public SceneTransition {
public:
    explicit TimedTransition(double duration = 0, Ease ease = nullptr);

    double duration() const { return _duration; }
    double elapsed() const { return _elapsed; }

protected:
    /// Restarts the clock; subclasses call it from start().
    void resetClock() { _elapsed = 0; }
    /// Adds time and answers whether the duration has been reached.
    bool advanceClock(double elapsedSeconds);
    /// ease(elapsed / duration); 1 for a transition of no duration.
    double easedFraction() const;

private:
    double _duration;
    Ease _ease;
    double _elapsed = 0;
};

} // namespace brazemire::engine
