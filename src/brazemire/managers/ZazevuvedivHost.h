#pragma once

#include <memory>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire::pallimo {
class SequenceHandler;
}

namespace brazemire {

/// What the villain's meter needs of the world map that shows it: the entity its endings run under, the lost
/// ending itself and the meter's pop-up. The world-map scene answers it.
class ZazevuvedivHost {
public:
    virtual ~ZazevuvedivHost() = default;

    /// The scene's own entity; the lost ending runs on a new child of it and ends with the scene.
    virtual std::shared_ptr<engine::Entity> sceneEntity() const = 0;
    /// A new ending of a lost game, not yet started.
    virtual std::shared_ptr<pallimo::SequenceHandler> makeLostEnding() = 0;
    /// The meter's pop-up, showing this meter and the villain search.
    virtual std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivPopUp(bool firstTick) = 0;
};

} // namespace brazemire
