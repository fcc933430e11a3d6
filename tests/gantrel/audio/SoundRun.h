#pragma once

#include "engine/Entity.h"
#include "engine/SoundMixer.h"
#include "gantrel/audio/AudioPlayer.h"
#include "support/SteppedRun.h"

#include <memory>
#include <string>

namespace brazemire::testing {

/// A stepped run whose pack "music" holds two looping tracks and whose pack "sfx" holds one short effect,
/// with an AudioPlayer on the root as the framework puts it there.
class SoundRun {
public:
    static constexpr const char* kMainTheme = "audio/bgm/Brazemire - Main Theme";
    static constexpr const char* kMapTheme = "audio/bgm/Brazemire - Map";
    static constexpr const char* kPop = "audio/sfx/pop";
    /// The recorded tone is half a second long.
    static constexpr double kPopSeconds = 0.5;

    SoundRun() : _packs(makePacks()), _run(*_packs) {
        _run.root().addComponent(audio);
        _run.preload({"music", "sfx"});
    }

    SteppedRun& run() { return _run; }
    engine::Entity& root() { return _run.root(); }
    engine::SoundMixer& mixer() { return _run.runtime().mixer(); }
    void runFor(double seconds) { _run.runFor(seconds); }

    std::shared_ptr<gantrel::AudioPlayer> audio = std::make_shared<gantrel::AudioPlayer>();

private:
    static std::unique_ptr<TestPacks> makePacks() {
        auto packs = std::make_unique<TestPacks>();
        const std::string tone = std::string(SOUND_TEST_DATA) + "/tone-half-second.mp3";
        packs->copyFile("music", std::string(kMainTheme) + ".mp3", tone);
        packs->copyFile("music", std::string(kMapTheme) + ".mp3", tone);
        packs->copyFile("sfx", std::string(kPop) + ".mp3", tone);
        return packs;
    }

    std::unique_ptr<TestPacks> _packs;
    SteppedRun _run;
};

} // namespace brazemire::testing
