#pragma once

#include <SDL.h>

namespace brazemire::platform::internal {

/// Keeps parts of SDL started for as long as it lives; SDL counts starts, so several may overlap.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : _flags(flags), _started(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystem() {
        if (_started) {
            SDL_QuitSubSystem(_flags);
        }
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return _started; }

private:
    Uint32 _flags;
    bool _started;
};

} // namespace brazemire::platform::internal
