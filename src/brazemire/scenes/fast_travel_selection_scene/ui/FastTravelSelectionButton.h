#pragma once

#include "brazemire/enums/ResourceType.h"
#include "brazemire/ui/list_window/ListWindowRow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class FastTravelManager;
class MapLocationInfo;
class Player;
class ResourceButton;

/// A location the player may fast travel to, with its prices as the locations table lists them (a missing
/// price is 0).
struct FastTravelDestination {
    std::shared_ptr<MapLocationInfo> location;
    int cashPrice = 0;
    int gemPrice = 0;
};

/// One row of the fast-travel list: the location's name, cell and country, and a cash and a gem price. The
/// list hands it each tap; a tap on a price asks the player to confirm, and a confirmed payment closes the
/// list and starts the journey. From the tap until the payment is answered the row reports itself busy, so
/// the list takes no other tap and does not close: one payment makes one journey.
class FastTravelSelectionButton final : public ListWindowRow {
public:
    static constexpr const char* kPlatePicture = "ui/bgs/ui_map_boxsc_01";
    static constexpr double kPlateScaleX = 2;
    static constexpr double kPlateScaleY = 1.25;
    static constexpr const char* kFont = "fonts/roboto";
    static constexpr double kNameFontSize = 42;
    static constexpr double kDetailFontSize = 32;
    /// A name wider than this share of the plate is drawn smaller.
    static constexpr double kNameWidthShare = 0.4;
    static constexpr double kLongNameScale = 0.6;
    static constexpr double kGemQuestionDelaySeconds = 0.25;
    static constexpr const char* kGood = "fast_travel";

    using BusyCallback = std::function<void(bool busy)>;

    FastTravelSelectionButton(FastTravelDestination destination, std::shared_ptr<Player> player,
                              std::weak_ptr<FastTravelManager> fastTravelManager);

    /// The list's report of whether a payment is under way.
    void setBusyCallback(BusyCallback callback) { _onBusyChanged = std::move(callback); }

    /// Answers a tap at that view point: true when it lay on one of the row's prices.
    bool checkForClickedButton(double viewX, double viewY);
    bool answerTap(double viewX, double viewY) override { return checkForClickedButton(viewX, viewY); }
    /// The payment in the chosen resource, once the player said yes.
    void onContinued();
    void closeScene();
    void showGemNotificationChoice();

    /// What the row charges in cash, the mechanic's discount taken off.
    int cashPrice() const;
    int gemPrice() const { return _destination.gemPrice; }
    const std::shared_ptr<MapLocationInfo>& location() const { return _destination.location; }
    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const override { return _backgroundSprite; }
    const std::shared_ptr<ResourceButton>& cashButton() const { return _cashButton; }
    const std::shared_ptr<ResourceButton>& gemButton() const { return _gemButton; }
    /// The name, cell and country labels, top to bottom.
    const std::shared_ptr<engine::TextSprite>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<engine::TextSprite>& cellLabel() const { return _cellLabel; }
    const std::shared_ptr<engine::TextSprite>& countryLabel() const { return _countryLabel; }

protected:
    void onStart() override;

private:
    void setupPlate();
    /// Where the two price buttons stand, from the plate's middle, and how wide each is.
    struct PricePlaces {
        double buttonWidth = 0;
        double cashX = 0;
        double gemX = 0;
    };
    PricePlaces pricePlaces() const;
    void setupLabels();
    void setupPriceButtons();
    std::shared_ptr<engine::TextSprite> makeLabel(const std::string& text, double size);
    void showCashNotificationChoice();
    void payWithCash();
    void payWithGems();
    void onGemsPaid(int gemBalance);
    void travel();
    void setBusy(bool busy);
    void notify(const std::string& header, const std::string& body, std::function<void()> onClosed = {});
    std::weak_ptr<FastTravelSelectionButton> weakSelf();

    FastTravelDestination _destination;
    std::shared_ptr<Player> _player;
    std::weak_ptr<FastTravelManager> _fastTravelManager;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<ResourceButton> _cashButton;
    std::shared_ptr<ResourceButton> _gemButton;
    std::shared_ptr<engine::TextSprite> _nameLabel;
    std::shared_ptr<engine::TextSprite> _cellLabel;
    std::shared_ptr<engine::TextSprite> _countryLabel;
    std::optional<ResourceType> _selectedResourceType;
    BusyCallback _onBusyChanged;
};

} // namespace brazemire
