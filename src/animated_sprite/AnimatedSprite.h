#pragma once

#include "animated_sprite/AnimationSet.h"
#include "engine/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Entity;
class Flipbook;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {

class AnimatedSpritePlayer;

/// A sprite that shows one of several named picture sequences read from a flipbook folder: it loops one, or
/// plays one once and then goes back to the loop. It draws nothing itself; its pictures hang on a child
/// entity, shifted by the offset of the animation last started.
///
/// A flipbook folder "a/b/name" holds "name.json" with "textureArray" (picture paths relative to the folder)
/// and "animations" (name: "frameArray" of picture indexes, "fps", "xOffset", "yOffset"). Each picture of
/// an animation shows for 1 / (ANIMATION_SPEED_DIVIDER × "fps") seconds.
class AnimatedSprite : public engine::Sprite {
public:
    static constexpr double ANIMATION_SPEED_DIVIDER = 10;

    explicit AnimatedSprite(bool cacheAnimationOnSetup = true);

    /// Reads the flipbook of `directory` and fetches its pictures; call it before the sprite is added to an
    /// entity. False, with a warning, when the file is missing or is not a flipbook.
    bool setupFromFile(engine::AssetLoader& assets, const std::string& directory, bool required = true);
    /// Puts an animation into the table, replacing one of the same name. Only setupFromFile turns the table
    /// into flipbooks.
    void addAnimation(const std::string& name, std::vector<int> frames,
                      double secondsPerPicture = AnimationSet::kDefaultSecondsPerPicture, double xOffset = 0,
                      double yOffset = 0);
    /// Loops the named animation; without `restart` a loop of that name already running goes on.
    void loopAnimation(const std::string& name, bool restart = true);
    /// Plays the named animation once, then the loop shows again.
    void playAnimation(const std::string& name, bool restart = true);
    /// Whether the table holds the name; a name it lacks is warned about.
    bool isAnimationExisting(const std::string& name) const;
    void cacheAnimationList();

    /// The player, once the sprite is on an entity; null before and after disposal.
    const std::shared_ptr<AnimatedSpritePlayer>& player() const { return _player; }
    /// The sprite that carries the current animation's offset; null before the sprite is on an entity.
    const std::shared_ptr<engine::Sprite>& offsetSprite() const { return _offsetSprite; }

protected:
    void onAdded() override;
    void onDispose() override;

private:
    bool startAnimation(const std::string& name);
    void buildFlipbooks(engine::AssetLoader& assets, bool required);

    std::map<std::string, AnimationSet, std::less<>> _animations;
    std::vector<std::string> _pictures;
    std::vector<std::shared_ptr<engine::Flipbook>> _flipbooks;
    std::shared_ptr<engine::Entity> _playerEntity;
    std::shared_ptr<AnimatedSpritePlayer> _player;
    std::shared_ptr<engine::Sprite> _offsetSprite;
    bool _cacheAnimationOnSetup;
    bool _isSetUp = false;
};

} // namespace brazemire::animated_sprite
