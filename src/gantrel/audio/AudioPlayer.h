#pragma once

#include "engine/Component.h"

#include <memory>
#include <span>
#include <string>

namespace brazemire::engine {
class Playback;
class Sound;
} // namespace brazemire::engine

namespace brazemire::gantrel {

/// Plays the game's sound effects and voice lines, once or looped, by their path in the loaded packs
/// ("audio/sfx/pop"). It lives on the root beside the asset store and the mixer; a sound whose pack is not
/// loaded plays nothing. The caller owns the playback it is handed and may simply drop it.
class AudioPlayer final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 11;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFullVolume = 1;

    /// The sound at `path` in the loaded packs, or null. `mustExist` tells the asset store whether a miss is
    /// worth reporting; either way a miss is only a warning.
    std::shared_ptr<engine::Sound> getSound(const std::string& path, bool mustExist = true);
    /// Plays the sound once; null when there is no such sound.
    std::shared_ptr<engine::Playback> playAudio(const std::string& path, double volume = kFullVolume,
                                                bool mustExist = true);
    /// Plays the sound over and over until its playback is stopped; null when there is no such sound.
    std::shared_ptr<engine::Playback> loopAudio(const std::string& path, double volume = kFullVolume,
                                                bool mustExist = true);
    /// Plays one of the paths, drawn uniformly; an empty list plays nothing.
    void playRandomAudioFromArray(std::span<const std::string> paths, double volume = kFullVolume,
                                  bool mustExist = true);
    /// Whether a loaded pack holds the sound, without reporting a miss.
    bool doesAudioExist(const std::string& path);

private:
    std::shared_ptr<engine::Playback> start(const std::string& path, bool loop, double volume, bool mustExist);
};

} // namespace brazemire::gantrel
