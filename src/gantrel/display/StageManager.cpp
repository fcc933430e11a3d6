/*
 * Holds a quality value that drops to MEDIUM when the stage is deactivated and returns to the kept
 * value when it is activated or a resize has been handled. onStart connects the stage's signals to
 * these methods, and each change is also logged to the debug overlay.
 */
#include "gantrel/display/StageManager.h"

#include "engine/Entity.h"
#include "engine/Stage.h"
#include "gantrel/debug/DebugOverlay.h"

#include <string>

namespace brazemire::gantrel {

std::string_view stageQualityName(StageQuality quality) {
    return quality == StageQuality::HIGH ? "HIGH" : "MEDIUM";
}

void StageManager::deactivate() {
    setQuality(StageQuality::MEDIUM);
    logToOverlay("DEACTIVATED. Switched to ");
}

void StageManager::activate() {
    setQuality(_currentStageQuality);
    logToOverlay("ACTIVATED. Switched to ");
}

void StageManager::onStart() {
    _currentStageQuality = StageQuality::HIGH;
    engine::Entity* root = entityPointer();
    auto stage = root != nullptr ? root->getComponent<engine::Stage>() : nullptr;
    // Without a stage nothing is connected, and the quality changes only when activate or
    // deactivate is called directly.
    if (!stage) {
        return;
    }
    stage->signalDeactivated.connect(*this, [this] { deactivate(); });
    stage->signalActivated.connect(*this, [this] { activate(); });
    stage->signalResized.connect(*this, [this] { onResized(); });
}

void StageManager::onResized() {
    setQuality(StageQuality::MEDIUM);
    logToOverlay("Mid RESIZED. Switched to ");
    setQuality(_currentStageQuality);
    logToOverlay("After RESIZED. Switched to ");
}

void StageManager::logToOverlay(std::string_view prefix) {
    engine::Entity* root = entityPointer();
    if (auto overlay = root != nullptr ? root->getComponent<DebugOverlay>() : nullptr) {
        // Names the quality as it is now, so callers must set it before they log.
        overlay->log(std::string(prefix) + std::string(stageQualityName(_quality)));
    }
}

} // namespace brazemire::gantrel
