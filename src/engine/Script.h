#pragma once

#include "engine/AnimatedValue.h"
#include "engine/Disposable.h"
#include "engine/Ease.h"
#include "engine/ScriptAction.h"

#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {

class Random;

/// The standard steps of scripts. Each factory gives a fresh step for one runner.
namespace script {

/// Waits the given seconds of its runner's frame time; leftover time goes on to the next step.
std::unique_ptr<ScriptAction> delay(double seconds);
/// Calls a function and finishes at once. The function ends with the runner that runs it.
std::unique_ptr<ScriptAction> call(std::function<void()> function);
/// Runs its steps one after another; time left over by one goes on to the next.
std::unique_ptr<ScriptAction> sequence(std::vector<std::unique_ptr<ScriptAction>> steps);
/// Runs its steps side by side and finishes when the last does.
std::unique_ptr<ScriptAction> parallel(std::vector<std::unique_ptr<ScriptAction>> steps);
/// Runs a step `times` times, or forever when `times` is negative.
std::unique_ptr<ScriptAction> repeat(std::unique_ptr<ScriptAction> step, int times);
/// Animates a value, which lives in `owner`, from where it stands to `target`. Stops when the owner is
/// disposed.
std::unique_ptr<ScriptAction> animateTo(const Disposable& owner, AnimatedValue& value, double target, double seconds,
                                        Ease ease = nullptr);
/// Animates a value by an amount from where it stands when the step starts.
std::unique_ptr<ScriptAction> animateBy(const Disposable& owner, AnimatedValue& value, double amount, double seconds,
                                        Ease ease = nullptr);
/// Makes the runner's entity's sprite jump each frame to a random offset within ± the strengths around where
/// it stood, and puts it back there at the end unless something else moved it meanwhile.
std::unique_ptr<ScriptAction> shake(double xStrength, double yStrength, double seconds, Random& random);

/// Builds a sequence from steps written in a row.
template <typename... Steps>
std::unique_ptr<ScriptAction> sequenceOf(Steps... steps) {
    std::vector<std::unique_ptr<ScriptAction>> list;
    list.reserve(sizeof...(steps));
    (list.push_back(std::move(steps)), ...);
    return sequence(std::move(list));
}

} // namespace script

} // namespace brazemire::engine
