#pragma once

namespace brazemire::engine {
class SceneLayout;
}

namespace brazemire {

/// Where stage points fall in a layout that is centred on a wider stage.
class StageUtils {
public:
    /// The layout x of a stage x, in view pixels.
    static double convertViewportToSceneCoordinates(double stageX, const engine::SceneLayout& layout);
};

} // namespace brazemire
