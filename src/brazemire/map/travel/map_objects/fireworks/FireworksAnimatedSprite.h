#pragma once

#include "animated_sprite/AnimatedSprite.h"

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire {

/// Fireworks over a location that waits for the player's first visit to unlock, and over the notice that a
/// location has been unlocked. They loop for as long as they are shown and let taps through.
class FireworksAnimatedSprite final : public animated_sprite::AnimatedSprite {
public:
    static constexpr const char* kFlipbook = "world_map/map_ui/fireworks";
    static constexpr const char* kAnimation = "start";

    /// Reads the flipbook from the run's packs; the map's pack must be loaded.
    explicit FireworksAnimatedSprite(engine::AssetLoader& assets);

protected:
    void onStart() override;
};

} // namespace brazemire
