#pragma once

#include "brazemire/ui/list_window/ListWindowScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class BlackMarketItem;
class BlackMarketRecords;
class BlackMarketSelectionButton;
class Player;

/// A black-market trader's stall over the world map: what the trader sells today, one row per offer under the
/// day's market name, scrolled by the arrows or by swiping. Offers are never used up. While a purchase is
/// under way it takes no input and does not close; closing emits the close signal.
class BlackMarketScene final : public ListWindowScene {
public:
    /// Rows show in a band of the window from this far below its top to this far above its bottom.
    static constexpr double kBandBottomMargin = 30;
    static constexpr double kListFadeSeconds = 0.5;

    /// `offers` stands in for the run's black-market table; by default the records manager's.
    BlackMarketScene(std::string npcId, std::shared_ptr<Player> player,
                     std::shared_ptr<const BlackMarketRecords> offers = nullptr);

    std::string className() const override { return "BlackMarketScene"; }

    /// The table's day number of a weekday counted from Sunday as 0: Monday 1 to Sunday 7.
    static int dayNumberOfWeekday(int weekdayFromSunday);
    /// The day number of that moment on the device's local calendar.
    static int dayNumberAt(std::int64_t wallMilliseconds);

    void closeScene() { closeList(); }
    /// After each completed purchase; the list stays as it is.
    void onPurchasedSuccessful() {}

    const std::string& npcId() const { return _npcId; }
    const std::vector<std::shared_ptr<BlackMarketSelectionButton>>& buttons() const { return _blackMarketButtons; }
    bool isPaymentUnderWay() const { return isHeld(); }

protected:
    void onStart() override;
    void onDispose() override;
    std::size_t rowCount() const override { return _blackMarketButtons.size(); }
    ListWindowRow& rowAt(std::size_t index) const override;
    void onListClosing() override { signalOnSceneClosed.emit(); }

private:
    std::vector<std::shared_ptr<BlackMarketItem>> todaysOffers() const;
    void setupList(const std::vector<std::shared_ptr<BlackMarketItem>>& offers);

    std::string _npcId;
    std::shared_ptr<Player> _player;
    std::shared_ptr<const BlackMarketRecords> _offers;
    std::vector<std::shared_ptr<BlackMarketSelectionButton>> _blackMarketButtons;
};

} // namespace brazemire
