/*
 * Passes each change of the amount through one setter that floors it, notifies listeners, then
 * logs it to the debug overlay.
 */
#include "brazemire/objects/resource/Resource.h"

#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"

#include <algorithm>

namespace brazemire {

void Resource::setAmount(int amount) {
    // Taken before the floor: going from 5 to -3 stores 0 but emits a change of -8.
    const int change = amount - _currentAmount;
    _currentAmount = std::max(amount, 0);
    signalOnAmountChanged.emit(_currentAmount, change);
    logAmount();
}

void Resource::onStart() {
    _logsToOverlay = true;
    logAmount();
}

void Resource::logAmount() {
    engine::Entity* entity = entityPointer();
    if (!_logsToOverlay || entity == nullptr) {
        return;
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entity)) {
        overlay->log(_resourceName + " amount: " + std::to_string(_currentAmount));
    }
}

} // namespace brazemire
