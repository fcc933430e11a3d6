#include "pallimo/utils/NavigationSwiper.h"

#include "engine/Sprite.h"

#include <cmath>

namespace brazemire::pallimo {

NavigationSwiper::NavigationSwiper(std::weak_ptr<engine::Sprite> spriteParent, NavigationSwipeType navigationSwipeType,
                                   double navigationSwipeDistance)
    : _spriteParent(std::move(spriteParent)), _navigationSwipeType(navigationSwipeType),
      _navigationSwipeDistance(navigationSwipeDistance) {}

void NavigationSwiper::onStart() {
    auto sprite = _spriteParent.lock();
    if (!sprite) {
        return;
    }
    _signalConnections.push_back(
        sprite->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { onPointerUp(event); }));
    _signalConnections.push_back(
        sprite->signalPointerDown.connect(*this, [this](const engine::PointerEvent& event) { onPointerDown(event); }));
}

void NavigationSwiper::onDispose() {
    engine::Component::onDispose();
    for (auto& connection : _signalConnections) {
        connection.disconnect();
    }
    _signalConnections.clear();
}

bool NavigationSwiper::watches(NavigationSwipeType axis) const {
    return _navigationSwipeType == NavigationSwipeType::BOTH || _navigationSwipeType == axis;
}

void NavigationSwiper::onPointerDown(const engine::PointerEvent& event) {
    _startingPosition = engine::Point{event.viewX, event.viewY};
}

void NavigationSwiper::onPointerUp(const engine::PointerEvent& event) {
    if (!_startingPosition) {
        return;
    }
    _releasePosition = engine::Point{event.viewX, event.viewY};
    const double dx = event.viewX - _startingPosition->x;
    const double dy = event.viewY - _startingPosition->y;
    bool emitted = false;
    if (watches(NavigationSwipeType::VERTICAL) && std::abs(dy) >= _navigationSwipeDistance) {
        signalOnNavigationSwipeEvent.emit(NavigationSwipeType::VERTICAL, dy > 0 ? 1 : -1);
        emitted = true;
    }
    if (watches(NavigationSwipeType::HORIZONTAL) && std::abs(dx) >= _navigationSwipeDistance) {
        signalOnNavigationSwipeEvent.emit(NavigationSwipeType::HORIZONTAL, dx > 0 ? 1 : -1);
        emitted = true;
    }
    if (!emitted) {
        signalOnNavigationSwipeEvent.emit(std::nullopt, 0);
    }
}

} // namespace brazemire::pallimo
