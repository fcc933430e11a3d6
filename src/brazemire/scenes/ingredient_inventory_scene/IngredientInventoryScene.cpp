/*
 * Runs the store screen where the player looks through owned ingredients and sells them for cash.
 * On start it filters the player's slots by category, hands them to the section that draws the
 * pages, and shows the first one in the details panel. A tapped icon changes the panel, a step of
 * the amount reprices the sale, and a sale pays, takes the units, saves and opens a notice. These
 * steps share the current list, ingredient and cash amount. Closing the notice clears the chosen
 * amount, then fetches and draws everything again.
 */
#include "brazemire/scenes/ingredient_inventory_scene/IngredientInventoryScene.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/ingredient_inventory_scene/IngredientCountElement.h"
#include "brazemire/scenes/ingredient_inventory_scene/InventorySection.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr const char* kSoldHeader = "Sold!";
constexpr const char* kOkButton = "OK";

} // namespace

IngredientInventoryScene::IngredientInventoryScene(std::shared_ptr<Player> player, ShowNotice showNotice)
    : _player(std::move(player)), _showNotice(std::move(showNotice)), _currentCategory(IngredientType::kAll) {}

// Picks a tuning key by rarity, so RARE reads "ingredientPriceRare". No rarity gives 0, and so
// does a value outside the four cases, because the key then stays null; a price of 0 keeps the
// sell button off.
int IngredientInventoryScene::unitPriceFor(std::optional<RarityType> rarity, engine::Entity& anyEntity) {
    if (!rarity) {
        return 0;
    }
    const char* key = nullptr;
    switch (*rarity) {
    case RarityType::STAPLE:
        key = "ingredientPriceStaple";
        break;
    case RarityType::COMMON:
        key = "ingredientPriceCommon";
        break;
    case RarityType::UNCOMMON:
        key = "ingredientPriceUncommon";
        break;
    case RarityType::RARE:
        key = "ingredientPriceRare";
        break;
    }
    return key != nullptr ? GlobalConfig::getInt(key, &anyEntity) : 0;
}

// Does nothing without an entity, a layout or a player, so the setup methods can use them
// unchecked. The list is fetched before the section that takes it is built, and the details come
// last because they write to the labels, the selector and the sell button.
void IngredientInventoryScene::onStart() {
    if (entityPointer() == nullptr || !layout() || !_player) {
        return;
    }
    setupDimmer();
    _currentIngredientList = fetchIngredientList(_currentCategory);
    setupCloseButton();
    setupInventorySection();
    _ingredientNameLabel = layout()->find<engine::TextSprite>("ingredient_name_label");
    _ingredientDescriptionLabel = layout()->find<engine::TextSprite>("ingredient_description_label");
    _cashAmountLabel = layout()->find<engine::TextSprite>("cash_amount_label");
    setupCountElement();
    setupSellButton();
    updateDetailsSection(_currentIngredientList.empty() ? nullptr : _currentIngredientList.front());
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void IngredientInventoryScene::setupDimmer() {
    FadedBackground::dimBehind(*entityPointer(), "inventory dimmer", kDimSeconds, kDimAlpha);
}

void IngredientInventoryScene::setupCloseButton() {
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

// The list must be set before the icons are drawn from it. Passing true asks for the staggered
// reveal, used here for the opening only.
void IngredientInventoryScene::setupInventorySection() {
    _inventorySection = std::make_shared<InventorySection>();
    auto holder = engine::Entity::create("inventory section");
    entityPointer()->addChild(holder);
    holder->addComponent(_inventorySection);
    _inventorySection->setCurrentIngredientList(_currentIngredientList);
    _inventorySection->updateIngredientIcons(true);
    _inventorySection->signalOnIconClicked.connect(
        *this, [this](const std::shared_ptr<InventorySlot>& slot) { onIconClicked(slot); });
    _inventorySection->signalOnSelectedCategory.connect(*this,
                                                        [this](const std::string& name) { onSelectedCategory(name); });
}

void IngredientInventoryScene::setupCountElement() {
    _ingredientCountElement = std::make_shared<IngredientCountElement>();
    // Index 0 stands for the objects numbered 1, the same "numerator_label_1" and
    // "denominator_label_1" that centreAmountLabels() looks up.
    _ingredientCountElement->setup(_player, 0);
    auto holder = engine::Entity::create("sale amount");
    entityPointer()->addChild(holder);
    holder->addComponent(_ingredientCountElement);
    _ingredientCountElement->setupIncreaseDecreaseButtons();
    _ingredientCountElement->signalOnAmountChanged.connect(*this, [this] { updateSellSection(); });
}

void IngredientInventoryScene::setupSellButton() {
    _sellButton = layout()->find<pallimo::creator::ButtonWithText>("sell_button");
    if (_sellButton) {
        _sellButton->setToCallOnClicked([this](const engine::PointerEvent&) { onSellButtonClicked(); });
        _sellButton->disableClicking();
    }
}

// Shares the inventory's slots rather than copying them, and skips null slots and slots without
// content. Quantity is not tested here; InventorySection::setCurrentIngredientList() leaves out
// the slots that hold 0.
std::vector<std::shared_ptr<InventorySlot>>
IngredientInventoryScene::fetchIngredientList(const std::string& category) const {
    std::vector<std::shared_ptr<InventorySlot>> slots;
    if (!_player) {
        return slots;
    }
    for (const auto& slot : _player->getInventory().getIngredientArray()) {
        const auto& ingredient = slot ? slot->getSlotContent() : nullptr;
        if (ingredient && (category == IngredientType::kAll || ingredient->getIngredientType() == category)) {
            slots.push_back(slot);
        }
    }
    return slots;
}

engine::Sprite* IngredientInventoryScene::layerSprite(const char* name) const {
    auto layer = layout() ? layout()->layer(name) : nullptr;
    if (!layer) {
        return nullptr;
    }
    // A layer of a layout is a bare group; a plain sprite lets it be hidden with everything on it.
    if (layer->sprite() == nullptr) {
        layer->addComponent(std::make_shared<engine::Sprite>());
    }
    return layer->sprite();
}

// Draws a new random number on each call for the apricot, so its title can change from one showing
// to the next: a draw of 0.2 is under kRisingApricotChance and gives the special name, 0.3 the
// usual one. Without the runtime services the usual name stays.
std::string IngredientInventoryScene::shownNameOf(const Ingredient& ingredient) const {
    if (ingredient.get_ingredientID().get_ingredientIDString() == kApricotID) {
        auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
        if (services && services->random().next() < kRisingApricotChance) {
            return kRisingApricotName;
        }
    }
    return ingredient.get_ingredientName();
}

void IngredientInventoryScene::updateDetailsSection(const std::shared_ptr<InventorySlot>& slot) {
    engine::Sprite* details = layerSprite("details_layer");
    if (!slot || !slot->getSlotContent()) {
        if (details != nullptr) {
            details->setVisible(false);
        }
        return;
    }
    if (details != nullptr) {
        details->setVisible(true);
    }
    _currentIngredient = slot->getSlotContent();
    if (_ingredientNameLabel) {
        _ingredientNameLabel->setText(shownNameOf(*_currentIngredient));
        // The scale goes back to 1 first, or a short name would keep the shrink of a long one
        // before it. A name 475 wide is then drawn at 380 / 475 = 0.8; one of exactly 380 stays at
        // 1.
        _ingredientNameLabel->setScale(1);
        if (_ingredientNameLabel->naturalWidth() > kNameWidth) {
            _ingredientNameLabel->setScale(kNameWidth / _ingredientNameLabel->naturalWidth());
        }
        _ingredientNameLabel->centerAnchor();
    }
    // The selector's clear() emits no signal, so updateSellSection() does not run from here; the
    // cash text, the stored amount and the button are reset by hand.
    if (_cashAmountLabel) {
        _cashAmountLabel->setText("0");
    }
    _currentCashAmount = 0;
    if (_sellButton) {
        _sellButton->disableClicking();
    }
    if (_ingredientCountElement) {
        // setCurrentIngredient() leaves the old amount in place, so clear() must follow it to show
        // 0 over the new ingredient's quantity.
        _ingredientCountElement->setCurrentIngredient(_currentIngredient);
        _ingredientCountElement->clear();
        _ingredientCountElement->show();
    }
    if (_ingredientDescriptionLabel) {
        _ingredientDescriptionLabel->setText(_currentIngredient->getDescription());
        _ingredientDescriptionLabel->setAnchor(_ingredientDescriptionLabel->naturalWidth() / 2, 0);
    }
    centreAmountLabels();
}

void IngredientInventoryScene::centreAmountLabels() {
    // The amount and the quantity change width with their digits; both stay centred on the fraction line.
    for (const char* name : {"numerator_label_1", "denominator_label_1"}) {
        if (auto label = layout()->find<engine::TextSprite>(name)) {
            label->centerAnchor();
        }
    }
}

// Runs on each step of the selector and after a sale. With 3 units at a price of 5 the cash amount
// is 15 and the button turns on; an amount or a price of 0 turns it off. onSellButtonClicked()
// pays out the value stored here.
void IngredientInventoryScene::updateSellSection() {
    const int price = _currentIngredient ? unitPriceFor(_currentIngredient->getRarityType(), *entityPointer()) : 0;
    const int amount = _ingredientCountElement ? _ingredientCountElement->getCurrentAmount() : 0;
    _currentCashAmount = amount * price;
    centreAmountLabels();
    if (_cashAmountLabel) {
        _cashAmountLabel->setText(std::to_string(_currentCashAmount));
    }
    if (_sellButton) {
        if (_currentCashAmount > 0) {
            _sellButton->enableClicking();
        } else {
            _sellButton->disableClicking();
        }
    }
}

void IngredientInventoryScene::updateInventorySection() {
    if (!_inventorySection) {
        return;
    }
    _inventorySection->setCurrentIngredientList(_currentIngredientList);
    _inventorySection->updateIngredientIcons();
    _inventorySection->updateQuantityLabels();
}

// Pays the stored cash amount and takes the selector's amount from the slot, so the selector must
// not be cleared before both are done. The save comes before the notice, so it does not wait for
// the player to close it.
void IngredientInventoryScene::onSellButtonClicked() {
    if (_currentCashAmount <= 0 || _isShowingSoldNotice || _closed || !_currentIngredient) {
        return;
    }
    _isShowingSoldNotice = true;
    const int value = _currentCashAmount;
    _player->getCashResource().increaseAmount(value);
    if (auto slot = _player->getInventory().getIngredientSlot(*_currentIngredient)) {
        slot->decreaseQuantity(_ingredientCountElement ? _ingredientCountElement->getCurrentAmount() : 0);
    }
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
    // The callback holds the scene weakly, so an open notice does not keep it alive, and it also
    // checks for disposal, since a disposed scene may still be referenced elsewhere.
    showNotice(kSoldHeader,
               fmt::format("You gained {} cash after selling {}", value, _currentIngredient->get_ingredientName()),
               [weakSelf = std::weak_ptr<IngredientInventoryScene>(
                    std::static_pointer_cast<IngredientInventoryScene>(shared_from_this()))] {
                   if (auto self = weakSelf.lock(); self && !self->isDisposed()) {
                       self->onSoldNoticeClosed();
                   }
               });
}

// Whichever notice is used must call onClosed in the end: until then _isShowingSoldNotice stays
// set and blocks both selling and closing the store.
void IngredientInventoryScene::showNotice(const std::string& header, const std::string& body,
                                          std::function<void()> onClosed) {
    if (_showNotice) {
        _showNotice(header, body, std::move(onClosed));
        return;
    }
    NotificationScene::showNotificationScene(*entityPointer(), header, body, kOkButton, std::move(onClosed));
}

// The amount is cleared first so that updateSellSection() computes 0 and turns the button off,
// even when the list is empty and updateDetailsSection() returns early.
void IngredientInventoryScene::onSoldNoticeClosed() {
    _isShowingSoldNotice = false;
    if (_ingredientCountElement) {
        _ingredientCountElement->clear();
    }
    _currentIngredientList = fetchIngredientList(_currentCategory);
    updateDetailsSection(_currentIngredientList.empty() ? nullptr : _currentIngredientList.front());
    updateSellSection();
    updateInventorySection();
}

// Turns the shown category name into its id before filtering. It runs inside the section's own
// signal; the section then goes back to its first page and redraws.
void IngredientInventoryScene::onSelectedCategory(const std::string& name) {
    _currentCategory = IngredientType::convertToID(name);
    _currentIngredientList = fetchIngredientList(_currentCategory);
    updateInventorySection();
    updateDetailsSection(_currentIngredientList.empty() ? nullptr : _currentIngredientList.front());
}

void IngredientInventoryScene::onIconClicked(const std::shared_ptr<InventorySlot>& slot) {
    updateDetailsSection(slot);
}

void IngredientInventoryScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // Back on a notice over the store closes the notice alone.
    if (_closed || _isShowingSoldNotice || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // The flag keeps a second tap from closing the scene twice. Listeners hear of the closing
    // before the scene manager is asked to carry it out.
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void IngredientInventoryScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
