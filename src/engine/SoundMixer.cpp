/*
 * Starts sounds, keeps the playbacks that are running and brings them up to date each frame.
 * onUpdate() notices which sounds have ended, advances the volume of the others and sends it on
 * only when it changed, then drops the ended ones from the list.
 */
#include "engine/SoundMixer.h"

#include "engine/Playback.h"
#include "engine/Sound.h"
#include "platform/Audio.h"

#include <algorithm>

namespace brazemire::engine {

namespace {

constexpr double kLoudest = 2;

double clampVolume(double volume) {
    return std::clamp(volume, 0.0, kLoudest);
}

} // namespace

std::shared_ptr<Playback> SoundMixer::play(const std::shared_ptr<Sound>& sound, bool loop, double volume) {
    if (isDisposed() || !sound || !sound->data()) {
        return nullptr;
    }
    const double start = clampVolume(volume);
    const platform::PlaybackId id = _audio.play(sound->data(), loop, start);
    auto playback = std::make_shared<Playback>(id, loop, start);
    playback->_sentVolume = start;
    playback->_audio = &_audio;
    playback->_mixerAlive = lifeToken();
    // An id of 0 gives the caller a playback that has already ended, not null, and it never enters
    // the list.
    if (id == 0) {
        playback->_ended = true;
        return playback;
    }
    _playing.push_back(playback);
    return playback;
}

void SoundMixer::setMasterVolume(double volume) {
    _audio.setMasterVolume(clampVolume(volume));
}

double SoundMixer::masterVolume() const {
    return _audio.masterVolume();
}

void SoundMixer::setPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    if (paused) {
        _audio.pauseAll();
    } else {
        _audio.resumeAll();
    }
}

std::size_t SoundMixer::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_playing.begin(), _playing.end(), [](const auto& playback) { return playback->isPlaying(); }));
}

void SoundMixer::onUpdate(double elapsedSeconds) {
    for (const auto& playback : _playing) {
        if (playback->_ended) {
            continue;
        }
        // The audio isn't asked while the mixer is paused, so a paused sound isn't taken for a
        // finished one.
        if (!_paused && !_audio.isPlaying(playback->_id)) {
            playback->_ended = true;
            continue;
        }
        playback->volume.update(elapsedSeconds);
        // A volume animated to 2.5 is sent as 2 once, and not again while it stays above the
        // limit.
        const double volume = clampVolume(playback->volume);
        if (volume != playback->_sentVolume) {
            _audio.setVolume(playback->_id, volume);
            playback->_sentVolume = volume;
        }
    }
    std::erase_if(_playing, [](const auto& playback) { return playback->_ended; });
}

void SoundMixer::onDispose() {
    for (const auto& playback : _playing) {
        _audio.stop(playback->_id);
        // Marked as well as stopped, since callers may hold the playback after the list is
        // cleared.
        playback->_ended = true;
    }
    _playing.clear();
    Component::onDispose();
}

} // namespace brazemire::engine
