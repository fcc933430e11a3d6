/*
 * Implements the steps scripts are built from and the factories that hand them out as
 * ScriptAction. An update takes the frame's time and answers the part it didn't need, or a
 * negative number while the step goes on; sequences and repeats feed that leftover to whatever
 * comes next. Progress lives in the step's own fields, so restart() has to clear it before another
 * round. A child step may dispose the runner, which the composite steps check after updating it.
 */
#include "engine/Script.h"

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace brazemire::engine::script {

namespace {

/// Frame times add up with rounding; a delay reached to within this counts as reached, so that sixty steps of
/// 1/60 s make one second.
constexpr double kTimeTolerance = 1e-9;
constexpr double kUnfinished = -1;

class Delay final : public ScriptAction {
public:
    explicit Delay(double seconds) : _seconds(seconds) {}

    double update(double elapsedSeconds, ScriptRunner&) override {
        _elapsed += elapsedSeconds;
        // With 0.5 s to wait and frames of 0.2 s, the third frame reaches 0.6 s and leaves 0.1 s
        // over. A sum just short of the target but within the tolerance would leave a tiny
        // negative number, which callers read as unfinished, so max() makes it 0.
        if (_elapsed + kTimeTolerance >= _seconds) {
            return std::max(0.0, _elapsed - _seconds);
        }
        return kUnfinished;
    }
    void restart() override { _elapsed = 0; }

private:
    double _seconds;
    double _elapsed = 0;
};

class Call final : public ScriptAction {
public:
    explicit Call(std::function<void()> function) : _function(std::move(function)) {}

    double update(double elapsedSeconds, ScriptRunner&) override {
        if (!_done && _function) {
            // Set before the call, so that reaching this step again from inside the function
            // doesn't call it twice.
            _done = true;
            // The runner keeps this step alive while it runs, so the function can come back after the call.
            auto function = std::move(_function);
            function();
            // Put back so that the function can be called again after a restart.
            _function = std::move(function);
        }
        _done = true;
        return elapsedSeconds;
    }
    void restart() override { _done = false; }

private:
    std::function<void()> _function;
    bool _done = false;
};

class Sequence final : public ScriptAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<ScriptAction>> steps) : _steps(std::move(steps)) {}

    double update(double elapsedSeconds, ScriptRunner& runner) override {
        double left = elapsedSeconds;
        // _current lasts between frames, so each frame resumes at the unfinished step. With
        // delay(0.1), a call and delay(1), a frame of 0.25 s runs the first two and gives the last
        // 0.15 s. An empty sequence hands back all the time.
        while (_current < _steps.size()) {
            left = _steps[_current]->update(left, runner);
            // Once the runner is disposed no later step may run, even if this one finished.
            if (left < 0 || runner.isDisposed()) {
                return kUnfinished;
            }
            ++_current;
        }
        return left;
    }
    void restart() override {
        _current = 0;
        for (auto& step : _steps) {
            step->restart();
        }
    }

private:
    std::vector<std::unique_ptr<ScriptAction>> _steps;
    std::size_t _current = 0;
};

class Parallel final : public ScriptAction {
public:
    // _left can take its size from the moved-in _steps only because _steps is declared first:
    // members are initialised in declaration order.
    explicit Parallel(std::vector<std::unique_ptr<ScriptAction>> steps)
        : _steps(std::move(steps)), _left(_steps.size(), kUnfinished) {}

    double update(double elapsedSeconds, ScriptRunner& runner) override {
        bool allDone = true;
        double smallestLeft = elapsedSeconds;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            // A finished step has 0 or more here and isn't updated again until restart() marks it
            // unfinished.
            if (_left[i] < 0) {
                _left[i] = _steps[i]->update(elapsedSeconds, runner);
                if (runner.isDisposed()) {
                    return kUnfinished;
                }
            }
            if (_left[i] < 0) {
                allDone = false;
            } else {
                smallestLeft = std::min(smallestLeft, _left[i]);
            }
        }
        if (!allDone) {
            return kUnfinished;
        }
        return smallestLeft;
    }
    void restart() override {
        std::fill(_left.begin(), _left.end(), kUnfinished);
        for (auto& step : _steps) {
            step->restart();
        }
    }

private:
    std::vector<std::unique_ptr<ScriptAction>> _steps;
    std::vector<double> _left;
};

class Repeat final : public ScriptAction {
public:
    Repeat(std::unique_ptr<ScriptAction> step, int times) : _step(std::move(step)), _times(times) {}

    double update(double elapsedSeconds, ScriptRunner& runner) override {
        // Zero rounds never touch the step. A negative count passes this test and never meets the
        // one that ends the loop.
        if (_times == 0) {
            return elapsedSeconds;
        }
        double left = elapsedSeconds;
        while (true) {
            const double before = left;
            // For repeat(delay(0.1), 3) and a frame of 0.25 s, two rounds leave 0.15 s and then
            // 0.05 s, and the third goes on with 0.05 s on its clock.
            left = _step->update(left, runner);
            if (left < 0 || runner.isDisposed()) {
                return kUnfinished;
            }
            ++_done;
            if (_times > 0 && _done >= _times) {
                return left;
            }
            _step->restart();
            // A round that took no time would loop forever within one frame: the next round waits a frame.
            if (left >= before) {
                return kUnfinished;
            }
        }
    }
    void restart() override {
        _done = 0;
        _step->restart();
    }

private:
    std::unique_ptr<ScriptAction> _step;
    int _times;
    int _done = 0;
};

class Animate final : public ScriptAction {
public:
    Animate(const Disposable& owner, AnimatedValue& value, double amount, bool relative, double seconds, Ease ease)
        : _owner(owner.lifeToken()), _value(value), _amount(amount), _relative(relative), _seconds(seconds),
          _ease(ease) {}

    double update(double elapsedSeconds, ScriptRunner&) override {
        // Has to come before any use of _value, which lives in the owner and may be gone with it.
        // Handing back all the time lets a surrounding sequence go on.
        if (!_owner->alive()) {
            return elapsedSeconds;
        }
        // The start is read at the first update, not at construction, so an animation late in a
        // sequence begins where earlier steps left the value. Going by 5 from 10 leads to 15, and
        // after a restart there to 20.
        if (!_started) {
            _started = true;
            _from = _value.get();
            _to = _relative ? _from + _amount : _amount;
        }
        _elapsed += elapsedSeconds;
        // The end sets the target itself, not an eased value. A duration of 0 finishes here too,
        // which keeps the division below from dividing by zero.
        if (_elapsed + kTimeTolerance >= _seconds) {
            _value.set(_to);
            return std::max(0.0, _elapsed - _seconds);
        }
        const double fraction = _elapsed / _seconds;
        // Without an ease the course is linear: from 0 to 10 over 2 s, 0.5 s gives a fraction of
        // 0.25 and a value of 2.5.
        _value.set(_from + (_to - _from) * (_ease ? _ease(fraction) : fraction));
        return kUnfinished;
    }
    void restart() override {
        _started = false;
        _elapsed = 0;
    }

private:
    std::shared_ptr<LifeToken> _owner;
    AnimatedValue& _value;
    double _amount;
    bool _relative;
    double _seconds;
    Ease _ease;
    double _from = 0;
    double _to = 0;
    double _elapsed = 0;
    bool _started = false;
};

class Shake final : public ScriptAction {
public:
    Shake(double xStrength, double yStrength, double seconds, Random& random)
        : _xStrength(xStrength), _yStrength(yStrength), _seconds(seconds), _random(random) {}

    double update(double elapsedSeconds, ScriptRunner& runner) override {
        Entity* entity = runner.entityPointer();
        Sprite* sprite = entity ? entity->sprite() : nullptr;
        if (!sprite) {
            return elapsedSeconds;
        }
        if (!_started) {
            _started = true;
            _home = {sprite->x, sprite->y};
            _placed = _home;
        } else if (sprite->x.get() != _placed.x || sprite->y.get() != _placed.y) {
            // The sprite isn't where this step last put it, so something else moved it. From then
            // until a restart the shake only runs out its time and writes no position, not even
            // the one it started from.
            _movedByOthers = true;
        }
        _elapsed += elapsedSeconds;
        if (_elapsed + kTimeTolerance >= _seconds) {
            if (!_movedByOthers) {
                sprite->setXY(_home.x, _home.y);
            }
            return std::max(0.0, _elapsed - _seconds);
        }
        if (!_movedByOthers) {
            // Offsets count from _home, not from the last place, so they don't add up to a drift.
            // A draw of 0.75 with strength 4 gives 0.5 * 4 = 2.
            _placed = {_home.x + (2 * _random.next() - 1) * _xStrength,
                       _home.y + (2 * _random.next() - 1) * _yStrength};
            sprite->setXY(_placed.x, _placed.y);
        }
        return kUnfinished;
    }
    void restart() override {
        _started = false;
        _movedByOthers = false;
        _elapsed = 0;
    }

private:
    double _xStrength;
    double _yStrength;
    double _seconds;
    Random& _random;
    Point _home;
    Point _placed;
    double _elapsed = 0;
    bool _started = false;
    bool _movedByOthers = false;
};

} // namespace

std::unique_ptr<ScriptAction> delay(double seconds) {
    return std::make_unique<Delay>(seconds);
}

std::unique_ptr<ScriptAction> call(std::function<void()> function) {
    return std::make_unique<Call>(std::move(function));
}

std::unique_ptr<ScriptAction> sequence(std::vector<std::unique_ptr<ScriptAction>> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}

std::unique_ptr<ScriptAction> parallel(std::vector<std::unique_ptr<ScriptAction>> steps) {
    return std::make_unique<Parallel>(std::move(steps));
}

std::unique_ptr<ScriptAction> repeat(std::unique_ptr<ScriptAction> step, int times) {
    return std::make_unique<Repeat>(std::move(step), times);
}

std::unique_ptr<ScriptAction> animateTo(const Disposable& owner, AnimatedValue& value, double target, double seconds,
                                        Ease ease) {
    return std::make_unique<Animate>(owner, value, target, false, seconds, ease);
}

std::unique_ptr<ScriptAction> animateBy(const Disposable& owner, AnimatedValue& value, double amount, double seconds,
                                        Ease ease) {
    return std::make_unique<Animate>(owner, value, amount, true, seconds, ease);
}

std::unique_ptr<ScriptAction> shake(double xStrength, double yStrength, double seconds, Random& random) {
    return std::make_unique<Shake>(xStrength, yStrength, seconds, random);
}

} // namespace brazemire::engine::script
