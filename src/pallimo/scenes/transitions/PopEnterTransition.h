#pragma once

#include "engine/TimedTransition.h"

#include <memory>

namespace brazemire::engine {
class Entity;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::pallimo {

/// A pop-up grows into place from three quarters of its size, about the centre of the screen's layout.
class PopEnterTransition final : public engine::TimedTransition {
public:
    static constexpr double kStartScale = 0.75;

    explicit PopEnterTransition(double duration = 0, engine::Ease ease = nullptr, double delayAtStart = 0)
        : engine::TimedTransition(duration, ease), _delayAtStart(delayAtStart) {}

    void start(const std::shared_ptr<engine::Entity>& outgoing,
               const std::shared_ptr<engine::Entity>& incoming) override;
    bool update(double elapsedSeconds) override;
    void complete() override;

private:
    double _delayAtStart;
    double _timer = 0;
    std::weak_ptr<engine::Entity> _outgoing;
    std::weak_ptr<engine::Sprite> _incoming;
};

} // namespace brazemire::pallimo
