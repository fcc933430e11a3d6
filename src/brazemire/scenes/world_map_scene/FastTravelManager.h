#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class FillSprite;
}

namespace brazemire {

class FastTravelHost;
class MapLocationInfo;
class Player;

/// Moves the player at once to a location or a cell behind a short black fade, and lets two days pass. The
/// selection screen calls it after the player has paid; the quest log calls it too.
class FastTravelManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 42;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFadeSeconds = 0.5;
    /// The black reaches this far past each side of the view, so no edge shows while the map moves.
    static constexpr double kOverlayOverhang = 5;
    /// A chef with this trait takes `kMechanicDiscount` off every cash price.
    static constexpr const char* kMechanicTrait = "mechanic";
    static constexpr int kMechanicDiscount = 50;

    explicit FastTravelManager(std::weak_ptr<FastTravelHost> worldMapScene);

    /// The fade, the move onto the location's cell and, once the map shows again, the arrival there.
    void fastTravelToLocation(const std::string& locationID);
    /// The same move onto a cell, with no arrival.
    void fastTravelToCoordinate(const MapCoordinate& worldCell);
    void applyActualFastTravelByLocation(const std::string& locationID);
    void applyActualFastTravelByCoordinate(const MapCoordinate& worldCell);
    void onReachedDestination(const std::string& locationID);

    void setupFadeOutOverlay();
    void playFadeOutAnimation();
    void playFadeInAnimation();

    /// What the player pays in cash to travel to a location of that listed cash price.
    static int cashPriceFor(int listedCashPrice, const Player& player);

    /// The vehicle stands on its new cell; carries that world cell.
    engine::Signal<const MapCoordinate&> signalOnFastTravelled;

    /// The black overlay, once the first fast travel made it.
    const std::shared_ptr<engine::FillSprite>& fadeOutOverlay() const { return _fadeOutOverlay; }

protected:
    void onDispose() override;

private:
    /// `teleport` runs under the black; `arrive` once it has faded out again.
    void playTimeline(std::function<void()> teleport, std::function<void()> arrive);

    std::weak_ptr<FastTravelHost> _worldMapScene;
    std::shared_ptr<engine::FillSprite> _fadeOutOverlay;
    bool _isTravelling = false;
};

} // namespace brazemire
