/*
 * Holds one looping playback together with its path and swaps the two in loopBGM, which the fades
 * build on by starting a track at volume 0 and animating it upwards. Requests for a new track pass
 * the mute test, while stopping and fading act on whatever playback is held. Delayed steps run
 * through afterDelay and work on the state found when the delay ends, not on the state at the time
 * of the request.
 */
#include "brazemire/audio/BGMPlayer.h"

#include "brazemire/config/DebugConfig.h"
#include "engine/Entity.h"
#include "engine/Playback.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

BGMPlayer::BGMPlayer(MusicMutedSwitch musicMuted) : _musicMuted(std::move(musicMuted)) {}

bool BGMPlayer::isMusicMuted() {
    return _musicMuted ? _musicMuted() : DebugConfig::isOn("muteBGMOnly", entityPointer());
}

std::shared_ptr<engine::Playback> BGMPlayer::loopBGM(const std::string& path, double volume) {
    // Muting refuses the request but does not stop a track that is already playing.
    if (isMusicMuted()) {
        return nullptr;
    }
    // The path outlives stopCurrentBGM, so the playback is tested too; by path alone a stopped
    // track could never be started again. The `volume` argument has no effect on a track that goes
    // on playing.
    if (_currentlyPlayingBGM && _currentlyPlayingBGMPath == path) {
        return _currentlyPlayingBGM;
    }
    auto audio = audioPlayer();
    auto playback = audio ? audio->loopAudio(path, volume, false) : nullptr;
    if (!playback) {
        gantrel::Debug::logWarning("Could not get the bgm for " + path);
        return _currentlyPlayingBGM;
    }
    // The old track is disposed only once the new one exists, which is why a failed start above
    // can still return the old one.
    if (_currentlyPlayingBGM) {
        _currentlyPlayingBGM->dispose();
    }
    _currentlyPlayingBGM = std::move(playback);
    _currentlyPlayingBGMPath = path;
    return _currentlyPlayingBGM;
}

void BGMPlayer::stopCurrentBGM() {
    if (_currentlyPlayingBGM) {
        _currentlyPlayingBGM->dispose();
        _currentlyPlayingBGM.reset();
    }
}

std::shared_ptr<engine::Playback> BGMPlayer::fadeOutBGM(double seconds, bool stopAfterwards) {
    if (!_currentlyPlayingBGM) {
        return nullptr;
    }
    _currentlyPlayingBGM->volume.animateTo(0, seconds);
    if (stopAfterwards) {
        // Whatever plays when the fade has run its time is stopped, even a track started meanwhile.
        afterDelay(seconds, [](BGMPlayer& player) { player.stopCurrentBGM(); });
    }
    return _currentlyPlayingBGM;
}

void BGMPlayer::fadeInPreviousBGM(double volume, double seconds) {
    if (_currentlyPlayingBGM) {
        _currentlyPlayingBGM->volume.animateTo(volume, seconds);
    }
}

std::shared_ptr<engine::Playback> BGMPlayer::fadeInBGM(const std::string& path, double volume, double seconds) {
    auto playback = loopBGM(path, 0);
    if (playback) {
        playback->volume.animateTo(volume, seconds);
    }
    return playback;
}

void BGMPlayer::crossFadeTo(const std::string& bgmPath, double volume, double crossFadeDuration) {
    // A cross-fade of 3 seconds spends 1.5 fading out and 1.5 fading in.
    const double half = crossFadeDuration / 2;
    if (_currentlyPlayingBGM) {
        _currentlyPlayingBGM->volume.animateTo(0, half);
    }
    afterDelay(half, [bgmPath, volume, half](BGMPlayer& player) {
        // The stop has to come first, since loopBGM would otherwise hand back the same track still
        // running instead of restarting it.
        player.stopCurrentBGM();
        if (auto playback = player.loopBGM(bgmPath, 0)) {
            playback->volume.animateTo(volume, half);
        }
    });
}

bool BGMPlayer::canPlayBGM(const std::string& path) {
    auto audio = audioPlayer();
    return audio && audio->doesAudioExist(path);
}

void BGMPlayer::onDispose() {
    stopCurrentBGM();
    Component::onDispose();
}

std::shared_ptr<gantrel::AudioPlayer> BGMPlayer::audioPlayer() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponent<gantrel::AudioPlayer>() : nullptr;
}

void BGMPlayer::afterDelay(double seconds, std::function<void(BGMPlayer&)> action) {
    // The pending call must not keep the player alive. shared_from_this also requires that a
    // shared pointer already owns the player, so this cannot be called from the constructor.
    std::weak_ptr<BGMPlayer> self = std::static_pointer_cast<BGMPlayer>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, action = std::move(action)] {
            // A player can be disposed while someone still holds it, so a successful lock alone is
            // not enough.
            if (auto player = self.lock(); player && !player->isDisposed()) {
                action(*player);
            }
        },
        seconds);
}

} // namespace brazemire
