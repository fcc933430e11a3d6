/*
 * Takes the queued batch aside and runs it, so continuations posted meanwhile wait.
 */
#include "engine/SettleQueue.h"

namespace brazemire::engine {

void SettleQueue::runDue() {
    _running.swap(_queued);
    for (auto& continuation : _running) {
        auto run = std::move(continuation);
        run();
    }
    _running.clear();
}

} // namespace brazemire::engine
