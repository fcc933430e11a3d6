#pragma once

#include "engine/EditorObject.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::animated_sprite {

class AnimatedSprite;

/// A flipbook that a layout places: at start it builds an AnimatedSprite from its directory, puts it where
/// the placeholder picture stood and starts its first animation.
class AnimatedSpriteObject : public engine::EditorObject {
public:
    /// The path layouts place this class by.
    static constexpr const char* kClassPath = "animated_sprite.AnimatedSpriteObject";

    AnimatedSpriteObject();

    /// Builds the sprite from `directory`; a second set-up is refused with a warning.
    void setupAnimatedSprite(engine::AssetLoader& assets);
    /// Puts the sprite where the placeholder picture was, or where the layout placed the object when there
    /// is none, and makes it this object's sprite.
    void replaceCreatorObjectSprite(const std::shared_ptr<AnimatedSprite>& animatedSprite);

    const std::shared_ptr<AnimatedSprite>& get_animatedSprite() const { return _animatedSprite; }
    bool get_isSetup() const { return _isSetup; }

protected:
    void onStart() override;

    std::optional<std::string> directory;
    std::optional<std::string> startingAnimation;
    bool setupOnStartup = true;
    bool playOnStartup = true;
    bool loopStartingAnimation = true;

private:
    std::shared_ptr<AnimatedSprite> _animatedSprite;
    bool _isSetup = false;
};

} // namespace brazemire::animated_sprite
