/*
 * Carries a tap on a store item through to the end of its purchase: question, connection, fresh
 * player data, payment or gem spending, notices and, for ingredient packs, the turning of cards.
 * Each step starts the next from a callback, often after a short wait, and carries the item and
 * the completion along. The flag `_isPurchaseUnderWay` lets one purchase run at a time, so each
 * way out has to clear it, through `finish`, `fail` or by hand. What was bought goes to the player
 * as soon as the backend answers, through code that needs no open store; only the notices depend
 * on it.
 */
#include "brazemire/scenes/item_store_scene/StoreManager.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/item_store_scene/ItemStoreScene.h"
#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"
#include "brazemire/scenes/item_store_scene/StoreRules.h"
#include "brazemire/scenes/marketplace_scene/ui/CardSelectionButton.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutDocument.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

namespace {

// Both names are looked up in the store's layout and must match it. Without the layer there is no
// dimmer and no card reveal.
constexpr const char* kTopLayer = "top_layer";
constexpr const char* kContinueButton = "continue_button";

// Null for an item that is not a chef's item, for an empty chef id and when the records are not
// there.
std::shared_ptr<Chef> chefRecordOf(engine::Entity& anyEntity, const StoreItem& item) {
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(&item);
    auto records = engine::getRootComponent<RecordsManager>(anyEntity);
    auto chefs = records ? records->getChefRecords() : nullptr;
    if (chefItem == nullptr || !chefs || chefItem->getChefID().empty()) {
        return nullptr;
    }
    return chefs->fetchChefData(ChefID(chefItem->getChefID()));
}

// Visibility belongs to the sprite on the button's entity, not to the button. A button without an
// entity or sprite is left as it is.
void showButton(pallimo::creator::ButtonWithText& button, bool shown) {
    const auto holder = button.entity();
    if (engine::Sprite* face = holder ? holder->sprite() : nullptr) {
        face->setVisible(shown);
    }
}

} // namespace

// The scene holds this manager by shared pointer, so it is held weakly in return; two strong
// pointers would keep each other alive. Each use has to lock it and allow for null.
StoreManager::StoreManager(std::weak_ptr<ItemStoreScene> itemStoreScene, std::shared_ptr<Player> player)
    : _itemStoreScene(std::move(itemStoreScene)), _player(std::move(player)) {}

// For callbacks that may outlive the store: they lock it and give up when it has gone. It needs an
// object already owned by a shared pointer, so it cannot be used in the constructor.
std::weak_ptr<StoreManager> StoreManager::weakSelf() {
    return std::static_pointer_cast<StoreManager>(shared_from_this());
}

void StoreManager::onStart() {
    engine::Component::onStart();
    setupFadedBackgound();
    setupContinueButton();
    settlePendingPacks();
}

void StoreManager::onDispose() {
    _ingredientCardUIs.clear();
    _fadedBackground.reset();
    _continueButton.reset();
    engine::Component::onDispose();
}

void StoreManager::setupFadedBackgound() {
    auto scene = _itemStoreScene.lock();
    auto layout = scene ? scene->storeLayout() : nullptr;
    auto layer = layout ? layout->layer(kTopLayer) : nullptr;
    if (!layer) {
        return;
    }
    _fadedBackground = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create("pack dimmer");
    // The dimmer joins the layer at the start and the cards only at a reveal, so the cards come
    // after it among the layer's children.
    layer->addChild(holder);
    holder->addComponent(_fadedBackground);
    _fadedBackground->setVisible(false);
}

void StoreManager::setupContinueButton() {
    auto scene = _itemStoreScene.lock();
    auto layout = scene ? scene->storeLayout() : nullptr;
    _continueButton = layout ? layout->find<pallimo::creator::ButtonWithText>(kContinueButton) : nullptr;
    if (_continueButton) {
        // Hidden until `onCardButtonClicked` has counted the last card of a pack.
        showButton(*_continueButton, false);
    }
}

void StoreManager::settlePendingPacks() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    // With nothing pending the store opens without a cover or a request.
    if (!saves || PendingGemPacks::count(*saves) == 0) {
        return;
    }
    // A pack paid for earlier is granted before anything else is bought, with the store covered meanwhile.
    _isPurchaseUnderWay = true;
    showCover();
    std::weak_ptr<StoreManager> self = weakSelf();
    // The flag and the cover are set before this call because the answer can come within it:
    // without a CriticalDataManager `settle` reports 0 at once. Set afterwards, they would never
    // be taken back.
    PendingGemPacks::settle(*own, _player, [self](int credited) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        alive->hideCover();
        alive->_isPurchaseUnderWay = false;
        // The page is redrawn only if gems came in; otherwise nothing on it has changed.
        if (auto scene = alive->_itemStoreScene.lock(); scene && credited > 0) {
            scene->updatePage();
        }
    });
}

void StoreManager::log(const std::string& line) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(line);
        }
    }
}

void StoreManager::showCover() {
    auto scene = _itemStoreScene.lock();
    if (auto cover = scene ? scene->getCoverOverlay() : nullptr) {
        cover->setVisible(true);
        // The cover fades in but is taken away at once in `hideCover`, so the page is free as soon
        // as a step ends.
        cover->fadeIn(kCoverSeconds, kCoverAlpha);
    }
}

void StoreManager::hideCover() {
    auto scene = _itemStoreScene.lock();
    if (auto cover = scene ? scene->getCoverOverlay() : nullptr) {
        cover->setVisible(false);
    }
}

// The one entry for taps on items. A tap during a purchase is dropped, not queued, and the
// completion is then not called.
void StoreManager::handleItemClicked(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    if (!item || !_player || entityPointer() == nullptr || _isPurchaseUnderWay) {
        return;
    }
    auto skins = engine::getRootComponent<SkinManager>(*entityPointer());
    const auto* costume = dynamic_cast<const ChefsStoreItem*>(item.get());
    // Chefs and costumes share one item type, so the category has to be tested as well. A costume
    // already bought is put on; one not yet bought goes through the purchase like any other item.
    if (item->getCategory() == ItemStoreCategory::SKINS && costume != nullptr && skins &&
        skins->hasBoughtSkin(costume->getSkinID())) {
        handleItemEquipping(item, toCallOnSuccessful);
        return;
    }
    handleItemPurchase(item, std::move(toCallOnSuccessful));
}

// Costs nothing and asks nothing, so it needs neither the cover nor the purchase flag, and the
// completion runs before this returns.
void StoreManager::handleItemEquipping(const std::shared_ptr<StoreItem>& item, const Completion& toCallOnSuccessful) {
    const auto* costume = dynamic_cast<const ChefsStoreItem*>(item.get());
    auto skins = engine::getRootComponent<SkinManager>(*entityPointer());
    if (costume == nullptr || !skins) {
        return;
    }
    skins->equipSkinForChef(costume->getChefID(), costume->getSkinID());
    if (auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer())) {
        // Sent after the change above, so that the backend gets the new choice along with those of
        // the other chefs.
        critical->updateEquippedSkins(skins->getEquippedSkins());
    }
    if (toCallOnSuccessful) {
        toCallOnSuccessful();
    }
}

void StoreManager::handleItemPurchase(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    engine::Entity& own = *entityPointer();
    // A first test against the gems known on the device, which spares the player the question. The
    // data is fetched again later, and the backend's answer decides.
    if (!StoreRules::determineIfCanPurchase(*item, _player->getGemResource().getCurrentAmount())) {
        NotificationScene::showNotificationScene(own, "Insufficient funds!",
                                                 "You do not have enough gems to purchase this item!", "OK");
        return;
    }
    std::weak_ptr<StoreManager> self = weakSelf();
    // The purchase flag is not yet set while the question is open, so a NO has nothing to undo.
    NotificationScene::showNotificationChoiceScene(
        own, "Are you sure?",
        "Are you sure you want to spend " + StoreRules::priceText(*item) + " to purchase this item?", "YES",
        [self, item, done = std::move(toCallOnSuccessful)] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->onConfirmed(item, done);
            }
        },
        "NO", nullptr);
}

void StoreManager::onConfirmed(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    // Tested again because time has passed since the tap: another purchase may have started while
    // the question was open.
    if (!login || _isPurchaseUnderWay) {
        return;
    }
    _isPurchaseUnderWay = true;
    showCover();
    std::weak_ptr<StoreManager> self = weakSelf();
    // From here the store is covered and busy, so each branch must either go on or release both.
    login->tryForConnection([self, item, done = std::move(toCallOnSuccessful)](bool connected) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed() || alive->entityPointer() == nullptr) {
            return;
        }
        // No connection ends the attempt before anything was paid. The completion is not called,
        // since nothing on the page has changed.
        if (!connected) {
            alive->hideCover();
            alive->_isPurchaseUnderWay = false;
            return;
        }
        gantrel::MiscUtils::callWithDelay(
            alive->entityPointer(),
            [self, item, done] {
                auto again = self.lock();
                engine::Entity* at = again ? again->entityPointer() : nullptr;
                auto critical = at != nullptr ? engine::getRootComponent<CriticalDataManager>(*at) : nullptr;
                if (!critical) {
                    if (again) {
                        again->continueToPurchase(item, done);
                    }
                    return;
                }
                // The player's data is brought up to the backend's state before anything is spent.
                // If it cannot be loaded, that is only logged and the purchase goes on with the
                // data at hand.
                critical->getUpdatedCriticalData([self, item, done](const engine::Json& record) {
                    auto answered = self.lock();
                    if (!answered || answered->isDisposed()) {
                        return;
                    }
                    if (!record.isMissing()) {
                        answered->_player->loadCriticalData(record);
                        answered->log("Loaded critical save data");
                    } else {
                        answered->log("Was not able to load the critical data!");
                    }
                    answered->continueToPurchase(item, done);
                });
            },
            kStepSeconds);
    });
}

// The ways part here. Whatever is paid with gems goes straight to the backend; a gem pack has to
// be paid through the platform's billing first, and only then does the backend grant its gems.
void StoreManager::continueToPurchase(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    const auto type = StoreRules::determineVirtualGoodType(*item);
    if (!type) {
        fail("Sorry!", "This virtual good cannot be purchased at this time!");
        return;
    }
    if (item->getCategory() != ItemStoreCategory::GEMS) {
        // The null entry stands for no pending pack, as only gem packs are written down.
        purchaseFromBackend(item, *type, engine::Json(nullptr), std::move(toCallOnSuccessful));
        return;
    }
    auto billing = engine::getRootComponent<PurchaseManagerAndroid>(*entityPointer());
    std::weak_ptr<StoreManager> self = weakSelf();
    // Used both for a failed payment and for missing billing. After the wait it ends in `fail`,
    // which uncovers the store and lets the player try again.
    auto onFailed = [self] {
        auto alive = self.lock();
        if (!alive || alive->entityPointer() == nullptr) {
            return;
        }
        gantrel::MiscUtils::callWithDelay(
            alive->entityPointer(),
            [self] {
                if (auto again = self.lock()) {
                    again->fail("Sorry!", "Could not connect and purchase from Android! Try again next time.");
                }
            },
            kStepSeconds);
    };
    if (!billing) {
        onFailed();
        return;
    }
    // The payment's answer may come after the store has gone: the pack is written down through the root,
    // which lasts the run, and asked for from there.
    std::weak_ptr<engine::Entity> root = entityPointer()->topmost().shared_from_this();
    // The callback holds the player strongly and the store and the root weakly, so a late payment
    // can still reach the player without keeping a closed store alive.
    billing->purchaseProduct(
        item->getGsShortcode(),
        [self, root, player = _player, item, type = *type, done = std::move(toCallOnSuccessful)] {
            auto rootEntity = root.lock();
            auto saves = rootEntity ? engine::getRootComponent<SaveManager>(*rootEntity) : nullptr;
            const auto* pack = dynamic_cast<const GemsStoreItem*>(item.get());
            auto alive = self.lock();
            const bool storeOpen = alive && !alive->isDisposed() && alive->entityPointer() != nullptr;
            if (!saves || pack == nullptr) {
                if (storeOpen) {
                    alive->fail("Sorry!", "This virtual good cannot be purchased at this time!");
                }
                return;
            }
            // The money is paid: the pack is written down before the backend is asked, so that it is kept
            // until the backend grants it, whatever happens in between.
            const engine::Json pending =
                PendingGemPacks::record(*saves, item->getGsShortcode(), pack->getGemReceived());
            // An open store asks for this pack alone and shows the notices. A closed one leaves it
            // to `settle`, which asks for the whole list; the new entry is on it because it was
            // recorded just above.
            if (storeOpen) {
                alive->purchaseFromBackend(item, type, pending, done);
            } else {
                PendingGemPacks::settle(*rootEntity, player);
            }
        },
        onFailed);
}

// Asks the backend for the item and handles its answer in two parts: the goods reach the player at
// once, the notices follow after a short wait. Gem packs and other items use different calls but
// share one answer handler.
void StoreManager::purchaseFromBackend(const std::shared_ptr<StoreItem>& item, VirtualGoodType type,
                                       const engine::Json& pendingPack, Completion toCallOnSuccessful) {
    engine::Entity& own = *entityPointer();
    auto critical = engine::getRootComponent<CriticalDataManager>(own);
    const bool isPack = item->getCategory() == ItemStoreCategory::GEMS;
    if (!critical) {
        // With nobody to ask, a gem pack counts as paid and still pending, while any other item
        // counts as refused.
        onBackendAnswered(item, false, isPack, std::move(toCallOnSuccessful));
        return;
    }
    log("Purchasing from GS...");
    std::weak_ptr<StoreManager> self = weakSelf();
    std::weak_ptr<engine::Entity> root = own.topmost().shared_from_this();
    std::shared_ptr<Player> player = _player;
    PendingGemPacks::GrantCallback onAnswered = [self, root, player, item, type, pendingPack, isPack,
                                                 done = std::move(toCallOnSuccessful)](bool bought, int gemBalance,
                                                                                       bool alreadyGranted) {
        auto rootEntity = root.lock();
        if (!rootEntity) {
            return;
        }
        std::vector<std::shared_ptr<Ingredient>> pack;
        if (bought) {
            // Called through values the lambda holds itself, so the purchase takes effect even if
            // the store was closed while the request ran.
            pack = handlePurchaseResult(*rootEntity, *player, *item, type, gemBalance, alreadyGranted, pendingPack);
        }
        // Only an open store needs to remember the item and the cards to turn. The ingredients are
        // already in the inventory by now, so closing early loses no more than the show.
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->log("Finished purchasing from GS.");
            if (bought) {
                alive->_boughtStoreItems.push_back(item);
                alive->_revealedIngredients = std::move(pack);
            }
        }
        // The notices wait on the root, so the answer is told even if the store went
        // meanwhile.
        gantrel::MiscUtils::callWithDelay(
            rootEntity.get(),
            [self, item, bought, isPack, done] {
                if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                    alive->onBackendAnswered(item, bought, isPack && !bought, done);
                }
            },
            kStepSeconds);
    };
    if (isPack && !pendingPack.isMissing()) {
        // The pack's entry names its payment, so that asking again later cannot credit it twice.
        PendingGemPacks::requestGrant(*critical, pendingPack, std::move(onAnswered));
        return;
    }
    // This call's answer does not say whether the goods were granted before, so the wrapper passes
    // false to fit the shared handler.
    critical->purchaseVirtualGood(
        item->getGsShortcode(), StoreRules::wholeCost(*item), isPack ? CurrencyType::REAL_MONEY : CurrencyType::GEMS, 1,
        StoreRules::getVirtualGoodDetail(type, *item),
        [onAnswered = std::move(onAnswered)](bool bought, int gemBalance) { onAnswered(bought, gemBalance, false); });
}

// Gives the player what was bought and saves it, without touching the store object, so it can run
// after the store has closed. The ingredients drawn are returned for the reveal; for other goods
// the list is empty.
std::vector<std::shared_ptr<Ingredient>> StoreManager::handlePurchaseResult(engine::Entity& anyEntity, Player& player,
                                                                            const StoreItem& item, VirtualGoodType type,
                                                                            int gemBalance, bool alreadyGranted,
                                                                            const engine::Json& pendingPack) {
    std::vector<std::shared_ptr<Ingredient>> pack;
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    if (item.getCategory() == ItemStoreCategory::GEMS) {
        // The pack's own gems, once: the pending entry goes in the same frame as the gems come.
        if (saves && !pendingPack.isMissing()) {
            PendingGemPacks::apply(*saves, player, pendingPack, gemBalance, alreadyGranted);
        } else if (const auto* gems = dynamic_cast<const GemsStoreItem*>(&item)) {
            player.getGemResource().increaseAmount(gems->getGemReceived());
        }
    } else {
        // The balance is taken over from the backend, not worked out here. If the device shows 120
        // gems and the backend answers 70 after a purchase of 50, the player is set to 70.
        player.getGemResource().setAmount(gemBalance);
    }
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(&item);
    auto skins = engine::getRootComponent<SkinManager>(anyEntity);
    switch (type) {
    case VirtualGoodType::CHEF_SLOT:
        if (player.getSchool()) {
            player.getSchool()->increaseChefSlot();
        }
        break;
    case VirtualGoodType::CHEF_UNLOCK:
        // A chef the player already has is not unlocked a second time.
        if (chefItem != nullptr && !player.hasUnlockedChef(chefItem->getChefID())) {
            player.unlockChef(chefItem->getChefID());
        }
        break;
    case VirtualGoodType::CHEF_SKIN:
        if (chefItem != nullptr && skins) {
            skins->purchaseSkin(chefItem->getSkinID());
        }
        break;
    case VirtualGoodType::DISABLE_ADS:
        player.disableAds();
        break;
    // The three packs share one path, as the item's id tells `drawPack` what to draw. The same
    // list fills the inventory and is returned, so the cards show exactly what was added.
    case VirtualGoodType::INGREDIENT_PACK_DIAMOND:
    case VirtualGoodType::INGREDIENT_PACK_GOLD:
    case VirtualGoodType::INGREDIENT_PACK_SILVER: {
        auto records = engine::getRootComponent<RecordsManager>(anyEntity);
        auto ingredients = records ? records->getIngredientRecords() : nullptr;
        auto services = engine::getRootComponent<engine::RuntimeServices>(anyEntity);
        if (ingredients && services) {
            pack = StoreRules::drawPack(item.getID(), *ingredients, services->random());
            for (const auto& ingredient : pack) {
                player.getInventory().addIngredient(ingredient, 1);
            }
        }
        break;
    }
    // Types without a case of their own change nothing beyond the gems handled above.
    default:
        break;
    }
    if (saves) {
        // One save after all the changes, so that the gems spent and the goods received are
        // written together.
        saves->savePlayerData(player.generateSaveData());
    }
    return pack;
}

void StoreManager::onBackendAnswered(const std::shared_ptr<StoreItem>& item, bool bought, bool packKeptPending,
                                     Completion toCallOnSuccessful) {
    log("onSuccessPurchasing...");
    // Tested first, because a pack kept pending also counts as not bought. In the other order a
    // player who has paid would read that the payment was refused.
    if (packKeptPending) {
        log("Purhase from GS unsucessful!");
        fail("Sorry!",
             "Your payment went through, but the gems could not be added yet. They will be added the next time "
             "you open the store.");
        return;
    }
    if (!bought) {
        log("Purhase from GS unsucessful!");
        fail("Sorry!", "You cannot pay with gems at this time!", " OK");
        return;
    }
    log("Purchase from GS succesful!");
    log("Showing success notification.");
    showPaidNotice(item, std::move(toCallOnSuccessful));
}

// Only tells of the purchase; the gems were changed when the backend answered. The toast and the
// next step wait until the notice is dismissed.
void StoreManager::showPaidNotice(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    const bool isPack = item->getCategory() == ItemStoreCategory::GEMS;
    std::weak_ptr<StoreManager> self = weakSelf();
    NotificationScene::showNotificationScene(
        *entityPointer(), "Success!",
        isPack ? "You have successfully purchased the item!" : "You have successfully paid with gems!", "OK",
        [self, item, isPack, done = std::move(toCallOnSuccessful)] {
            auto alive = self.lock();
            if (!alive || alive->isDisposed() || alive->entityPointer() == nullptr) {
                return;
            }
            if (auto panel = engine::getRootComponent<NotificationPanel>(*alive->entityPointer())) {
                // A gain for a pack, a loss for everything else: an item costing 50 gems shows
                // -50. The cast to a reference throws on a wrong type, but a gem item gets this
                // far only after the same cast succeeded in `continueToPurchase`.
                const int amount =
                    isPack ? dynamic_cast<const GemsStoreItem&>(*item).getGemReceived() : -StoreRules::wholeCost(*item);
                panel->pushGemNotification(amount);
            }
            alive->showSuccessNotification(item, done);
        });
}

void StoreManager::showSuccessNotification(const std::shared_ptr<StoreItem>& item, Completion toCallOnSuccessful) {
    engine::Entity& own = *entityPointer();
    // Read after the purchase took effect, so a chef slot just bought is already counted. Without
    // a school the number is 0.
    const int slots = _player->getSchool() ? _player->getSchool()->getCurrentChefSlotCount() : 0;
    const auto text = StoreRules::successText(*item, slots, chefRecordOf(own, *item));
    // An item without a text of its own goes on to the card reveal, which then takes over the
    // completion.
    if (!text) {
        startReveal(toCallOnSuccessful);
        return;
    }
    std::weak_ptr<StoreManager> self = weakSelf();
    NotificationScene::showNotificationScene(own, "CONGRATS!", *text, "OK",
                                             [self, done = std::move(toCallOnSuccessful)] {
                                                 if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                                                     alive->finish(done);
                                                 }
                                             });
}

// Deals the drawn ingredients as cards over the dimmed store and waits until each has been turned.
// The purchase is already complete by now, so if the layer is missing the reveal is simply
// skipped.
void StoreManager::startReveal(const Completion& toCallOnSuccessful) {
    auto scene = _itemStoreScene.lock();
    auto layout = scene ? scene->storeLayout() : nullptr;
    auto layer = layout ? layout->layer(kTopLayer) : nullptr;
    hideCover();
    // Starts afresh for each pack; places left empty and cards turned both add to it until it
    // reaches `kPackSize`.
    _cardClickedCount = 0;
    if (!layer) {
        finish(toCallOnSuccessful);
        return;
    }
    if (_fadedBackground) {
        _fadedBackground->setVisible(true);
        _fadedBackground->fadeIn(kDimSeconds, kDimAlpha);
    }
    const double width = layout->document().width();
    const double height = layout->document().height();
    std::weak_ptr<StoreManager> self = weakSelf();
    for (int place = 0; place < StoreRules::kPackSize; ++place) {
        auto card = std::make_shared<CardSelectionButton>();
        auto holder = engine::Entity::create("pack card");
        layer->addChild(holder);
        holder->addComponent(card);
        _ingredientCardUIs.push_back(card);
        const auto slot = static_cast<std::size_t>(place);
        if (slot >= _revealedIngredients.size()) {
            // A place the pools could not fill counts as turned, so the reveal can still be finished.
            card->setVisible(false);
            ++_cardClickedCount;
            continue;
        }
        card->setup(_revealedIngredients[slot]);
        // The card starts at the middle of the lower edge with no size, then grows as it moves to
        // its place.
        card->setXY(width / 2, height);
        card->setScale(0);
        const auto& back = card->backgroundSprite();
        const double w = back ? back->naturalWidth() : 0;
        const double h = back ? back->naturalHeight() : 0;
        std::weak_ptr<CardSelectionButton> weakCard = card;
        // The card is held weakly during the wait, so one that has been cleared away meanwhile is
        // simply not moved.
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [weakCard, place, width, height, w, h] {
                auto moving = weakCard.lock();
                if (!moving) {
                    return;
                }
                // The second card lands in the middle and its neighbours one card width and gap to
                // either side. With a layout 1000 wide and cards 200 wide, place 1 ends at x =
                // 400, place 0 at 200 less the gap and place 2 at 600 plus the gap.
                moving->x.animateTo(width / 2 - w / 2 + (w + kCardGap) * (place - 1), kCardMoveSeconds);
                moving->y.animateTo(height / 2 - h / 2, kCardMoveSeconds, engine::ease::expoOut);
                moving->scaleX.animateTo(1, kCardMoveSeconds);
                moving->scaleY.animateTo(1, kCardMoveSeconds);
            },
            kCardDealDelaySeconds);
        // Connected for one signal only, so a card cannot be counted twice.
        card->signalOnFinishedRevealing.connectOnce(*this, [self, toCallOnSuccessful] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                alive->onCardButtonClicked(toCallOnSuccessful);
            }
        });
    }
    // If no place could be filled there is no card to send a signal, so the last step is called
    // from here and the continue button still appears.
    if (_cardClickedCount >= StoreRules::kPackSize) {
        onCardButtonClicked(toCallOnSuccessful);
    }
}

void StoreManager::onCardButtonClicked(Completion toCallOnSuccessful) {
    // The limit matters for the direct call from `startReveal`, where the count is already full.
    // With one empty place it starts at 1, and the remaining cards bring it up to `kPackSize`.
    if (_cardClickedCount < StoreRules::kPackSize) {
        ++_cardClickedCount;
    }
    if (_cardClickedCount < StoreRules::kPackSize || !_continueButton) {
        return;
    }
    showButton(*_continueButton, true);
    if (auto holder = _continueButton->entity()) {
        if (auto parent = holder->parent()) {
            // Taken out and added again, the button becomes the last child and so lies over the
            // cards added since. The local `holder` keeps the entity alive in between.
            parent->removeChild(*holder);
            parent->addChild(holder);
        }
    }
    std::weak_ptr<StoreManager> self = weakSelf();
    _continueButton->setToCallOnClicked(
        [self, done = std::move(toCallOnSuccessful)](const engine::PointerEvent&) {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                // The cards are cleared away before the completion runs, so the store's page is
                // drawn again without the reveal on top.
                alive->onClickedContinue();
                alive->finish(done);
            }
        },
        true);
}

void StoreManager::onClickedContinue() {
    if (_continueButton) {
        showButton(*_continueButton, false);
    }
    if (_fadedBackground) {
        _fadedBackground->setVisible(false);
    }
    for (const auto& card : _ingredientCardUIs) {
        if (auto holder = card->entity()) {
            // The whole entity goes, not just the reference; clearing the list alone would leave
            // the cards in the layer.
            holder->dispose();
        }
    }
    _ingredientCardUIs.clear();
    _revealedIngredients.clear();
}

void StoreManager::finish(const Completion& toCallOnSuccessful) {
    // Cleared before the completion is called, so that the code it runs finds the store free
    // again.
    _isPurchaseUnderWay = false;
    if (toCallOnSuccessful) {
        toCallOnSuccessful();
    }
}

// The shared end of a purchase that did not go through. The store is uncovered and free before the
// notice is shown, and stays so even if there is no entity to show it on. The completion is not
// called.
void StoreManager::fail(const std::string& header, const std::string& text, const std::string& button) {
    hideCover();
    _isPurchaseUnderWay = false;
    if (engine::Entity* own = entityPointer()) {
        NotificationScene::showNotificationScene(*own, header, text, button);
    }
}

} // namespace brazemire
