/*
 * Stops the sound on disposal, but only if it has not ended and its mixer still lives.
 */
#include "engine/Playback.h"

namespace brazemire::engine {

void Playback::onDispose() {
    if (!_ended && _audio && _mixerAlive && _mixerAlive->alive()) {
        _audio->stop(_id);
    }
    _ended = true;
}

} // namespace brazemire::engine
