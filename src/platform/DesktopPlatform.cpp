#include "platform/Platform.h"
#include "platform/internal/LargeBlocks.h"
#include "platform/internal/MixerAudio.h"
#include "platform/internal/SdlRenderer.h"
#include "platform/internal/SdlSubsystem.h"
#include "platform/internal/SdlWindow.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>
#include <thread>

namespace brazemire::platform {

namespace {

using namespace internal;

constexpr int kMostBackgroundThreads = 4;
constexpr int kFewestBackgroundThreads = 2;

int backgroundThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, kFewestBackgroundThreads, kMostBackgroundThreads);
}

/// The real machine: a window, its renderer, the sound device, the system's clock, the desktop's browser and
/// the machine's network interfaces.
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform(std::unique_ptr<SdlSubsystem> video, std::unique_ptr<SdlWindow> window,
                    std::unique_ptr<SdlRenderer> renderer, bool silent)
        : _video(std::move(video)), _window(std::move(window)), _renderer(std::move(renderer)),
          _sound(silent ? nullptr : startSound(false)), _audio(createAudio(_clock, _sound, true)) {}

    Window& window() override { return *_window; }
    Renderer& renderer() override { return *_renderer; }
    Audio& audio() override { return *_audio; }
    Clock& clock() override { return _clock; }
    Background& background() override { return _background; }
    HttpClient& http() override { return *_http; }
    LinkOpener& links() override { return _links; }
    const Reachability& reachability() const override { return _reachability; }
    bool drawsEveryFrame() const override { return true; }

private:
    // Declared in the order of need, so each part goes before what it stands on.
    std::unique_ptr<SdlSubsystem> _video;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _renderer;
    SystemClock _clock;
    // Kept started even when no output opened on it: stopping a driver that found none waits up to a tenth of
    // a second for its watch on the devices, better spent when the game ends than before it starts.
    std::shared_ptr<const SdlSubsystem> _sound;
    std::unique_ptr<Audio> _audio;
    Background _background{backgroundThreads()};
    std::unique_ptr<HttpClient> _http = createHttpClient();
    DesktopLinkOpener _links;
    MachineReachability _reachability;
};

} // namespace

Result<std::unique_ptr<Platform>> createDesktopPlatform(const DesktopOptions& options) {
    internal::returnLargeBlocksWhenFreed();
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video->started()) {
        return Failure{fmt::format("Cannot open the display: {}", SDL_GetError())};
    }
    // Without a desktop to show on, SDL falls back on drivers that draw nowhere, and the game would run unseen.
    // They serve only when asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked == nullptr || asked[0] == '\0') && driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return Failure{"Cannot open the display: no desktop display could be reached (DISPLAY and WAYLAND_DISPLAY "
                       "name none that answers)"};
    }
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    WindowHandle window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.windowedSize.width, options.windowedSize.height, flags));
    if (!window) {
        return Failure{fmt::format("Cannot open a window: {}", SDL_GetError())};
    }
    SDL_Renderer* sdlRenderer = createWindowRenderer(window.get());
    if (!sdlRenderer) {
        return Failure{fmt::format("Cannot draw in the window: {}", SDL_GetError())};
    }
    auto windowObject = std::make_unique<SdlWindow>(std::move(window));
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, windowObject->handle(), options.keepsLastFrame);
    return std::unique_ptr<Platform>(std::make_unique<DesktopPlatform>(std::move(video), std::move(windowObject),
                                                                       std::move(renderer), options.silent));
}

} // namespace brazemire::platform
