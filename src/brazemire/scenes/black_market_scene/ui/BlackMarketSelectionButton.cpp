/*
 * Builds one row from an offer and carries a purchase from the tap to the settled goods. onStart
 * finds the ingredient, then makes the box before the rest, because picture, labels and prices are
 * placed by the box's size. A tapped price goes through askToConfirm to the cash or the gem path,
 * and both end in showItemGained, whose closing callback finishes the purchase. askToConfirm marks
 * the row busy, and the paths below it release that mark when they end. Dialogs and backend
 * answers arrive later, so their callbacks hold the row weakly and check that it is still there.
 */
#include "brazemire/scenes/black_market_scene/ui/BlackMarketSelectionButton.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/black_market_scene/BlackMarketItemGainedScene.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr std::uint32_t kInk = 0x3B2A35;
constexpr std::uint32_t kRed = 0xD9483B;

/// Whatever happens to the screen, a good the backend has sold is the player's, saved at once.
void grantAndSave(engine::Entity& anyEntity, Player& player, const std::shared_ptr<Ingredient>& ingredient,
                  int quantity) {
    // A null ingredient or a quantity of 0 adds nothing but still saves; onGemsPaid uses this to
    // store a new balance alone.
    if (ingredient && quantity > 0) {
        player.getInventory().addIngredient(ingredient, quantity);
    }
    if (auto saves = engine::getRootComponent<SaveManager>(anyEntity)) {
        saves->savePlayerData(player.generateSaveData());
    }
}

} // namespace

BlackMarketSelectionButton::BlackMarketSelectionButton(std::shared_ptr<Player> player,
                                                       std::shared_ptr<BlackMarketItem> blackMarketItem,
                                                       std::function<void()> toCallOnSuccessfullyBought)
    : _player(std::move(player)), _blackMarketItem(std::move(blackMarketItem)),
      _toCallOnSuccessfullyBought(std::move(toCallOnSuccessfullyBought)) {}

std::weak_ptr<BlackMarketSelectionButton> BlackMarketSelectionButton::weakSelf() {
    // shared_from_this needs a shared_ptr that already owns the row, so this cannot be called from
    // the constructor.
    return std::static_pointer_cast<BlackMarketSelectionButton>(shared_from_this());
}

// An empty rarity equals none of the three values, so it falls through to nullopt like any other
// rarity not listed here.
std::optional<VirtualGoodType> BlackMarketSelectionButton::virtualGoodFor(std::optional<RarityType> rarity) {
    if (rarity == RarityType::COMMON) {
        return VirtualGoodType::BLACK_MARKET_COMMON;
    }
    if (rarity == RarityType::UNCOMMON) {
        return VirtualGoodType::BLACK_MARKET_UNCOMMON;
    }
    if (rarity == RarityType::RARE) {
        return VirtualGoodType::BLACK_MARKET_RARE;
    }
    return std::nullopt;
}

void BlackMarketSelectionButton::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr || !_blackMarketItem) {
        return;
    }
    // _currentIngredient stays null when the tables are absent or lack the ID, and
    // checkForClickedButton then ignores taps on the row.
    if (auto tables = engine::getRootComponent<GameTables>(*entityPointer())) {
        _currentIngredient = tables->fetchIngredient(_blackMarketItem->getIngredientId(), true);
    }
    // An offer of an ingredient the tables do not know cannot be granted, so it offers nothing.
    if (!_currentIngredient) {
        return;
    }
    setupBox();
    setupIcon();
    setupLabels();
    setupPriceButtons();
}

void BlackMarketSelectionButton::setupBox() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kBoxPicture) : nullptr);
    // The uneven scale sits on the box's own sprite in its own child entity, so it does not
    // stretch the picture, labels and prices added beside it. Natural sizes leave this scale out,
    // which is why the other steps multiply the width by kBoxScaleX themselves.
    _backgroundSprite->scaleX = kBoxScaleX;
    _backgroundSprite->scaleY = kBoxScaleY;
    _backgroundSprite->centerAnchor();
    _backgroundSprite->setPointerEnabled(false);
    auto holder = engine::Entity::create("box");
    entityPointer()->addChild(holder);
    holder->addComponent(_backgroundSprite);
}

void BlackMarketSelectionButton::setupIcon() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!assets) {
        return;
    }
    // The ingredient's ID string is the name of its picture in the sheet. The texture is kept in a
    // field because the pop-up shows the same one after a purchase.
    if (auto sheet = assets->getSheet(Ingredient::kIconSheet, false)) {
        _iconTexture = sheet->texture(_currentIngredient->get_ingredientID().get_ingredientIDString());
    }
    if (!_iconTexture) {
        if (auto fallback = assets->getSheet(kFallbackIconSheet, false)) {
            _iconTexture = fallback->texture(kFallbackIcon);
        }
    }
    // With neither the ingredient's picture nor the fallback the row goes on without one, and the
    // pop-up is handed a null texture.
    if (!_iconTexture) {
        return;
    }
    _iconSprite = std::make_shared<engine::ImageSprite>(_iconTexture);
    _iconSprite->centerAnchor();
    const double side = std::max(_iconSprite->naturalWidth(), _iconSprite->naturalHeight());
    // The longer side is fitted, so the proportions hold. With a box 100 high and a picture of 160
    // by 120, the scale is 0.8 * 100 / 160 = 0.5 and it is drawn 80 by 60. A side of 0 would
    // divide by zero, so such a picture keeps its scale.
    if (side > 0) {
        _iconSprite->setScale(kIconScale * _backgroundSprite->naturalHeight() / side);
    }
    _iconSprite->setPointerEnabled(false);
    // Measured from the box's centre: a box 300 wide is drawn 600 wide, which puts the picture at
    // -0.39 * 600 = -234.
    _iconSprite->x = kIconX * _backgroundSprite->naturalWidth() * kBoxScaleX;
    auto holder = engine::Entity::create("ingredient picture");
    entityPointer()->addChild(holder);
    holder->addComponent(_iconSprite);
}

// Makes a label in the common style and adds it to the row at once; the caller sets its place, and
// its colour where that differs.
std::shared_ptr<engine::TextSprite> BlackMarketSelectionButton::makeLabel(const std::string& text) {
    auto fonts = entityPointer()->getComponentFromParents<gantrel::FontFetcher>();
    auto label = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(kFont) : nullptr, text, kFontSize);
    label->setBold(true);
    label->setColor(engine::colorFromRgb(kInk));
    label->setAlign(engine::TextAlign::Left);
    label->setPointerEnabled(false);
    auto holder = engine::Entity::create("label");
    entityPointer()->addChild(holder);
    holder->addComponent(label);
    return label;
}

void BlackMarketSelectionButton::setupLabels() {
    const double boxWidth = _backgroundSprite->naturalWidth() * kBoxScaleX;
    const double left = kNameX * boxWidth;
    // The box is anchored at its centre, so its top is minus half its height. With a height of 100
    // the name starts at -50 + 20 = -30 and the quantity at -30 + 60 = 30.
    const double nameTop = -_backgroundSprite->naturalHeight() / 2 + kNameTop;
    _nameLabel = makeLabel(_currentIngredient->get_ingredientName());
    _quantityLabel = makeLabel("x " + std::to_string(_blackMarketItem->getQuantity()));
    _quantityLabel->setColor(engine::colorFromRgb(kRed));
    double nameY = nameTop;
    double quantityY = nameTop + kQuantityTop;
    // The wrap width is in the label's own units, before scaling: 275 * 0.8 = 220, so a wrapped
    // name takes no more room than the longest name left on one line.
    if (_nameLabel->naturalWidth() > kLongNameWidth) {
        _nameLabel->setWrapWidth(kLongNameWrap);
        _nameLabel->setScale(kLongNameScale);
        // Measured only after wrapping, since that is what adds lines. A wrapped name 80 high is
        // drawn 64 high, which is over 50, so the name goes up 15 and the quantity down 15, from
        // -30 and 30 to -45 and 45.
        if (_nameLabel->naturalHeight() * kLongNameScale > kTallNameHeight) {
            nameY -= kTallNameShift;
            quantityY += kTallNameShift;
        }
    }
    _nameLabel->setXY(left, nameY);
    _quantityLabel->setXY(left, quantityY);
}

void BlackMarketSelectionButton::setupPriceButtons() {
    const double boxWidth = _backgroundSprite->naturalWidth() * kBoxScaleX;
    _cashButton = std::make_shared<ResourceButton>(ResourceType::CASH, _blackMarketItem->getCashCost());
    _gemButton = std::make_shared<ResourceButton>(ResourceType::GEM, _blackMarketItem->getGemCost());
    for (const auto& [button, share] : {std::pair{_cashButton, kCashX}, std::pair{_gemButton, kGemX}}) {
        // Shares count from the box's centre: in a box drawn 600 wide, cash stands at 30 and gems
        // at 192, both on the middle line.
        button->setXY(share * boxWidth, 0);
        button->setScale(kPriceScale);
        auto holder = engine::Entity::create("price");
        entityPointer()->addChild(holder);
        holder->addComponent(button);
    }
}

// Tests the two prices against the tap, cash first. True means that a price was hit, even when the
// answer is only a refusal.
bool BlackMarketSelectionButton::checkForClickedButton(double viewX, double viewY) {
    if (entityPointer() == nullptr || !isVisible() || !_currentIngredient) {
        return false;
    }
    auto hits = [viewX, viewY](const std::shared_ptr<ResourceButton>& button) {
        const auto& background = button ? button->getBackgroundSprite() : nullptr;
        // The test also asks every clip above it, so a price scrolled out of the window is not chosen.
        return background && background->hitTest(viewX, viewY);
    };
    if (hits(_cashButton)) {
        askToConfirm(ResourceType::CASH);
        return true;
    }
    if (hits(_gemButton)) {
        // Checked before askToConfirm, so the row never becomes busy for a rarity without a
        // backend good, and this notice needs no callback to release it.
        if (!virtualGoodFor(_currentIngredient->getRarityType())) {
            notify("Sorry!", "This item cannot be bought with gems!");
            return true;
        }
        askToConfirm(ResourceType::GEM);
        return true;
    }
    return false;
}

void BlackMarketSelectionButton::askToConfirm(ResourceType resource) {
    // Set before the dialog opens, so no second tap gets in behind it. NO releases it below; after
    // YES the chosen purchase path has to.
    setBusy(true);
    const bool cash = resource == ResourceType::CASH;
    std::weak_ptr<BlackMarketSelectionButton> self = weakSelf();
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "Are you sure?",
        cash ? "Are you sure you want to buy this item using cash?"
             : "Are you sure you want to buy this item using gems?",
        "YES",
        [self, cash] {
            if (auto alive = self.lock()) {
                cash ? alive->onCashButtonClicked() : alive->onGemButtonClicked();
            }
        },
        "NO",
        [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
}

void BlackMarketSelectionButton::onCashButtonClicked() {
    // The row is already busy when YES leads here, so leaving early must release it or the list
    // would stay held.
    if (entityPointer() == nullptr || !_player || !_currentIngredient) {
        setBusy(false);
        return;
    }
    const int price = _blackMarketItem->getCashCost();
    // Checked before the pop-up, so a player short of cash is never shown goods. The row stays
    // busy until the refusal is closed.
    if (!_player->getCashResource().canAfford(price)) {
        std::weak_ptr<BlackMarketSelectionButton> self = weakSelf();
        notify("Sorry!", "You don't have enough cash to buy this item!", [self] {
            if (auto alive = self.lock()) {
                alive->setBusy(false);
            }
        });
        return;
    }
    std::weak_ptr<BlackMarketSelectionButton> self = weakSelf();
    // Nothing has been taken yet: payment and goods both wait for the pop-up to close. The price
    // is captured, so the amount taken is the one checked above.
    showItemGained([self, price] {
        auto alive = self.lock();
        // If the row has left the screen by now, neither the cash nor the goods change hands.
        if (!alive || alive->entityPointer() == nullptr) {
            return;
        }
        // The cash goes before onPurchaseSuccessful, because that call saves the player: one save
        // then holds both the lower balance and the goods.
        alive->_player->getCashResource().decreaseAmount(price);
        if (auto panel = engine::getRootComponent<NotificationPanel>(*alive->entityPointer())) {
            panel->pushCashNotification(-price);
        }
        alive->onPurchaseSuccessful(price);
        // Last, so the list takes no other tap until the goods are added and saved.
        alive->setBusy(false);
    });
}

void BlackMarketSelectionButton::onGemButtonClicked() {
    auto login = entityPointer() != nullptr ? engine::getRootComponent<LoginManager>(*entityPointer()) : nullptr;
    const auto good = _currentIngredient ? virtualGoodFor(_currentIngredient->getRarityType()) : std::nullopt;
    // Checked again although the tap was tested, since this method is public and can be called
    // without the dialog.
    if (!login || !good || !_player) {
        setBusy(false);
        return;
    }
    std::weak_ptr<BlackMarketSelectionButton> self = weakSelf();
    login->tryForConnection([self, good = *good](bool connected) {
        auto alive = self.lock();
        // The row may have gone while the connection was tried. Then at is null, and so is
        // critical, so the check below covers both before they are used.
        engine::Entity* at = alive ? alive->entityPointer() : nullptr;
        auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
        if (!connected || !critical) {
            if (alive) {
                alive->setBusy(false);
            }
            return;
        }
        // The answer is kept by the session, not by this row: the gems it took buy the goods even if the row
        // has gone by then.
        std::shared_ptr<engine::Entity> anchor = at->topmost().shared_from_this();
        // Player, ingredient and quantity are captured by themselves, so the grant does not need
        // the row. The topmost entity is held weakly and serves to find the save manager once the
        // answer comes.
        critical->purchaseVirtualGood(
            engine::utf8::lower(EnumUtil::toString(good)), alive->_blackMarketItem->getGemCost(), CurrencyType::GEMS, 1,
            engine::Json(nullptr),
            [self, weakRoot = std::weak_ptr<engine::Entity>(anchor), player = alive->_player,
             ingredient = alive->_currentIngredient,
             quantity = alive->_blackMarketItem->getQuantity()](bool bought, int gemBalance) {
                auto paid = self.lock();
                // On a refusal nothing is granted, and a row still on screen stays busy until the
                // notice is closed.
                if (!bought) {
                    if (paid && paid->entityPointer() != nullptr) {
                        paid->notify("Sorry!", "You cannot pay with gems at this time!", [self] {
                            if (auto again = self.lock()) {
                                again->setBusy(false);
                            }
                        });
                    }
                    return;
                }
                // The backend's balance replaces the local one instead of being reduced here, and
                // it is set before the save below so that both are stored together.
                player->getGemResource().setAmount(gemBalance);
                if (auto root = weakRoot.lock()) {
                    grantAndSave(*root, *player, ingredient, quantity);
                }
                // Only the display is left to do: a row that has gone skips the pop-up, with the
                // goods already granted.
                if (paid && paid->entityPointer() != nullptr) {
                    paid->onGemsPaid(gemBalance);
                }
            });
    });
}

// Runs after the grant, so closing the pop-up adds no goods. It starts the follow-up, whose end
// saves once more, tells the opener and releases the row.
void BlackMarketSelectionButton::onGemsPaid(int gemBalance) {
    std::weak_ptr<BlackMarketSelectionButton> self = weakSelf();
    showItemGained([self, gemBalance] {
        auto alive = self.lock();
        if (!alive || alive->entityPointer() == nullptr) {
            return;
        }
        GemPurchaseFollowUp::start(alive, alive->_player, gemBalance, alive->_blackMarketItem->getGemCost(), [self] {
            auto paid = self.lock();
            if (!paid || paid->entityPointer() == nullptr) {
                return;
            }
            // The goods were added when the backend sold them; this keeps the refreshed balance.
            grantAndSave(*paid->entityPointer(), *paid->_player, nullptr, 0);
            if (paid->_toCallOnSuccessfullyBought) {
                paid->_toCallOnSuccessfullyBought();
            }
            paid->setBusy(false);
        });
    });
}

void BlackMarketSelectionButton::onPurchaseSuccessful(int pricePaid) {
    (void)pricePaid;
    // pricePaid plays no part, as the cash path has already taken the money. The goods are added
    // and saved before the opener hears of the purchase.
    addIngredientToPlayer(_currentIngredient);
    if (_toCallOnSuccessfullyBought) {
        _toCallOnSuccessfullyBought();
    }
}

void BlackMarketSelectionButton::addIngredientToPlayer(const std::shared_ptr<Ingredient>& ingredient) {
    if (entityPointer() != nullptr && _player) {
        grantAndSave(*entityPointer(), *_player, ingredient, _blackMarketItem->getQuantity());
    }
}

void BlackMarketSelectionButton::showItemGained(std::function<void()> onClosed) {
    // Needs the row to be in the tree; both purchase paths check the entity before they come here.
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    auto popUp = std::make_shared<BlackMarketItemGainedScene>(_currentIngredient, _blackMarketItem->getQuantity(),
                                                              _iconTexture, std::move(onClosed));
    if (!scenes) {
        return;
    }
    // The pop-up follows a closing dialog, so it waits for the scene manager rather than being refused.
    scenes->pushSceneWhenFree(popUp,
                              std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
}

void BlackMarketSelectionButton::setBusy(bool busy) {
    if (_onBusyChanged) {
        _onBusyChanged(busy);
    }
}

void BlackMarketSelectionButton::notify(const std::string& header, const std::string& body,
                                        std::function<void()> onClosed) {
    // Outside the tree no dialog appears and onClosed is not run, so callers that rely on it to
    // release the row check the entity first.
    if (engine::Entity* own = entityPointer()) {
        NotificationScene::showNotificationScene(*own, header, body, "OK", std::move(onClosed));
    }
}

} // namespace brazemire
