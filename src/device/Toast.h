#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire::device {

/// A short text in a dark rounded box near the bottom of the screen: it fades in, stays a moment and fades
/// out by itself. It never takes a touch.
class Toast final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 142;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kShownSeconds = 2.0;
    static constexpr double kFadeOutSeconds = 0.5;
    static constexpr double kFontSize = 26;
    static constexpr double kMostTextWidth = 640;
    /// How far the box's middle stands above the bottom of the visible screen.
    static constexpr double kAboveBottom = 110;

    explicit Toast(std::string text) : _text(std::move(text)) {}

    const std::string& text() const { return _text; }
    /// Seconds from its appearance until it has faded out.
    static constexpr double lifetimeSeconds() { return kFadeInSeconds + kShownSeconds + kFadeOutSeconds; }

    /// Puts the box where it belongs on a screen showing `visibleArea` (design units).
    void arrange(const engine::Rect& visibleArea);

    /// Emitted once it has faded out.
    engine::Signal<> signalFinished;

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;

private:
    std::string _text;
    std::shared_ptr<engine::Sprite> _box;
    double _age = 0;
    bool _fadingOut = false;
    bool _finished = false;
};

} // namespace brazemire::device
