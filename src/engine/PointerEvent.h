#pragma once

#include <memory>

namespace brazemire::engine {

class Sprite;

/// A press, move or release of a pointer, in view coordinates (output pixels).
struct PointerEvent {
    enum class Phase { Down, Move, Up };

    Phase phase = Phase::Down;
    double viewX = 0;
    double viewY = 0;
    int pointerId = 0;
    /// The topmost sprite that was hit, when one was; the event then travels up its ancestors' sprites.
    std::weak_ptr<Sprite> target;
};

} // namespace brazemire::engine
