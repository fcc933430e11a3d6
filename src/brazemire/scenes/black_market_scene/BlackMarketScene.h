#pragma once

#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class BlackMarketItem;
class BlackMarketRecords;
class BlackMarketSelectionButton;
class Player;
class ScrollableContainer;

/// A black-market trader's stall over the world map: what the trader sells today, one row per offer under the
/// day's market name, scrolled by the arrows or by swiping. Offers are never used up. While a purchase is
/// under way it takes no input and does not close; closing emits the close signal.
class BlackMarketScene final : public gantrel::SceneComponent {
public:
    static constexpr double kButtonSpacing = 190;
    static constexpr double kHolderScale = 0.82;
    static constexpr double kBandTop = 100;
    /// Rows show in a band of the window from this far below its top to this far above its bottom.
    static constexpr double kBandBottomMargin = 30;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kListFadeSeconds = 0.5;
    static constexpr const char* kArrowSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    /// `offers` stands in for the run's black-market table; by default the records manager's.
    BlackMarketScene(std::string npcId, std::shared_ptr<Player> player,
                     std::shared_ptr<const BlackMarketRecords> offers = nullptr);

    std::string className() const override { return "BlackMarketScene"; }

    /// The table's day number of a weekday counted from Sunday as 0: Monday 1 to Sunday 7.
    static int dayNumberOfWeekday(int weekdayFromSunday);
    /// The day number of that moment on the device's local calendar.
    static int dayNumberAt(std::int64_t wallMilliseconds);

    void onCloseButtonClicked(const engine::PointerEvent* event = nullptr);
    void closeScene();
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount);
    void scrollUp();
    void scrollDown();
    void onUpArrowClicked(const engine::PointerEvent& event);
    void onDownArrowClicked(const engine::PointerEvent& event);
    /// After each completed purchase; the list stays as it is.
    void onPurchasedSuccessful() {}

    const std::string& npcId() const { return _npcId; }
    const std::vector<std::shared_ptr<BlackMarketSelectionButton>>& buttons() const { return _blackMarketButtons; }
    const std::shared_ptr<ScrollableContainer>& container() const { return _scrollableContainer; }
    bool isPaymentUnderWay() const { return _paymentUnderWay; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::vector<std::shared_ptr<BlackMarketItem>> todaysOffers() const;
    void setupDimmer();
    void setupList(const std::vector<std::shared_ptr<BlackMarketItem>>& offers);
    void setupCloseButton();
    void setupArrows();
    void setupSwiper();
    void setupBackButton();
    /// The lowest the column may go: where the last row rests on the bottom of the window's band.
    double lowestColumnY() const;

    std::string _npcId;
    std::shared_ptr<Player> _player;
    std::shared_ptr<const BlackMarketRecords> _offers;
    std::vector<std::shared_ptr<BlackMarketSelectionButton>> _blackMarketButtons;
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
