/*
 * Provides a platform that is steered by its owner: input is injected, the clock is stepped, links
 * are recorded and reachability is switched. createHeadlessPlatform checks the canvas size, then
 * picks one of three ways to draw: nothing, a shown window or a surface in memory. Whichever it
 * is, HeadlessPlatformImpl takes ownership of what the renderer needs and serves the same objects
 * through both the general interface and the steering one.
 */
#include "platform/Platform.h"
#include "platform/internal/BlankRenderer.h"
#include "platform/internal/LargeBlocks.h"
#include "platform/internal/MixerAudio.h"
#include "platform/internal/SdlHandles.h"
#include "platform/internal/SdlRenderer.h"
#include "platform/internal/SdlSubsystem.h"

#include <deque>
#include <fmt/format.h>

namespace brazemire::platform {

namespace {

using namespace internal;

// Threads for background() alone; the HTTP client has a pool of its own.
constexpr int kBackgroundThreads = 2;

/// No window: events come from inject(), the size is the canvas's, and the clipboard is a string of its own.
class HeadlessWindow final : public Window {
public:
    explicit HeadlessWindow(PixelSize size) : _size(size) {}

    // Events wait here until the next pollEvents, in the order they were injected.
    void inject(InputEvent event) { _queued.push_back(std::move(event)); }

    // Appends after whatever the caller's list already holds. The clear is needed because moving
    // the events out leaves their emptied shells in the queue, which would be delivered again.
    void pollEvents(std::vector<InputEvent>& into) override {
        into.insert(into.end(), std::make_move_iterator(_queued.begin()), std::make_move_iterator(_queued.end()));
        _queued.clear();
    }
    PixelSize outputSize() const override { return _size; }
    bool isFullscreen() const override { return _fullscreen; }
    // Just remembered: outputSize stays the canvas size whether fullscreen is on or off.
    void setFullscreen(bool fullscreen) override { _fullscreen = fullscreen; }
    std::string clipboardText() const override { return _clipboard; }
    void setClipboardText(const std::string& text) override { _clipboard = text; }
    void startTextInput() override { _typing = true; }
    void stopTextInput() override { _typing = false; }
    bool isTextInputActive() const override { return _typing; }
    // Drops the message, so a failure reported here leaves no trace.
    void showFailure(const std::string&, const std::string&) override {}

private:
    PixelSize _size;
    std::deque<InputEvent> _queued;
    std::string _clipboard;
    bool _fullscreen = false;
    bool _typing = false;
};

// At most one of the shown window and the canvas is set, and neither when nothing is drawn. The
// window object given to the game is a HeadlessWindow in each case, so input typed into a shown
// window does not arrive through it.
class HeadlessPlatformImpl final : public HeadlessPlatform {
public:
    /// Draws on the canvas, or into the shown window when there is one.
    HeadlessPlatformImpl(const HeadlessOptions& options, std::unique_ptr<SdlSubsystem> video, WindowHandle shown,
                         SurfaceHandle canvas, std::unique_ptr<Renderer> renderer)
        : _window(options.canvasSize), _video(std::move(video)), _shown(std::move(shown)), _canvas(std::move(canvas)),
          _renderer(std::move(renderer)), _clock(options.startWallMilliseconds),
          _sound(options.mixesSound ? startSound(true) : nullptr), _audio(createAudio(_clock, _sound, false)) {}

    Window& window() override { return _window; }
    Renderer& renderer() override { return *_renderer; }
    Audio& audio() override { return *_audio; }
    Clock& clock() override { return _clock; }
    Background& background() override { return _background; }
    HttpClient& http() override { return *_http; }
    LinkOpener& links() override { return _links; }
    const Reachability& reachability() const override { return _reachability; }
    // True only when a window is on show; the canvas and the blank renderer answer false.
    bool drawsEveryFrame() const override { return _shown != nullptr; }

    void inject(InputEvent event) override { _window.inject(std::move(event)); }
    SteppedClock& steppedClock() override { return _clock; }
    RecordingLinkOpener& recordedLinks() override { return _links; }
    SwitchedReachability& switchedReachability() override { return _reachability; }

private:
    HeadlessWindow _window;
    // What the renderer draws on outlives it.
    std::unique_ptr<SdlSubsystem> _video;
    WindowHandle _shown;
    SurfaceHandle _canvas;
    std::unique_ptr<Renderer> _renderer;
    // The clock and the sound must stay declared before the audio: createAudio is given both, and
    // members are built in this order and destroyed in reverse.
    SteppedClock _clock;
    // Stays null unless the options ask for mixed sound.
    std::shared_ptr<const SdlSubsystem> _sound;
    std::unique_ptr<Audio> _audio;
    Background _background{kBackgroundThreads};
    // Not simulated: requests sent through this platform really go out on the network.
    std::unique_ptr<HttpClient> _http = createHttpClient();
    RecordingLinkOpener _links;
    SwitchedReachability _reachability;
};

} // namespace

Result<std::unique_ptr<HeadlessPlatform>> createHeadlessPlatform(const HeadlessOptions& options) {
    internal::returnLargeBlocksWhenFreed();
    const PixelSize size = options.canvasSize;
    // Checked before the ways of drawing part, so a size such as 0x600 is refused even when
    // nothing would be drawn.
    if (size.width <= 0 || size.height <= 0) {
        return Failure{fmt::format("Cannot draw on a canvas of {}x{}", size.width, size.height)};
    }
    // Wins over drawInWindow when both are set, and starts no SDL video at all.
    if (options.drawsNothing) {
        return std::unique_ptr<HeadlessPlatform>(std::make_unique<HeadlessPlatformImpl>(
            options, nullptr, WindowHandle{}, SurfaceHandle{}, std::make_unique<BlankRenderer>(size)));
    }
    if (options.drawInWindow) {
        // Declared before the window, so that an early return below releases the window first and
        // the subsystem after it.
        auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!video->started()) {
            return Failure{fmt::format("Cannot open the display: {}", SDL_GetError())};
        }
        WindowHandle shown(
            SDL_CreateWindow("Brazemire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, 0));
        // SDL_GetError is read right at the failure, before another SDL call can replace the
        // message.
        if (!shown) {
            return Failure{fmt::format("Cannot open a window: {}", SDL_GetError())};
        }
        SDL_Renderer* sdlRenderer = createWindowRenderer(shown.get());
        if (!sdlRenderer) {
            return Failure{fmt::format("Cannot draw in the window: {}", SDL_GetError())};
        }
        // The game steps as fast as it can draw, so the window waits for each frame (see SdlRenderer).
        auto renderer =
            std::make_unique<SdlRenderer>(sdlRenderer, shown.get(), false, SdlRenderer::Pacing::WaitsForEachFrame);
        // Moving the handles passes on ownership but leaves the window itself in place, so the
        // pointer already given to the renderer stays good.
        return std::unique_ptr<HeadlessPlatform>(std::make_unique<HeadlessPlatformImpl>(
            options, std::move(video), std::move(shown), SurfaceHandle{}, std::move(renderer)));
    }
    // SDL's software renderer draws fastest on its own native layout; pixels are converted when read.
    SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) {
        return Failure{fmt::format("Cannot make a {}x{} canvas: {}", size.width, size.height, SDL_GetError())};
    }
    // The renderer writes into the surface's own pixels and does not own them, which is why the
    // canvas is handed to the platform along with it.
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(canvas.get());
    if (!sdlRenderer) {
        return Failure{fmt::format("Cannot draw on the canvas: {}", SDL_GetError())};
    }
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, nullptr);
    // No video subsystem is passed, as drawing into a surface in memory needs no display.
    return std::unique_ptr<HeadlessPlatform>(std::make_unique<HeadlessPlatformImpl>(
        options, nullptr, WindowHandle{}, std::move(canvas), std::move(renderer)));
}

} // namespace brazemire::platform
