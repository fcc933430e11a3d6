#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <memory>
#include <optional>

namespace brazemire::engine {
class TextSprite;
}

namespace brazemire {

/// The column and row of the player's vehicle, on the main screen and on the zoomed-out map, kept in step
/// with every cell the vehicle reaches. It drives four labels of the enclosing layout.
class CurrentLocationUI final : public engine::Sprite {
public:
    static constexpr const char* kXLabel = "x_location_label";
    static constexpr const char* kYLabel = "y_location_label";
    static constexpr const char* kXLabelMinimap = "x_location_label_minimap";
    static constexpr const char* kYLabelMinimap = "y_location_label_minimap";

    /// Follows the cells that signal carries for as long as the readout lives.
    explicit CurrentLocationUI(engine::Signal<const MapCoordinate&>& signalOnReachedDestination);
    /// A readout that is only ever told its cell.
    CurrentLocationUI() = default;

    /// Shows the cell; before the readout has started, it is kept and shown at start.
    void setCurrentCoordinate(const MapCoordinate& coordinate);
    void onReachedDestination(const MapCoordinate& coordinate) { setCurrentCoordinate(coordinate); }

protected:
    void onStart() override;

private:
    void showCoordinate(const MapCoordinate& coordinate);

    bool _hasLabels = false;
    std::optional<MapCoordinate> _currentCoordinate;
    std::shared_ptr<engine::TextSprite> _xLocationLabel;
    std::shared_ptr<engine::TextSprite> _yLocationLabel;
    std::shared_ptr<engine::TextSprite> _xLocationLabelMinimap;
    std::shared_ptr<engine::TextSprite> _yLocationLabelMinimap;
};

} // namespace brazemire
