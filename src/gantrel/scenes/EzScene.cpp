#include "gantrel/scenes/EzScene.h"

namespace brazemire::gantrel {

void EzScene::onLayoutReady(engine::SceneLayout& layout) {
    if (_toCallOnStarted) {
        StartCallback callback = std::move(_toCallOnStarted);
        _toCallOnStarted = nullptr;
        callback(layout);
    }
}

} // namespace brazemire::gantrel
