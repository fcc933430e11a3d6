/*
 * Shows a map cell as column and row text on two pairs of labels. Cells arrive through the signal
 * or a direct setCurrentCoordinate call, and each is stored before it is drawn. onStart looks the
 * labels up in the enclosing layout and then draws a cell that came earlier, so the two may happen
 * in either order.
 */
#include "brazemire/scenes/world_map_scene/ui/CurrentLocationUI.h"

#include "brazemire/tools/UIUtils.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"

#include <string>

namespace brazemire {

CurrentLocationUI::CurrentLocationUI(engine::Signal<const MapCoordinate&>& signalOnReachedDestination) {
    // Bound to the readout itself, so the connection ends with it.
    signalOnReachedDestination.connect(*this, [this](const MapCoordinate& cell) { onReachedDestination(cell); });
}

void CurrentLocationUI::onStart() {
    engine::Sprite::onStart();
    engine::Entity* owner = entityPointer();
    const auto layout = owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
    // Without a layout _hasLabels stays false, and later cells are stored but not drawn.
    if (!layout) {
        return;
    }
    _xLocationLabel = layout->find<engine::TextSprite>(kXLabel);
    _yLocationLabel = layout->find<engine::TextSprite>(kYLabel);
    _xLocationLabelMinimap = layout->find<engine::TextSprite>(kXLabelMinimap);
    _yLocationLabelMinimap = layout->find<engine::TextSprite>(kYLabelMinimap);
    _hasLabels = true;
    if (_currentCoordinate) {
        showCoordinate(*_currentCoordinate);
    }
}

void CurrentLocationUI::setCurrentCoordinate(const MapCoordinate& coordinate) {
    _currentCoordinate = coordinate;
    if (_hasLabels) {
        showCoordinate(coordinate);
    }
}

void CurrentLocationUI::showCoordinate(const MapCoordinate& coordinate) {
    // Each label is checked on its own, so a layout lacking the minimap pair still updates the
    // main one.
    for (const auto& label : {_xLocationLabel, _xLocationLabelMinimap}) {
        if (label) {
            UIUtils::setTextKeepingAnchor(*label, std::to_string(coordinate.col));
        }
    }
    for (const auto& label : {_yLocationLabel, _yLocationLabelMinimap}) {
        if (label) {
            UIUtils::setTextKeepingAnchor(*label, std::to_string(coordinate.row));
        }
    }
}

} // namespace brazemire
