#include "engine/ScriptRunner.h"

#include <algorithm>

namespace brazemire::engine {

std::shared_ptr<ScriptHandle> ScriptRunner::run(std::unique_ptr<ScriptAction> script) {
    auto handle = std::make_shared<ScriptHandle>();
    if (isDisposed() || !script) {
        handle->dispose();
        return handle;
    }
    _running.push_back({std::move(script), handle});
    return handle;
}

void ScriptRunner::stopAll() {
    for (auto& running : _running) {
        if (!running.handle->isDisposed()) {
            running.handle->dispose();
        }
    }
    dropFinished();
}

std::size_t ScriptRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        _running.begin(), _running.end(), [](const Running& running) { return !running.handle->isDisposed(); }));
}

void ScriptRunner::onUpdate(double elapsedSeconds) {
    _updating = true;
    const std::size_t startedBefore = _running.size();
    // Scripts started by a step of this runner join the same update, without frame time of their own yet.
    for (std::size_t i = 0; i < _running.size() && !isDisposed(); ++i) {
        if (_running[i].handle->isDisposed()) {
            continue;
        }
        ScriptAction* script = _running[i].script.get();
        const double left = script->update(i < startedBefore ? elapsedSeconds : 0, *this);
        if (left >= 0) {
            _running[i].handle->dispose();
        }
    }
    _updating = false;
    dropFinished();
}

void ScriptRunner::dropFinished() {
    // A script is never destroyed while one of its steps may still be running.
    if (_updating) {
        return;
    }
    std::erase_if(_running, [](const Running& running) { return running.handle->isDisposed(); });
}

void ScriptRunner::onDispose() {
    stopAll();
    Component::onDispose();
}

} // namespace brazemire::engine
