/*
 * Passes the library on to the engine's movie player and answers requests to cache a movie with a
 * warning while caching is disabled.
 */
#include "animated_sprite/AnimatedSpritePlayer.h"

#include "gantrel/debug/Debug.h"

namespace brazemire::animated_sprite {

AnimatedSpritePlayer::AnimatedSpritePlayer(std::shared_ptr<engine::MovieLibrary> library)
    : MoviePlayer(std::move(library)) {}

void AnimatedSpritePlayer::cacheAnimation(const std::string& name) {
    if (!isCacheEnabled()) {
        gantrel::Debug::logWarning("Cannot cache animation " + name + ". Cache is disabled");
    }
}

} // namespace brazemire::animated_sprite
