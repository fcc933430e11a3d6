#include "pallimo/utils/DraggableArea.h"

#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire::pallimo {

DraggableArea::DraggableArea() {
    declareProperty("allowDragAtX", allowDragAtX);
    declareProperty("allowDragAtY", allowDragAtY);
}

void DraggableArea::onStart() {
    engine::EditorObject::onStart();
    setupDraggableRectangle();
    replaceSprite();
    engine::Entity* entity = entityPointer();
    auto input = entity ? engine::getRootComponent<engine::InputDispatcher>(*entity) : nullptr;
    if (!input) {
        return;
    }
    input->onPointerDown(*this, [this](const engine::PointerEvent& event) { onPointerPressed(event); });
    input->onPointerUp(*this, [this](const engine::PointerEvent& event) { onPointerReleased(event); });
    input->onPointerMove(*this, [this](const engine::PointerEvent& event) { onPointerMoved(event); });
}

void DraggableArea::setupDraggableRectangle() {
    engine::Entity* entity = entityPointer();
    const engine::Sprite* picture = entity ? entity->sprite() : nullptr;
    if (picture == nullptr) {
        return;
    }
    // The box the picture covers where it is placed, whatever its anchor and scale.
    _draggableRectangle = {picture->x - picture->anchorX * picture->scaleX,
                           picture->y - picture->anchorY * picture->scaleY, picture->naturalWidth() * picture->scaleX,
                           picture->naturalHeight() * picture->scaleY};
}

void DraggableArea::replaceSprite() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr || entity->sprite() == nullptr) {
        return;
    }
    // The content starts at the rectangle's corner, so the two move together from the first move on.
    auto carrier = std::make_shared<engine::Sprite>();
    carrier->setXY(_draggableRectangle.x, _draggableRectangle.y);
    if (auto removed = entity->removeComponent(engine::Sprite::kKind)) {
        removed->dispose();
    }
    entity->addComponent(carrier);
}

engine::Point DraggableArea::inLayout(const engine::PointerEvent& event) const {
    engine::Point point{event.viewX, event.viewY};
    if (engine::Entity* entity = entityPointer()) {
        gantrel::MiscUtils::convertViewToGameCoordinates(point, *entity);
    }
    return point;
}

bool DraggableArea::isPointerWithinDraggableArea(const engine::PointerEvent& event) const {
    engine::Entity* entity = entityPointer();
    auto layout = entity ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return false;
    }
    engine::Point point{event.viewX, event.viewY};
    gantrel::MiscUtils::convertViewToGameCoordinates(point, *layout);
    return _draggableRectangle.contains(point);
}

void DraggableArea::onPointerPressed(const engine::PointerEvent& event) {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr || !entity->getComponentFromParents<engine::SceneLayout>() || !_draggingEnabled ||
        !isPointerWithinDraggableArea(event)) {
        return;
    }
    const engine::Point at = inLayout(event);
    _pointerDownOffset = engine::Point{at.x - _draggableRectangle.x, at.y - _draggableRectangle.y};
}

void DraggableArea::onPointerMoved(const engine::PointerEvent& event) {
    if (!_pointerDownOffset || (!allowDragAtX && !allowDragAtY) || !_draggingEnabled ||
        !isPointerWithinDraggableArea(event)) {
        return;
    }
    engine::Entity* entity = entityPointer();
    engine::Sprite* carrier = entity ? entity->sprite() : nullptr;
    if (carrier == nullptr) {
        return;
    }
    const engine::Point at = inLayout(event);
    if (allowDragAtX) {
        _draggableRectangle.x = at.x - _pointerDownOffset->x;
        carrier->x.set(_draggableRectangle.x);
    }
    if (allowDragAtY) {
        _draggableRectangle.y = at.y - _pointerDownOffset->y;
        carrier->y.set(_draggableRectangle.y);
    }
}

void DraggableArea::settleWithin(double lowestX, double highestX, double seconds) {
    engine::Entity* entity = entityPointer();
    engine::Sprite* carrier = entity ? entity->sprite() : nullptr;
    if (carrier == nullptr || lowestX > highestX) {
        return;
    }
    const double target = std::clamp(_draggableRectangle.x, lowestX, highestX);
    if (target == _draggableRectangle.x) {
        return;
    }
    _draggableRectangle.x = target;
    carrier->x.animateTo(target, seconds, engine::ease::sineOut);
}

void DraggableArea::onPointerReleased(const engine::PointerEvent& event) {
    (void)event;
    _pointerDownOffset.reset();
}

} // namespace brazemire::pallimo
