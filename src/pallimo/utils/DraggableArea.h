#pragma once

#include "engine/EditorObject.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"

#include <optional>

namespace brazemire::pallimo {

/// A placed rectangle whose content (whatever is put under its entity) the player drags along the allowed
/// axes. The placed picture only marks the rectangle: at start it gives way to an empty sprite at the
/// rectangle's top-left corner that carries the content. The rectangle moves with the content, so the grabbed point
/// stays under the pointer; nothing bounds the drag.
class DraggableArea : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "pallimo.utils.DraggableArea";

    DraggableArea();

    void enableDragging() { _draggingEnabled = true; }
    void disableDragging() { _draggingEnabled = false; }
    bool isDraggingEnabled() const { return _draggingEnabled; }
    void setDraggableWidth(double amount) { _draggableRectangle.width = amount; }
    bool isPointerWithinDraggableArea(const engine::PointerEvent& event) const;
    /// Brings the content back, over `seconds`, to the nearest left edge within `lowestX` .. `highestX` (layout
    /// units), so a strip dragged too far returns into view; the rectangle follows it.
    void settleWithin(double lowestX, double highestX, double seconds);

    const engine::Rect& draggableRectangle() const { return _draggableRectangle; }

    bool allowDragAtX = true;
    bool allowDragAtY = true;

protected:
    void onStart() override;

    /// Where presses and moves count, in layout units; subclasses move it back with their content.
    engine::Rect _draggableRectangle;

private:
    void setupDraggableRectangle();
    void replaceSprite();
    void onPointerPressed(const engine::PointerEvent& event);
    void onPointerReleased(const engine::PointerEvent& event);
    void onPointerMoved(const engine::PointerEvent& event);
    engine::Point inLayout(const engine::PointerEvent& event) const;

    std::optional<engine::Point> _pointerDownOffset;
    bool _draggingEnabled = true;
};

} // namespace brazemire::pallimo
