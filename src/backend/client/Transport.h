#pragma once

#include <functional>
#include <string>

namespace brazemire::backend {

/// How request text reaches a backend and answer text comes back: embedded in the game or over HTTP. The
/// client cannot tell the two apart.
class Transport {
public:
    /// The answer text, or why none came (no connection, time-out, a malformed reply).
    struct Outcome {
        bool delivered = false;
        std::string answerText;
        std::string failure;
    };
    using Done = std::function<void(Outcome)>;

    virtual ~Transport() = default;
    /// Sends one request; `done` runs once, on the game's thread, on a later frame.
    virtual void exchange(std::string requestText, int timeoutMilliseconds, Done done) = 0;
    /// Asks whether the backend answers at all; `done` gets the verdict on a later frame.
    virtual void probe(std::function<void(bool)> done) = 0;
    /// Hands over finished exchanges; called once a frame.
    virtual void deliver() = 0;
};

} // namespace brazemire::backend
