#pragma once

#include "engine/Connection.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"
#include "engine/Sprite.h"

#include <functional>

namespace brazemire::gantrel {

/// An invisible hit zone: calls its function when a press (or, in release mode, a release) anywhere on the
/// screen lands inside its rectangle. It serves where the zone must differ from any picture's bounds. It hears
/// the global pointer, so what is drawn over it and whether it is shown do not matter; callers that must ignore
/// a hidden area test that in their function.
class ClickableArea final : public engine::Sprite {
public:
    explicit ClickableArea(double x = 0, double y = 0, double width = 0, double height = 0, bool usePointerUp = false);

    void setWidth(double width) { _rectangle.width = width; }
    void setHeight(double height) { _rectangle.height = height; }
    double areaWidth() const { return _rectangle.width; }
    void setOnClickFunction(std::function<void()> toCall) { _toCallOnClicked = std::move(toCall); }

    /// Whether a pointer at a view position lands inside the area. Inside a layout the rectangle is measured in
    /// the layout's units from the area's origin; edges count, and a negative size reaches left or upwards.
    bool isHit(double viewX, double viewY) const;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupPointerListener();
    void onPointerClicked(const engine::PointerEvent& event);

    bool _usePointerUp;
    std::function<void()> _toCallOnClicked;
    engine::Rect _rectangle;
    engine::Connection _clickSignalConnection;
};

} // namespace brazemire::gantrel
