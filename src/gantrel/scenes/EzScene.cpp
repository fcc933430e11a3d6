/*
 * Runs the start callback at most once, when the layout is ready, and emits signalArrived after
 * the base start unless disposed by then.
 */
#include "gantrel/scenes/EzScene.h"

namespace brazemire::gantrel {

void EzScene::onStart() {
    engine::EditorScene::onStart();
    if (!isDisposed()) {
        signalArrived.emit();
    }
}

void EzScene::onLayoutReady(engine::SceneLayout& layout) {
    if (_toCallOnStarted) {
        StartCallback callback = std::move(_toCallOnStarted);
        _toCallOnStarted = nullptr;
        callback(layout);
    }
}

} // namespace brazemire::gantrel
