#pragma once

#include "engine/MoviePlayer.h"

#include <memory>
#include <string>

namespace brazemire::animated_sprite {

/// The movie player a flipbook sprite drives. Its cache stays off, so every loop and one-shot starts a fresh
/// movie from its first picture.
class AnimatedSpritePlayer final : public engine::MoviePlayer {
public:
    explicit AnimatedSpritePlayer(std::shared_ptr<engine::MovieLibrary> library);

    /// Asks for the named movie to be kept ready. Refused, with a warning, while the cache is off; with it on
    /// the engine's player keeps each movie it makes on its own.
    void cacheAnimation(const std::string& name);
};

} // namespace brazemire::animated_sprite
