#pragma once

#include "engine/TimedTransition.h"

#include <memory>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire::pallimo {

/// The leaving scene fades away; the one beneath is left alone.
class FadeOutTransition final : public engine::TimedTransition {
public:
    explicit FadeOutTransition(double duration = 0, engine::Ease ease = nullptr)
        : engine::TimedTransition(duration, ease) {}

    void start(const std::shared_ptr<engine::Entity>& outgoing,
               const std::shared_ptr<engine::Entity>& incoming) override;
    bool update(double elapsedSeconds) override;
    void complete() override;

private:
    std::weak_ptr<engine::Sprite> _outgoing;
};

} // namespace brazemire::pallimo
