/*
 * Keeps one scale and one origin that map the design area onto the output; the visible area and
 * the point conversions derive from them. A change of size runs fit() before the signal, so
 * listeners read the new values.
 */
#include "engine/Stage.h"

#include <algorithm>

namespace brazemire::engine {

Stage::Stage(double designWidth, double designHeight, platform::PixelSize outputSize)
    : _designWidth(designWidth), _designHeight(designHeight), _output(outputSize) {
    fit();
}

void Stage::fit() {
    const double width = std::max(1, _output.width);
    // Raised to at least 1 so that an output of 0 by 0 does not give a scale of 0, which other
    // methods divide by.
    const double height = std::max(1, _output.height);
    _scale = std::min(width / _designWidth, height / _designHeight);
    // A design of 800 by 600 on 1600 by 900 gets the scale min(2, 1.5) = 1.5 and the origin (200,
    // 0).
    _origin = {width / 2 - _scale * _designWidth / 2, height / 2 - _scale * _designHeight / 2};
}

Rect Stage::visibleArea() const {
    const double width = std::max(1, _output.width) / _scale;
    const double height = std::max(1, _output.height) / _scale;
    return {(_designWidth - width) / 2, (_designHeight - height) / 2, width, height};
}

Point Stage::viewToDesign(Point view) const {
    return {(view.x - _origin.x) / _scale, (view.y - _origin.y) / _scale};
}

Point Stage::designToView(Point design) const {
    return {design.x * _scale + _origin.x, design.y * _scale + _origin.y};
}

void Stage::setOutputSize(platform::PixelSize outputSize) {
    if (outputSize == _output) {
        return;
    }
    _output = outputSize;
    fit();
    signalResized.emit();
}

void Stage::setActive(bool active) {
    if (active == _active) {
        return;
    }
    _active = active;
    if (active) {
        signalActivated.emit();
    } else {
        signalDeactivated.emit();
    }
}

} // namespace brazemire::engine
