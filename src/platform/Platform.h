#pragma once

#include "platform/Audio.h"
#include "platform/Background.h"
#include "platform/Clock.h"
#include "platform/Geometry.h"
#include "platform/Http.h"
#include "platform/Links.h"
#include "platform/Reachability.h"
#include "platform/Renderer.h"
#include "platform/Result.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::platform {

/// Everything the game asks of the machine, as one bundle: the real desktop one, or the headless one the
/// driver and tests use. Nothing outside this folder sees SDL.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    virtual Audio& audio() = 0;
    virtual Clock& clock() = 0;
    virtual Background& background() = 0;
    virtual HttpClient& http() = 0;
    virtual LinkOpener& links() = 0;
    virtual const Reachability& reachability() const = 0;

    /// Whether frames are drawn at all; the headless platform draws only when a screenshot is asked for.
    virtual bool drawsEveryFrame() const = 0;
};

struct DesktopOptions {
    std::string title = "Brazemire";
    PixelSize windowedSize{1025, 771};
    bool fullscreen = true;
    /// Plays without sound even when a device is there.
    bool silent = false;
    /// Keeps each presented frame so that its pixels can be read back, at the cost of a copy a frame.
    bool keepsLastFrame = false;
};

/// A real window with hardware drawing where the machine has it, and sound when a device opens.
Result<std::unique_ptr<Platform>> createDesktopPlatform(const DesktopOptions& options);

/// No window: input is injected, drawing goes to an off-screen canvas on request, sound is silent but timed,
/// time moves only when stepped, links are recorded, and the network can be switched off.
class HeadlessPlatform : public Platform {
public:
    virtual void inject(InputEvent event) = 0;
    virtual SteppedClock& steppedClock() = 0;
    virtual RecordingLinkOpener& recordedLinks() = 0;
    virtual SwitchedReachability& switchedReachability() = 0;
};

struct HeadlessOptions {
    PixelSize canvasSize{1025, 771};
    std::int64_t startWallMilliseconds = 0;
    /// Draws every frame into a real window of the canvas's size instead, so that the cost of the whole
    /// frame can be timed; input is still injected and time still stepped.
    bool drawInWindow = false;
    /// Draws nothing and keeps no pixels: pictures are only measured, and no frame can be read back. For long
    /// runs that nobody looks at.
    bool drawsNothing = false;
    /// Mixes every playback on SDL's silent driver, as a real output would, so that what the game holds while
    /// it plays sound can be measured. Sounds then end by the mixer's own pace, not by the stepped clock.
    bool mixesSound = false;
};

Result<std::unique_ptr<HeadlessPlatform>> createHeadlessPlatform(const HeadlessOptions& options);

} // namespace brazemire::platform
