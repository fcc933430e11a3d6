#pragma once

#include <SDL.h>
#include <memory>

namespace brazemire::platform::internal {

/// Owning handles for the SDL objects this layer creates; each frees its object with the matching SDL call.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using RwHandle = std::unique_ptr<SDL_RWops, RwDeleter>;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using AudioStreamHandle = std::unique_ptr<SDL_AudioStream, AudioStreamDeleter>;

} // namespace brazemire::platform::internal
