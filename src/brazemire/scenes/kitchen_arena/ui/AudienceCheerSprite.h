#pragma once

#include "animated_sprite/AnimatedSprite.h"

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire {

/// A row of cheering spectators that pops up at the lower left of the arena when the player's dish hits a
/// theme, and ducks back below the edge two seconds later.
class AudienceCheerSprite final : public animated_sprite::AnimatedSprite {
public:
    static constexpr const char* kFlipbook = "images/ui/audience_cheer";
    static constexpr const char* kCheerAnimation = "cheer";
    static constexpr double kX = 30;
    /// Heights as parts of the arena's natural height: hidden below the edge, and shown.
    static constexpr double kHiddenHeight = 1.1;
    static constexpr double kShownHeight = 0.8;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr double kShownSeconds = 2;

    /// Reads the flipbook from the arena's pack, which must be loaded.
    explicit AudienceCheerSprite(engine::AssetLoader& assets);

    /// Slides the strip up, and down again two seconds later; a later show does not put that off.
    void show();
    void hide();

protected:
    void onStart() override;

private:
    double sceneHeight() const;
};

} // namespace brazemire
