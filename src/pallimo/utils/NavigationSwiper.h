#pragma once

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <memory>
#include <optional>
#include <vector>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire::pallimo {

/// Watches one sprite and, at every release on it, tells whether the pointer travelled far enough since the
/// last press on it: down or right is +1, up or left is -1, on each axis it watches. A release that travelled
/// too little on every watched axis reports no axis and 0, which list screens take for a tap.
class NavigationSwiper final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 82;
    engine::ComponentKind kind() const override { return kKind; }

    /// In view pixels, the coordinates pointer events carry.
    static constexpr double kDefaultSwipeDistance = 50;

    NavigationSwiper(std::weak_ptr<engine::Sprite> spriteParent, NavigationSwipeType navigationSwipeType,
                     double navigationSwipeDistance = kDefaultSwipeDistance);

    /// The axis of the swipe, or none for a tap; and its direction, +1, -1 or 0.
    engine::Signal<std::optional<NavigationSwipeType>, int> signalOnNavigationSwipeEvent;

    /// Where the pointer was released last (view pixels): what a tap is resolved against.
    std::optional<engine::Point> lastReleasePosition() const { return _releasePosition; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void onPointerDown(const engine::PointerEvent& event);
    void onPointerUp(const engine::PointerEvent& event);
    bool watches(NavigationSwipeType axis) const;

    std::weak_ptr<engine::Sprite> _spriteParent;
    NavigationSwipeType _navigationSwipeType;
    double _navigationSwipeDistance;
    std::optional<engine::Point> _startingPosition;
    std::optional<engine::Point> _releasePosition;
    std::vector<engine::Connection> _signalConnections;
};

} // namespace brazemire::pallimo
