#pragma once

#include <memory>

namespace brazemire::engine {

class Entity;
class Sprite;

/// The animation of one scene change. The director starts it with the outgoing and the incoming scene (either
/// may be null), updates it once a frame until it answers that it has finished, then completes it; a
/// transition cut short by another scene change is completed at once.
class SceneTransition {
public:
    virtual ~SceneTransition() = default;

    virtual void start(const std::shared_ptr<Entity>& outgoing, const std::shared_ptr<Entity>& incoming) = 0;
    /// Advances the animation; answers whether it has finished.
    virtual bool update(double elapsedSeconds) = 0;
    /// Puts both scenes in their final state.
    virtual void complete() = 0;

protected:
    /// The sprite of a scene's entity, an empty container added when it has none, which carries the whole
    /// scene; null for a disposed scene.
    static std::shared_ptr<Sprite> containerSprite(Entity& scene);
};

} // namespace brazemire::engine
