#pragma once

#include "engine/TimedTransition.h"

#include <memory>

namespace brazemire::engine {

class Sprite;

/// The incoming scene fades in from transparent over the outgoing one.
class FadeTransition final : public TimedTransition {
public:
    explicit FadeTransition(double duration = 0, Ease ease = nullptr) : TimedTransition(duration, ease) {}

    void start(const std::shared_ptr<Entity>& outgoing, const std::shared_ptr<Entity>& incoming) override;
    bool update(double elapsedSeconds) override;
    void complete() override;

private:
    std::weak_ptr<Sprite> _incoming;
};

} // namespace brazemire::engine
