#pragma once

#include "brazemire/scenes/fast_travel_selection_scene/ui/FastTravelSelectionButton.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class FastTravelManager;
class MapLocation;
class Player;
class ScrollableContainer;

/// The fast-travel list, over the world map: one row per open location with a price, cheapest first,
/// scrolled by the arrows or by swiping. Closing it without travelling emits the close signal, so that its
/// opener brings the HUD back; a paid journey closes it without the signal, since the journey shows the HUD.
/// While a payment is under way it takes no input and does not close.
class FastTravelSelectionScene final : public gantrel::SceneComponent {
public:
    static constexpr double kButtonSpacing = 190;
    static constexpr double kHolderScale = 0.82;
    static constexpr double kBandTop = 100;
    /// Rows are cut off inside the window's cream panel, clear of its frame.
    static constexpr double kBandBottomMargin = 60;
    static constexpr double kSetupDelaySeconds = 0.5;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kListFadeSeconds = 0.5;
    static constexpr const char* kArrowSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    FastTravelSelectionScene(std::shared_ptr<Player> player, std::weak_ptr<FastTravelManager> fastTravelManager,
                             std::vector<FastTravelDestination> locationsWithFastTravel);

    std::string className() const override { return "FastTravelSelectionScene"; }

    /// The rows for the registry's fast-travel list, in its order, with the prices its table lists.
    static std::vector<FastTravelDestination>
    destinationsFrom(const std::vector<std::shared_ptr<MapLocation>>& locations);

    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount);
    void scrollUp();
    void scrollDown();
    void onUpArrowClicked(const engine::PointerEvent& event);
    void onDownArrowClicked(const engine::PointerEvent& event);
    void onCloseButtonClicked();

    const std::vector<FastTravelDestination>& destinations() const { return _locationsWithFastTravel; }
    const std::vector<std::shared_ptr<FastTravelSelectionButton>>& buttons() const {
        return _fastTravelSelectionButtons;
    }
    const std::shared_ptr<ScrollableContainer>& container() const { return _scrollableContainer; }
    bool isPaymentUnderWay() const { return _paymentUnderWay; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupSwiper();
    void setupCloseButton();
    void setupArrows();
    void setupBackButton();
    void setupList();
    void moveColumnTo(double y);
    /// The lowest the column may go: where the last row rests on the bottom of the window's band.
    double lowestColumnY() const;

    std::shared_ptr<Player> _player;
    std::weak_ptr<FastTravelManager> _fastTravelManager;
    std::vector<FastTravelDestination> _locationsWithFastTravel;
    std::vector<std::shared_ptr<FastTravelSelectionButton>> _fastTravelSelectionButtons;
    std::shared_ptr<ScrollableContainer> _scrollableContainer;
    engine::ImageSprite* _windowBGSprite = nullptr;
    engine::Sprite* _upArrowSprite = nullptr;
    engine::Sprite* _downArrowSprite = nullptr;
    std::optional<engine::PointerEvent> _lastRelease;
    engine::Connection _backButtonSC;
    bool _paymentUnderWay = false;
    bool _closed = false;
};

} // namespace brazemire
