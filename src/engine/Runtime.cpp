/*
 * Builds the engine's services as components of one root entity and runs the frame loop over them.
 * A frame first takes in background work, HTTP answers and device events, then runs due promise
 * continuations, updates the root and the top scene, calls the commit hook, draws if the platform
 * wants every frame drawn, and releases deferred objects. With a stepped clock each frame counts
 * as kFrameSeconds and the clock is advanced by hand; otherwise frames are measured and paced by
 * the platform's clock.
 */
#include "engine/Runtime.h"

#include "engine/AssetLoader.h"
#include "engine/DeferredRelease.h"
#include "engine/DrawContext.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutBuilder.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SoundMixer.h"
#include "engine/Stage.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <algorithm>

namespace brazemire::engine {

platform::Result<std::unique_ptr<Runtime>> Runtime::create(platform::Platform& platform, Options options) {
    Catalogue catalogue;
    // A catalogue in the options spares reading the file; without one, a failed load is returned
    // before any Runtime is made.
    if (options.catalogue) {
        catalogue = std::move(*options.catalogue);
        options.catalogue.reset();
    } else {
        auto loaded = Catalogue::load(options.assetsFolder / kCatalogueFileName);
        if (!loaded.ok()) {
            return platform::Failure{loaded.error()};
        }
        catalogue = std::move(loaded.value());
    }
    return std::make_unique<Runtime>(Passkey{}, platform, std::move(options), std::move(catalogue));
}

Runtime::Runtime(Passkey, platform::Platform& platform, Options options, Catalogue catalogue)
    : _platform(platform), _options(std::move(options)), _random(_options.seed),
      _settleQueueAlive(std::make_shared<LifeToken>()), _root(Entity::create("root")), _batcher(platform.renderer()) {
    _services = std::make_shared<RuntimeServices>(
        RuntimeServices::Parts{_random, platform.clock(), _settleQueue, _settleQueueAlive, platform.window(),
                               platform.links(), platform.http(), platform.reachability()});
    // The stage takes the design size here because the catalogue is moved into the asset loader
    // just below.
    _stage =
        std::make_shared<Stage>(catalogue.designWidth(), catalogue.designHeight(), platform.renderer().outputSize());
    _input = std::make_shared<InputDispatcher>();
    _assets = std::make_shared<AssetLoader>(std::move(catalogue),
                                            AssetLoader::Sources{_options.assetsFolder, platform.background(),
                                                                 platform.audio(), platform.renderer(), platform.http(),
                                                                 _settleQueue, _settleQueueAlive});
    _layouts = std::make_shared<LayoutBuilder>();
    _mixer = std::make_shared<SoundMixer>(platform.audio());
    _director = std::make_shared<SceneDirector>();
    for (const std::shared_ptr<Component>& service : std::initializer_list<std::shared_ptr<Component>>{
             _services, _stage, _input, _assets, _layouts, _mixer, _director}) {
        _root->addComponent(service);
    }
}

Runtime::~Runtime() {
    // Runs before the members are destroyed, so components are disposed while the settle queue,
    // the batcher and the random source still exist.
    _root->dispose();
    DeferredRelease::releaseAll();
}

double Runtime::frameTime(double frameStart) {
    // A negative _lastFrameStart means there is no earlier frame to measure from, so the step is a
    // plain kFrameSeconds.
    if (_options.steppedClock || _lastFrameStart < 0) {
        return kFrameSeconds;
    }
    // A long stall moves time on by at most kMaxFrameSeconds, and a clock that went backwards by
    // zero.
    return std::clamp(frameStart - _lastFrameStart, 0.0, kMaxFrameSeconds);
}

void Runtime::handleDeviceEvents() {
    _events.clear();
    _platform.window().pollEvents(_events);
    for (const platform::InputEvent& event : _events) {
        switch (event.type) {
        case platform::InputEvent::Type::Resized:
            _stage->setOutputSize(_platform.renderer().outputSize());
            break;
        case platform::InputEvent::Type::Hidden:
            _mixer->setPaused(true);
            _stage->setActive(false);
            break;
        case platform::InputEvent::Type::Shown:
            _mixer->setPaused(false);
            _stage->setActive(true);
            break;
        case platform::InputEvent::Type::Quit:
            // Only sets the flag: the frame in progress still completes, and run() stops before
            // the next one.
            _quitRequested = true;
            break;
        case platform::InputEvent::Type::KeyDown:
            // Pressing Alt+Enter toggles fullscreen and is not dispatched; other key presses are.
            if (event.alt && event.key == platform::Key::Enter) {
                _platform.window().setFullscreen(!_platform.window().isFullscreen());
                break;
            }
            _input->dispatch(event);
            break;
        default:
            _input->dispatch(event);
            break;
        }
    }
}

void Runtime::update(double elapsedSeconds) {
    // Set before the walk, so components updated in it find this frame's figures in the services.
    _services->_frameSeconds = elapsedSeconds;
    _services->_frameNumber = _frameNumber;
    _walk.update(*_root, elapsedSeconds);
    _director->updateTopScene(_walk, elapsedSeconds);
}

void Runtime::draw() {
    _batcher.begin(_options.clearColor);
    const DrawContext context{_batcher, {}, 1, {}};
    _director->drawScenes(_walk, context);
    // The root's own sprites (overlays, the debug log) lie over every scene.
    _walk.draw(*_root, context);
    _batcher.present();
}

void Runtime::runFrame() {
    const double frameStart = _platform.clock().monotonicSeconds();
    const double elapsed = frameTime(frameStart);
    _lastFrameStart = frameStart;

    if (_options.steppedClock) {
        _platform.background().drain();
    } else {
        _platform.background().deliver();
    }
    if (_options.steppedClock) {
        _platform.http().awaitAnswer(kFrameSeconds);
    }
    _platform.http().deliver();
    handleDeviceEvents();
    // Work posted to the queue later in the frame, during update, misses this call and waits for a
    // later frame.
    _settleQueue.runDue();
    update(elapsed);
    if (_options.steppedClock) {
        // Work this frame asked for finishes before the commit moves on what workers read (the time), so a
        // run goes the same way on a busy machine as on an idle one.
        _platform.background().finishRunning();
    }
    if (_commitHook) {
        _commitHook();
    }
    if (_platform.drawsEveryFrame()) {
        draw();
    }
    // Comes after update and draw, so objects whose release they defer are not let go halfway
    // through either.
    DeferredRelease::releaseAll();
    _elapsed += elapsed;
    ++_frameNumber;

    if (_options.steppedClock) {
        // The clock moves by the same kFrameSeconds that frameTime returned, so clock and updates
        // stay in step, and no frame sleeps.
        _options.steppedClock->advance(kFrameSeconds);
    } else {
        // The target counts from the frame's start, so time spent working shortens the wait.
        waitForTheNextFrame(frameStart + kFrameSeconds);
    }
}

void Runtime::waitForTheNextFrame(double frameEnd) {
    if (!_director->topScene()) {
        // Nothing is shown yet, so no display sets the pace: the start-up's steps follow each other as soon as
        // what they wait for is done, still each on a frame of its own.
        if (!_settleQueue.empty()) {
            return;
        }
        // A frame that ran late still looks for finished work, without waiting.
        const double left = std::max(frameEnd - _platform.clock().monotonicSeconds(), 0.0);
        if (_platform.background().waitForFinished(left)) {
            return;
        }
    }
    // Reached with a scene on top, or when the wait above reported nothing finished.
    _platform.clock().sleepUntil(frameEnd);
}

void Runtime::run() {
    while (!_quitRequested) {
        runFrame();
    }
}

platform::Result<platform::Image> Runtime::takeShot() {
    // Draws afresh, so the shot shows the current state even when runFrame skips drawing; no
    // update runs and no time passes.
    draw();
    return _platform.renderer().readPixels();
}

} // namespace brazemire::engine
