#pragma once

namespace brazemire::engine {

class ScriptRunner;

/// One step of a script: a delay, a call, an animation, or steps made of other steps.
class ScriptAction {
public:
    virtual ~ScriptAction() = default;

    /// Advances the step by `elapsedSeconds`. Answers the part of that time left over when the step finished
    /// within it (0 or more), or a negative number while it goes on.
    virtual double update(double elapsedSeconds, ScriptRunner& runner) = 0;
    /// Puts the step back to its beginning, for a repeat.
    virtual void restart() = 0;
};

} // namespace brazemire::engine
