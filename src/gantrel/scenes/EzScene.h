#pragma once

#include "engine/EditorScene.h"
#include "engine/Signal.h"

#include <functional>
#include <string>

namespace brazemire::gantrel {

/// The director scene of one screen: it builds the layout of its name and then hands the built layout to
/// its start callback, which is where the screen's controller joins it.
class EzScene final : public engine::EditorScene {
public:
    using StartCallback = std::function<void(engine::SceneLayout& layout)>;

    explicit EzScene(std::string sceneName, StartCallback onStarted = {}, bool opaque = true)
        : engine::EditorScene(sceneName, opaque), _sceneName(std::move(sceneName)),
          _toCallOnStarted(std::move(onStarted)) {}

    const std::string& sceneName() const { return _sceneName; }

    /// The scene has started: its layout is built and its controller added, or the layout was missing.
    engine::Signal<> signalArrived;

protected:
    void onStart() override;
    void onLayoutReady(engine::SceneLayout& layout) override;

private:
    std::string _sceneName;
    StartCallback _toCallOnStarted;
};

} // namespace brazemire::gantrel
