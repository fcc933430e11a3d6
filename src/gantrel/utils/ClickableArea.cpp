#include "gantrel/utils/ClickableArea.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire::gantrel {

namespace {

/// The rectangle with a negative width or height turned round, so that it spans left or up from its origin.
engine::Rect normalised(engine::Rect rect) {
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

} // namespace

ClickableArea::ClickableArea(double x, double y, double width, double height, bool usePointerUp)
    : _usePointerUp(usePointerUp), _rectangle{0, 0, width, height} {
    setXY(x, y);
}

void ClickableArea::onStart() {
    engine::Sprite::onStart();
    setupPointerListener();
}

void ClickableArea::setupPointerListener() {
    engine::Entity* entity = entityPointer();
    auto input = entity ? engine::getRootComponent<engine::InputDispatcher>(*entity) : nullptr;
    if (!input) {
        return;
    }
    auto listener = [this](const engine::PointerEvent& event) { onPointerClicked(event); };
    _clickSignalConnection =
        _usePointerUp ? input->onPointerUp(*this, listener) : input->onPointerDown(*this, listener);
}

void ClickableArea::onPointerClicked(const engine::PointerEvent& event) {
    if (_toCallOnClicked && isHit(event.viewX, event.viewY)) {
        // A copy, so that a function which replaces itself or disposes the area finishes safely.
        auto toCall = _toCallOnClicked;
        toCall();
    }
}

bool ClickableArea::isHit(double viewX, double viewY) const {
    engine::Entity* entity = entityPointer();
    auto layout = entity ? entity->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        // Outside any layout the area measures in view pixels from where its origin is drawn.
        const engine::Transform transform = viewTransform();
        return normalised({transform.tx, transform.ty, _rectangle.width, _rectangle.height}).contains({viewX, viewY});
    }
    engine::Point pointer{viewX, viewY};
    MiscUtils::convertViewToGameCoordinates(pointer, *layout);
    const engine::Point origin = MiscUtils::getGlobalCoordinates(*this);
    // The origin still holds the letterbox band on either axis; take it out on both, so the area stays on what
    // it covers whichever way the screen's shape differs from the layout's.
    double marginX = 0;
    double marginY = 0;
    if (auto stage = engine::getRootComponent<engine::Stage>(*entity)) {
        const platform::PixelSize output = stage->outputSize();
        marginX = (output.width / layout->scaleX.get() - layout->naturalWidth()) / 2;
        marginY = (output.height / layout->scaleY.get() - layout->naturalHeight()) / 2;
    }
    const engine::Rect hitRectangle{origin.x - marginX, origin.y - marginY, _rectangle.width, _rectangle.height};
    return normalised(hitRectangle).contains(pointer);
}

void ClickableArea::onDispose() {
    engine::Sprite::onDispose();
    _clickSignalConnection.disconnect();
    _toCallOnClicked = nullptr;
    _rectangle = {};
}

} // namespace brazemire::gantrel
