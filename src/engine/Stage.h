#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Signal.h"
#include "platform/Geometry.h"

namespace brazemire::engine {

/// The screen the layouts are fitted to: the design area scaled uniformly to fit the output and centred on
/// it. The visible area, in design units, is what the output shows, wider or taller than the design area on
/// the axis that has room to spare; widgets docked to an edge follow it.
class Stage : public Component {
public:
    static constexpr ComponentKind kKind = kind::stage;
    ComponentKind kind() const final { return kKind; }

    Stage(double designWidth, double designHeight, platform::PixelSize outputSize);

    double designWidth() const { return _designWidth; }
    double designHeight() const { return _designHeight; }
    platform::PixelSize outputSize() const { return _output; }
    /// Output pixels a design unit: min(output width / design width, output height / design height).
    double scale() const { return _scale; }
    /// Where the design area's top-left corner lands, in output pixels.
    Point designOrigin() const { return _origin; }
    /// What the output shows, in design units.
    Rect visibleArea() const;

    /// A point of the output (view pixels) in design units, and back.
    Point viewToDesign(Point view) const;
    Point designToView(Point design) const;

    /// Takes a new output size and tells the listeners.
    void setOutputSize(platform::PixelSize outputSize);
    /// Tells the listeners that the application left or came back to the foreground.
    void setActive(bool active);
    bool isActive() const { return _active; }

    Signal<> signalResized;
    Signal<> signalDeactivated;
    Signal<> signalActivated;

private:
    void fit();

    double _designWidth;
    double _designHeight;
    platform::PixelSize _output;
    double _scale = 1;
    Point _origin;
    bool _active = true;
};

} // namespace brazemire::engine
