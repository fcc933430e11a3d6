#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire {

class WorldMapScene;

/// Carries the world-map scene to the components that reach it through their own entity rather than being
/// handed the scene: the location registry, its pop-up and the HUD.
class WorldMapManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 41;
    engine::ComponentKind kind() const override { return kKind; }

    explicit WorldMapManager(std::weak_ptr<WorldMapScene> worldMapScene) : _worldMapScene(std::move(worldMapScene)) {}

    /// The scene, or null once it has gone.
    std::shared_ptr<WorldMapScene> get_worldMapScene() const { return _worldMapScene.lock(); }

private:
    std::weak_ptr<WorldMapScene> _worldMapScene;
};

} // namespace brazemire
