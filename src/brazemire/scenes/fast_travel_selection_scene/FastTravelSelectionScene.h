#pragma once

#include "brazemire/scenes/fast_travel_selection_scene/ui/FastTravelSelectionButton.h"
#include "brazemire/ui/list_window/ListWindowScene.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class FastTravelManager;
class MapLocation;
class Player;

/// The fast-travel list, over the world map: one row per open location with a price, cheapest first,
/// scrolled by the arrows or by swiping. Closing it without travelling emits the close signal, so that its
/// opener brings the HUD back; a paid journey closes it without the signal, since the journey shows the HUD.
/// While a payment is under way it takes no input and does not close.
class FastTravelSelectionScene final : public ListWindowScene {
public:
    /// Rows are cut off inside the window's cream panel, clear of its frame.
    static constexpr double kBandBottomMargin = 60;
    static constexpr double kSetupDelaySeconds = 0.5;
    static constexpr double kListFadeSeconds = 0.5;

    FastTravelSelectionScene(std::shared_ptr<Player> player, std::weak_ptr<FastTravelManager> fastTravelManager,
                             std::vector<FastTravelDestination> locationsWithFastTravel);

    std::string className() const override { return "FastTravelSelectionScene"; }

    /// The rows for the registry's fast-travel list, in its order, with the prices its table lists.
    static std::vector<FastTravelDestination>
    destinationsFrom(const std::vector<std::shared_ptr<MapLocation>>& locations);

    const std::vector<FastTravelDestination>& destinations() const { return _locationsWithFastTravel; }
    const std::vector<std::shared_ptr<FastTravelSelectionButton>>& buttons() const {
        return _fastTravelSelectionButtons;
    }
    bool isPaymentUnderWay() const { return isHeld(); }

protected:
    void onStart() override;
    void onDispose() override;
    std::size_t rowCount() const override { return _fastTravelSelectionButtons.size(); }
    ListWindowRow& rowAt(std::size_t index) const override { return *_fastTravelSelectionButtons.at(index); }
    void onListClosing() override { signalOnSceneClosed.emit(); }

private:
    void setupList();

    std::shared_ptr<Player> _player;
    std::weak_ptr<FastTravelManager> _fastTravelManager;
    std::vector<FastTravelDestination> _locationsWithFastTravel;
    std::vector<std::shared_ptr<FastTravelSelectionButton>> _fastTravelSelectionButtons;
};

} // namespace brazemire
