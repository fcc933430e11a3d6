/*
 * Draws one row of the list and carries its payment through to the journey. The plate is built
 * first, since the labels and prices are placed by its width. A tap on a price stores the chosen
 * resource and holds the list, then a question leads through onContinued to the cash or the gem
 * payment. Cash is settled at once on the player, while gems go through a chain of callbacks by
 * way of the login and critical data managers. Both ways end in travel, and the hold is given back
 * when the player declines or a payment is refused.
 */
#include "brazemire/scenes/fast_travel_selection_scene/ui/FastTravelSelectionButton.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/tools/IDUtils.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

namespace {

constexpr std::uint32_t kInk = 0x3B2A35;
/// The labels start this share of the plate's width in from its left edge.
constexpr double kLabelInset = 0.1;
// Heights of the three lines, measured from the plate's middle with negative values above it.
constexpr double kNameY = -42;
constexpr double kCellY = 6;
constexpr double kCountryY = 44;
/// The prices end this share of the plate's width in from its right edge, with this much between them.
constexpr double kPriceInset = 0.05;
constexpr double kPriceGap = 24;
/// The least room between a name and the cash price.
constexpr double kNameGap = 12;

} // namespace

FastTravelSelectionButton::FastTravelSelectionButton(FastTravelDestination destination, std::shared_ptr<Player> player,
                                                     std::weak_ptr<FastTravelManager> fastTravelManager)
    : _destination(std::move(destination)), _player(std::move(player)),
      _fastTravelManager(std::move(fastTravelManager)) {}

std::weak_ptr<FastTravelSelectionButton> FastTravelSelectionButton::weakSelf() {
    // Needs the row to be owned by a shared_ptr already, or shared_from_this throws. Callbacks
    // keep this weak pointer, so a question or purchase still waiting does not keep the row alive.
    return std::static_pointer_cast<FastTravelSelectionButton>(shared_from_this());
}

int FastTravelSelectionButton::cashPrice() const {
    // Without a player there is no discount to work out, so the listed price stands, raised to 0
    // if it is negative.
    return _player ? FastTravelManager::cashPriceFor(_destination.cashPrice, *_player)
                   : std::max(0, _destination.cashPrice);
}

void FastTravelSelectionButton::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr || !_destination.location) {
        return;
    }
    // The order matters: setupLabels and pricePlaces both read the width of the sprite that
    // setupPlate makes.
    setupPlate();
    setupLabels();
    setupPriceButtons();
}

void FastTravelSelectionButton::setupPlate() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kPlatePicture) : nullptr);
    _backgroundSprite->scaleX = kPlateScaleX;
    _backgroundSprite->scaleY = kPlateScaleY;
    _backgroundSprite->centerAnchor();
    // The plate takes no pointer events of its own; the row's taps come in through answerTap as
    // view coordinates.
    _backgroundSprite->setPointerEnabled(false);
    auto holder = engine::Entity::create("plate");
    entityPointer()->addChild(holder);
    holder->addComponent(_backgroundSprite);
}

// Gives back a label already attached under its own child entity, with scale, anchor and position
// left for setupLabels to set.
std::shared_ptr<engine::TextSprite> FastTravelSelectionButton::makeLabel(const std::string& text, double size) {
    auto fonts = entityPointer()->getComponentFromParents<gantrel::FontFetcher>();
    auto label = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr, text, size);
    label->setBold(true);
    label->setColor(engine::colorFromRgb(kInk));
    label->setAlign(engine::TextAlign::Left);
    label->setPointerEnabled(false);
    auto holder = engine::Entity::create("label");
    entityPointer()->addChild(holder);
    holder->addComponent(label);
    return label;
}

void FastTravelSelectionButton::setupLabels() {
    const MapLocationInfo& location = *_destination.location;
    const double plateWidth = _backgroundSprite->naturalWidth() * kPlateScaleX;
    const double left = -plateWidth / 2 + kLabelInset * plateWidth;
    // A location without a name is shown by its ID.
    _nameLabel = makeLabel(engine::utf8::upper(location.get_name().value_or(location.get_locationID())), kNameFontSize);
    // The prices take more of the plate than the name's share leaves: a line that would still run under the cash
    // price is drawn smaller, to end before it.
    const PricePlaces prices = pricePlaces();
    // Runs from the labels' left edge to just short of the cash button. With a plate 1000 wide and
    // buttons 200 wide, left is -400 and cashX is 126, so the room is 126 - 100 - 12 + 400 = 414.
    const double room = prices.cashX - prices.buttonWidth / 2 - kNameGap - left;
    const auto endBeforePrice = [room](engine::TextSprite& label, double scale) {
        // The wanted scale is kept if the text then fits, otherwise the text is shrunk to fill the
        // room exactly. A room of zero or less is ignored, as it would give a zero or negative
        // scale.
        if (room > 0 && label.naturalWidth() * scale > room) {
            scale = room / label.naturalWidth();
        }
        label.setScale(scale);
    };
    // On that 1000-wide plate the limit is 400. A name 600 wide is drawn at 0.6 and takes 360,
    // which fits in 414; one 800 wide would still take 480, so its scale drops to 414 / 800, about
    // 0.52.
    endBeforePrice(*_nameLabel, _nameLabel->naturalWidth() > kNameWidthShare * plateWidth ? kLongNameScale : 1.0);
    _cellLabel =
        makeLabel(std::to_string(location.get_col()) + ", " + std::to_string(location.get_row()), kDetailFontSize);
    _countryLabel = makeLabel(engine::utf8::upper(IDUtils::convertFromIDToName(location.getCountry().value_or(""))),
                              kDetailFontSize);
    endBeforePrice(*_countryLabel, 1.0);
    for (const auto& [label, y] :
         {std::pair{_nameLabel, kNameY}, std::pair{_cellLabel, kCellY}, std::pair{_countryLabel, kCountryY}}) {
        // Anchored at the left edge and half height, so a shrunken line still starts at the same
        // left edge and stays centred on its y.
        label->setAnchor(0, label->naturalHeight() / 2);
        label->setXY(left, y);
    }
}

// Works from the button picture instead of the buttons themselves, because setupLabels needs these
// places before setupPriceButtons has made any button. Both callers share it, so the room left for
// the name matches where the prices really stand.
FastTravelSelectionButton::PricePlaces FastTravelSelectionButton::pricePlaces() const {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto picture = assets ? assets->getTexture(ResourceButton::kBackgroundPicture) : nullptr;
    PricePlaces places;
    // Without the picture the width counts as 0, and the two prices then stand only the gap apart.
    places.buttonWidth = picture ? picture->width() * ResourceButton::kBackgroundScale : 0;
    const double plateWidth = _backgroundSprite->naturalWidth() * kPlateScaleX;
    // Placed from the right edge inwards. For a plate 1000 wide and buttons 200 wide, gemX is 500
    // - 50 - 100 = 350 and cashX is 350 - 200 - 24 = 126, both being button centres.
    places.gemX = plateWidth / 2 - kPriceInset * plateWidth - places.buttonWidth / 2;
    places.cashX = places.gemX - places.buttonWidth - kPriceGap;
    return places;
}

void FastTravelSelectionButton::setupPriceButtons() {
    // The names bind by position, so they must follow the order of the fields in PricePlaces;
    // swapping the fields there would swap the prices here without a compile error.
    const auto [buttonWidth, cashX, gemX] = pricePlaces();
    _cashButton = std::make_shared<ResourceButton>(ResourceType::CASH, cashPrice());
    _gemButton = std::make_shared<ResourceButton>(ResourceType::GEM, gemPrice());
    for (const auto& [button, x] : {std::pair{_cashButton, cashX}, std::pair{_gemButton, gemX}}) {
        button->setXY(x, 0);
        auto holder = engine::Entity::create("price");
        entityPointer()->addChild(holder);
        holder->addComponent(button);
    }
}

bool FastTravelSelectionButton::checkForClickedButton(double viewX, double viewY) {
    if (entityPointer() == nullptr || !isVisible()) {
        return false;
    }
    auto hits = [viewX, viewY](const std::shared_ptr<ResourceButton>& button) {
        // Either pointer may still be null: the button until setupPriceButtons has run, its
        // background until the button's own onStart. Such a price counts as not hit.
        const auto& background = button ? button->getBackgroundSprite() : nullptr;
        // The test also asks every clip above it, so a price scrolled out of the window is not chosen.
        return background && background->hitTest(viewX, viewY);
    };
    if (hits(_cashButton)) {
        // The choice is stored before the question is shown, because onContinued reads it to pick
        // the payment. The hold starts here too, ahead of any answer.
        _selectedResourceType = ResourceType::CASH;
        setBusy(true);
        showCashNotificationChoice();
        return true;
    }
    if (hits(_gemButton)) {
        _selectedResourceType = ResourceType::GEM;
        setBusy(true);
        std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
        // The gem question opens a quarter of a second after the tap, but the hold is already on,
        // so the list stays closed to input during the wait.
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [self] {
                if (auto alive = self.lock()) {
                    alive->showGemNotificationChoice();
                }
            },
            kGemQuestionDelaySeconds);
        return true;
    }
    return false;
}

// Yes keeps the hold and goes on to the payment; no gives it back, so the list can be used again.
void FastTravelSelectionButton::showCashNotificationChoice() {
    std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "Are you sure?", "Are you sure you want to fast travel by paying cash?", "YES",
        [self] {
            if (auto alive = self.lock()) {
                alive->onContinued();
            }
        },
        "NO",
        [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
}

void FastTravelSelectionButton::showGemNotificationChoice() {
    // Checked again because the row may have left the scene during the delay before this call. The
    // cash question is asked directly from the tap, where the check has just been made.
    if (entityPointer() == nullptr) {
        return;
    }
    std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "Are you sure?", "Are you sure you want to fast travel by paying gems?", "YES",
        [self] {
            if (auto alive = self.lock()) {
                alive->onContinued();
            }
        },
        "NO",
        [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
}

void FastTravelSelectionButton::onContinued() {
    if (entityPointer() == nullptr || !_player) {
        return;
    }
    if (_selectedResourceType == ResourceType::CASH) {
        payWithCash();
    } else {
        payWithGems();
    }
}

void FastTravelSelectionButton::payWithCash() {
    // Worked out once, so that the check, the amount taken and the notice agree on one figure.
    const int price = cashPrice();
    Resource& cash = _player->getCashResource();
    if (!cash.canAfford(price)) {
        std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
        // The hold lasts until the player closes this message, not merely until the payment is
        // refused.
        notify("Sorry!", "You don't have enough cash to fast travel to this location!", [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
        return;
    }
    cash.decreaseAmount(price);
    if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer())) {
        // Shown as a change, hence the minus sign: a price of 300 is pushed as -300.
        panel->pushCashNotification(-price);
    }
    travel();
}

// Asks for a connection first and buys only once it is there. Each answer may come after the row
// is gone, so each callback locks the weak pointer anew before it touches the row.
void FastTravelSelectionButton::payWithGems() {
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login) {
        setBusy(false);
        return;
    }
    std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
    login->tryForConnection([self](bool connected) {
        auto alive = self.lock();
        engine::Entity* at = alive ? alive->entityPointer() : nullptr;
        // The manager is looked up only through a living row that still has an entity. A non-null
        // critical therefore also proves that alive is non-null, which the purchase below relies
        // on.
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        if (!connected || !critical) {
            if (alive) {
                alive->setBusy(false);
            }
            return;
        }
        // The backend's own price of the good decides what is taken; the row's price is only shown.
        critical->purchaseVirtualGood(kGood, alive->gemPrice(), CurrencyType::GEMS, 1, engine::Json(nullptr),
                                      [self](bool bought, int gemBalance) {
                                          auto paid = self.lock();
                                          if (!paid || paid->entityPointer() == nullptr) {
                                              return;
                                          }
                                          if (!bought) {
                                              paid->notify("Sorry!", "You cannot pay with gems at this time!", [self] {
                                                  if (auto again = self.lock()) {
                                                      again->setBusy(false);
                                                  }
                                              });
                                              return;
                                          }
                                          paid->onGemsPaid(gemBalance);
                                      });
    });
}

// The journey waits for two steps in turn: the player closes the success message, then the
// follow-up, given the new balance and the row's price, calls back. The hold stays on throughout.
void FastTravelSelectionButton::onGemsPaid(int gemBalance) {
    std::weak_ptr<FastTravelSelectionButton> self = weakSelf();
    notify("Success!", "You have successfully paid with gems!", [self, gemBalance] {
        auto alive = self.lock();
        if (!alive || alive->entityPointer() == nullptr) {
            return;
        }
        GemPurchaseFollowUp::start(alive, alive->_player, gemBalance, alive->gemPrice(), [self] {
            if (auto paid = self.lock()) {
                paid->travel();
            }
        });
    });
}

void FastTravelSelectionButton::travel() {
    // The ID and the manager are taken before the scene is closed, since closing makes the list
    // drop its rows. The journey starts only after the close has been asked for.
    const std::string locationID = _destination.location->get_locationID();
    auto manager = _fastTravelManager.lock();
    closeScene();
    if (manager) {
        manager->fastTravelToLocation(locationID);
    }
}

void FastTravelSelectionButton::closeScene() {
    // The scene manager is found from the root and this row's scene by walking up its parents, so
    // the row must still be in the tree; otherwise nothing is closed.
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    auto screen = own != nullptr ? own->getComponentFromParents<gantrel::SceneComponent>() : nullptr;
    if (scenes && screen) {
        scenes->closeScene(*screen);
    }
}

void FastTravelSelectionButton::setBusy(bool busy) {
    if (_onBusyChanged) {
        _onBusyChanged(busy);
    }
}

void FastTravelSelectionButton::notify(const std::string& header, const std::string& body,
                                       std::function<void()> onClosed) {
    // Without an entity no message appears and onClosed is not called.
    if (engine::Entity* own = entityPointer()) {
        NotificationScene::showNotificationScene(*own, header, body, "OK", std::move(onClosed));
    }
}

} // namespace brazemire
