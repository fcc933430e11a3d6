/*
 * Finds sounds by path and plays them through components on the same entity. The play calls end in
 * start(), which gets the sound from the AssetLoader and passes it to the SoundMixer. Both are
 * looked up again for each call, and if either is absent nothing plays.
 */
#include "gantrel/audio/AudioPlayer.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Playback.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/Sound.h"
#include "engine/SoundMixer.h"
#include "gantrel/debug/Debug.h"

#include <cmath>

namespace brazemire::gantrel {

std::shared_ptr<engine::Sound> AudioPlayer::getSound(const std::string& path, bool mustExist) {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? owner->getComponent<engine::AssetLoader>() : nullptr;
    // A missing entity or asset store ends up like a missing sound: a warning and null.
    auto sound = assets ? assets->getSound(path, mustExist) : nullptr;
    if (!sound) {
        Debug::logWarning("Audio at " + path + " cannot be found!");
    }
    return sound;
}

std::shared_ptr<engine::Playback> AudioPlayer::playAudio(const std::string& path, double volume, bool mustExist) {
    return start(path, false, volume, mustExist);
}

std::shared_ptr<engine::Playback> AudioPlayer::loopAudio(const std::string& path, double volume, bool mustExist) {
    return start(path, true, volume, mustExist);
}

void AudioPlayer::playRandomAudioFromArray(std::span<const std::string> paths, double volume, bool mustExist) {
    engine::Entity* owner = entityPointer();
    auto services = owner != nullptr ? owner->getComponent<engine::RuntimeServices>() : nullptr;
    // An empty list must stop here, since the index would be 0 with no element behind it.
    if (paths.empty() || !services) {
        return;
    }
    // Needs next() to be at least 0 and below 1: with three paths, 0.7 gives floor(2.1) = 2, the
    // last index.
    const auto index =
        static_cast<std::size_t>(std::floor(static_cast<double>(paths.size()) * services->random().next()));
    playAudio(paths[index], volume, mustExist);
}

bool AudioPlayer::doesAudioExist(const std::string& path) {
    return getSound(path, false) != nullptr;
}

std::shared_ptr<engine::Playback> AudioPlayer::start(const std::string& path, bool loop, double volume,
                                                     bool mustExist) {
    // Looked up before the mixer, so a missing sound is warned about even without one.
    auto sound = getSound(path, mustExist);
    engine::Entity* owner = entityPointer();
    auto mixer = owner != nullptr ? owner->getComponent<engine::SoundMixer>() : nullptr;
    if (!sound || !mixer) {
        return nullptr;
    }
    return mixer->play(sound, loop, volume);
}

} // namespace brazemire::gantrel
