#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::platform {
class Clock;
class HttpClient;
class LinkOpener;
class Reachability;
class Window;
} // namespace brazemire::platform

namespace brazemire::engine {

class Random;
class SettleQueue;

/// What a run hands the game, on the root: its one source of chance, its one clock, the queue promises settle
/// through, the device's window, links, HTTP and network test, and a place to report problems. A new run brings
/// new ones, so look it up when needed rather than keeping it.
class RuntimeServices : public Component {
public:
    static constexpr ComponentKind kKind = kind::runtimeServices;
    ComponentKind kind() const final { return kKind; }

    struct Parts {
        Random& random;
        platform::Clock& clock;
        SettleQueue& settleQueue;
        std::shared_ptr<LifeToken> settleQueueAlive;
        platform::Window& window;
        platform::LinkOpener& links;
        platform::HttpClient& http;
        const platform::Reachability& reachability;
    };
    explicit RuntimeServices(Parts parts) : _parts(std::move(parts)) {}

    Random& random() { return _parts.random; }
    platform::Clock& clock() { return _parts.clock; }
    SettleQueue& settleQueue() { return _parts.settleQueue; }
    /// The token promises made with the settle queue check before they post to it.
    std::weak_ptr<LifeToken> settleQueueAlive() const { return _parts.settleQueueAlive; }
    platform::Window& window() { return _parts.window; }
    platform::LinkOpener& links() { return _parts.links; }
    platform::HttpClient& http() { return _parts.http; }
    const platform::Reachability& reachability() const { return _parts.reachability; }

    /// The frame time handed to this frame's update, and the frames run so far.
    double frameSeconds() const { return _frameSeconds; }
    std::int64_t frameNumber() const { return _frameNumber; }

    /// Something went wrong that the player may not see but a developer (or the driver) must.
    void reportProblem(const std::string& message) { signalProblem.emit(message); }
    Signal<const std::string&> signalProblem;
    /// The game cannot go on, as when its own files cannot be read: a problem, and one that whoever runs the game
    /// must tell the player of before it ends the run.
    void reportFailureToStart(const std::string& message) {
        reportProblem(message);
        signalFailedToStart.emit(message);
    }
    Signal<const std::string&> signalFailedToStart;

private:
    friend class Runtime;
    Parts _parts;
    double _frameSeconds = 0;
    std::int64_t _frameNumber = 0;
};

} // namespace brazemire::engine
