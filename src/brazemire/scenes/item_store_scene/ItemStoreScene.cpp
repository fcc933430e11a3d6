/*
 * Runs the in-game store: a paged grid of cards under category tabs, where a tap buys an item or
 * opens its details. A tab, arrow, swipe or costume choice changes the category, chef or page
 * index; the item list is refetched when the category or chef changes, and the cards are then
 * redrawn from that list. Taps on the store's own controls are dropped while the scene is busy or
 * covered by another. Purchases go through the store manager, whose completion callback redraws
 * the page and may ask the player to go online. Closing gathers the bought chefs first and
 * announces them once the scene is gone.
 */
#include "brazemire/scenes/item_store_scene/ItemStoreScene.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/enums/GSAuthenticationType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/item_store_scene/StoreDetailsScene.h"
#include "brazemire/scenes/item_store_scene/StoreManager.h"
#include "brazemire/scenes/item_store_scene/StoreRules.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <algorithm>
#include <array>

namespace brazemire {

namespace {

constexpr const char* kStoreUiSheet = "images/icons/store_ui";
constexpr const char* kIconSheet = "ui/icons/ui_icons";
constexpr const char* kSmallGemIcon = "reward_gem_icon_small";
constexpr const char* kCardsFolder = "ui/cards/";
constexpr const char* kCloseSound = "audio/sfx/button_close";
constexpr const char* kChooseSound = "audio/sfx/button_choose";

// One table drives both setupCategoryButtons, which wires the taps, and markCurrentTab, which sets
// the fading, so a tab added here gets both. The names must match the layout's; a name not found
// there is skipped.
const std::array<std::pair<const char*, ItemStoreCategory>, 5> kCategoryTabs{{
    {"gems_button", ItemStoreCategory::GEMS},
    {"features_button", ItemStoreCategory::FEATURES},
    {"chefs_button", ItemStoreCategory::CHEFS},
    {"skins_button", ItemStoreCategory::SKINS},
    {"items_button", ItemStoreCategory::INGREDIENTS},
}};

// Slots count from 1, as the layout's names do: slotName("card_bg_", 2) gives "card_bg_2".
std::string slotName(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

/// A label placed by its top centre: its anchor follows the width of the text it shows now.
void setCentredText(engine::TextSprite& label, const std::string& text) {
    // The text has to be set before the width is read, or the anchor would fit the previous text.
    // A text 120 wide gets its anchor at 60.
    label.setText(text);
    label.setAnchor(label.naturalWidth() / 2, 0);
}

/// The store's picture of a chef or costume: "chef_maksim_neutral" with "_siberian" for a costume other than
/// the chef's own.
std::string chefPictureName(const ChefsStoreItem& item) {
    std::string name = "chef_" + item.getChefID() + "_neutral";
    if (item.getCategory() == ItemStoreCategory::SKINS) {
        // This form of the ID is the one compared with "default" and used in picture names.
        // drawCard passes the form without the argument to SkinManager, so the two should not be
        // swapped.
        const std::string costume = item.getSkinID(true);
        if (costume != "default") {
            name += "_" + costume;
        }
    }
    return name;
}

} // namespace

ItemStoreScene::ItemStoreScene(std::shared_ptr<WorldMapScene> worldMapScene,
                               std::optional<std::vector<std::string>> loadedAssets)
    : _worldMapScene(std::move(worldMapScene)), _loadedAssets(std::move(loadedAssets)) {
    // Reads the member, since the parameter has just been moved from. With a null map the player
    // stays null, and onStart then closes the scene.
    if (_worldMapScene) {
        _player = _worldMapScene->get_player();
        _unlocking = _worldMapScene->getLocationUnlockingManager();
    }
}

// Opens the store without a world map. No asset list is given, so closeScene has no assets to
// dispose of.
ItemStoreScene::ItemStoreScene(std::shared_ptr<Player> player, std::shared_ptr<LocationUnlockingManager> unlocking)
    : _player(std::move(player)), _unlocking(std::move(unlocking)) {}

// Rounds up, with at least one page even for an empty list. If a page holds two cards, 5 items
// give (5 + 1) / 2 = 3 pages, and 0 items give 1 / 2 = 0, raised to 1. capPageIndex relies on that
// minimum.
int ItemStoreScene::pageCount(int itemCount) {
    return std::max(1, (itemCount + kCardsPerPage - 1) / kCardsPerPage);
}

// Without a scene manager the answer is false, so the handlers that ask this ignore their taps.
bool ItemStoreScene::isOnTop() const {
    auto scenes = sceneManager();
    return scenes && scenes->isTopScene(*this);
}

// The shared gate for taps, swipes, buying and closing. It is true once the scene has closed,
// during the pause before the go-online question, and while the store manager has a purchase under
// way.
bool ItemStoreScene::isBusy() const {
    return _closed || _isAboutToAskToGoOnline || (_storeManager && _storeManager->isPurchaseUnderWay());
}

void ItemStoreScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The setup steps below use the entity, layout and player without checking them again, so a
    // scene lacking one of them asks to close before any of them runs.
    if (entityPointer() == nullptr || !layout() || !_player) {
        closeScene();
        return;
    }
    setupStoreManager();
    updateGemCount();
    overrideGemIconTexture();
    setupCloseButton();
    setupDropDownSelection();
    updateLatestStoreItems(ItemStoreCategory::GEMS);
    setupCategoryButtons();
    markCurrentTab();
    setupNavigationButtons();
    // The resting height has to be read before the first cards are drawn, because drawCard writes
    // it back to the picture and lowers costumes from it. Slot 1's height serves the pictures of
    // the other slots too.
    if (engine::Sprite* picture = placedSprite("item_image_sprite_1")) {
        _initItemImageSpriteYPos = picture->y;
    }
    _currentPageIndex = 0;
    updateCardsBasedOnCategory(_currentCategory);
    setupNavigationSwiper();
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && !tutorials->hasClearedTutorial(kTutorialSection)) {
        // The manager is looked up again when the delay ends instead of being held meanwhile, so
        // the tutorial is simply not started if it can no longer be found.
        callWithDelay(kTutorialDelaySeconds, [this] {
            if (auto again = engine::getRootComponent<TutorialManager>(*entityPointer())) {
                again->startTutorial(kTutorialSection);
            }
        });
    }
    setupCoverOverlay();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // Back goes straight to closeScene, which does its own busy and on-top checks, so a
        // refused press has no effect.
        _backButtonSC = input->onBack(*this, [this] { closeScene(); });
    }
}

void ItemStoreScene::onDispose() {
    _backButtonSC.disconnect();
    // These are the taps that drawChefCard connects for the chef cards now on show.
    for (auto* connection : {&_itemImage1SC, &_itemImage2SC, &_help1SC, &_help2SC}) {
        connection->disconnect();
    }
    _dropDownSelection.reset();
    _storeManager.reset();
    gantrel::SceneComponent::onDispose();
}

// The manager needs a shared pointer to this scene, so it is built once the scene is already owned
// by one. It gets an entity of its own under this scene's.
void ItemStoreScene::setupStoreManager() {
    _storeManager =
        std::make_shared<StoreManager>(std::static_pointer_cast<ItemStoreScene>(shared_from_this()), _player);
    auto holder = engine::Entity::create("store manager");
    entityPointer()->addChild(holder);
    holder->addComponent(_storeManager);
}

void ItemStoreScene::overrideGemIconTexture() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kIconSheet, false) : nullptr;
    auto picture = sheet ? sheet->texture(kSmallGemIcon) : nullptr;
    for (int slot = 1; slot <= kCardsPerPage; ++slot) {
        // With no picture found the icon keeps the texture and anchor it has. Centring the anchor
        // matters to placePrice, which treats the icon's x as its middle.
        if (auto icon = layout()->find<engine::ImageSprite>(slotName("item_gem_icon_", slot)); icon && picture) {
            icon->setTexture(picture);
            icon->centerAnchor();
        }
    }
}

void ItemStoreScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) {
            // closeScene makes the same checks, but testing here first keeps the sound from
            // playing for a close that would be refused.
            if (!isBusy() && isOnTop()) {
                playSound(kCloseSound);
                closeScene();
            }
        });
    }
}

void ItemStoreScene::setupDropDownSelection() {
    auto placed = layout()->find<gantrel::DropDownSelectionCO>("drop_down_selection");
    _dropDownSelection = placed ? placed->getDropDownSelection() : nullptr;
    // Without a placed drop-down the store still works: the methods that use the pointer check it,
    // and the costumes shown are those of the first recruited chef.
    if (!_dropDownSelection) {
        return;
    }
    _dropDownSelection->signalOnSelectedElement.connect(
        *this, [this](const std::string& fullName) { onSelectedDropDownElement(fullName); });
    _dropDownSelection->signalOnDropDownOpened.connect(*this, [this] { onDropDownOpened(); });
    _dropDownSelection->signalOnDropDownClosed.connect(*this, [this] { onDropDownClosed(); });
    // The list belongs to the costumes tab, so it starts hidden; drawCard brings it back for each
    // costume card.
    hideDropDownSelection();
}

void ItemStoreScene::onDropDownOpened() {
    // A list of kShiftedPickerRows rows or more is moved up by the drop-down's own height while
    // open. Closing the list or picking a row puts the offset back to 0.
    if (_dropDownSelection && static_cast<int>(_dropDownSelection->getElementsArray().size()) >= kShiftedPickerRows) {
        _dropDownSelection->setElementsYOffset(-_dropDownSelection->getHeight());
    }
}

void ItemStoreScene::onDropDownClosed() {
    if (_dropDownSelection) {
        _dropDownSelection->setElementsYOffset(0);
    }
}

void ItemStoreScene::setupCategoryButtons() {
    for (const auto& [name, category] : kCategoryTabs) {
        if (auto tab = layout()->find<pallimo::creator::ButtonWithText>(name)) {
            tab->setToCallOnClicked([this, category = category](const engine::PointerEvent&) {
                if (!isBusy() && isOnTop()) {
                    playSound(kChooseSound);
                    onSwitchedCategory(category);
                }
            });
        }
    }
}

void ItemStoreScene::setupNavigationButtons() {
    // Both arrows share one handler, told apart by the flag. An arrow missing from the layout is
    // skipped and the other still works.
    for (const auto& [name, forward] : {std::pair{"previous_button", false}, std::pair{"next_button", true}}) {
        engine::Sprite* arrow = placedSprite(name);
        if (arrow == nullptr) {
            continue;
        }
        arrow->setScale(kArrowScale);
        arrow->signalPointerUp.connect(*this, [this, forward = forward](const engine::PointerEvent&) {
            if (isBusy() || !isOnTop()) {
                return;
            }
            if (forward) {
                onNextButtonClicked();
            } else {
                onPreviousButtonClicked();
            }
        });
    }
}

void ItemStoreScene::setupNavigationSwiper() {
    auto area = layout()->findEntity("window_bg");
    // The swipe area is the window background. Without it there is no swiper, and the arrows
    // remain as the way to change page.
    if (!area || area->sprite() == nullptr) {
        return;
    }
    auto swiper = std::make_shared<pallimo::NavigationSwiper>(
        std::static_pointer_cast<engine::Sprite>(area->sprite()->shared_from_this()),
        pallimo::NavigationSwipeType::HORIZONTAL);
    swiper->signalOnNavigationSwipeEvent.connect(
        *this, [this](std::optional<pallimo::NavigationSwipeType> axis, int direction) {
            // The same test as the arrows make, so a swipe cannot turn the page during a purchase
            // or beneath a pop-up.
            if (!isBusy() && isOnTop()) {
                onSwipeEvent(axis, direction);
            }
        });
    auto holder = engine::Entity::create("store swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void ItemStoreScene::setupCoverOverlay() {
    auto layer = layout()->layer("overlay_layer");
    if (!layer) {
        return;
    }
    _coverOverlay = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create("store cover");
    layer->addChild(holder);
    holder->addComponent(_coverOverlay);
    // The cover starts hidden. onPurchaseCompleted and askToGoOnline hide it again once a purchase
    // has run its course.
    _coverOverlay->setVisible(false);
}

// --- Pages and categories ---------------------------------------------------------------------------------------

void ItemStoreScene::updateLatestStoreItems(ItemStoreCategory category) {
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto store = records ? records->getStoreRecords() : nullptr;
    _storeItems = store ? store->getItemsUnderCategory(category) : std::vector<std::shared_ptr<StoreItem>>{};
    if (category == ItemStoreCategory::SKINS) {
        // Costumes are narrowed to one chef, so _currentSkinCategory has to be set before this
        // runs. Entries that are not chef items are dropped too.
        std::erase_if(_storeItems, [this](const std::shared_ptr<StoreItem>& item) {
            const auto* costume = dynamic_cast<const ChefsStoreItem*>(item.get());
            return costume == nullptr || costume->getChefID() != _currentSkinCategory;
        });
    }
}

void ItemStoreScene::markCurrentTab() {
    for (const auto& [name, category] : kCategoryTabs) {
        if (engine::Sprite* tab = placedSprite(name)) {
            tab->alpha.set(category == _currentCategory ? 1 : kOtherTabAlpha);
        }
    }
}

// The order matters. The page goes back to 0 because an index from a longer list could lie past
// the end of the new one, and the drop-down is filled before the items are fetched because filling
// it chooses the chef whose costumes are kept.
void ItemStoreScene::onSwitchedCategory(ItemStoreCategory category) {
    _currentPageIndex = 0;
    _currentCategory = category;
    markCurrentTab();
    if (category == ItemStoreCategory::SKINS) {
        populateDropDownSelection();
    }
    updateLatestStoreItems(category);
    updateCardsBasedOnCategory(category);
}

// Lists the recruited chefs by full name and selects the first, so the costumes drawn next belong
// to the first row. With no school or no recruits the list is empty and kStartingCostumeChef is
// used instead.
void ItemStoreScene::populateDropDownSelection() {
    const auto chefs = _player->getSchool() ? _player->getSchool()->getRecruitedChefsArray(true)
                                            : std::vector<std::shared_ptr<Chef>>{};
    if (_dropDownSelection) {
        _dropDownSelection->removeAllElements();
        for (const auto& chef : chefs) {
            _dropDownSelection->addElement(chef->get_fullName());
        }
        _dropDownSelection->updateElementsStatus();
    }
    _currentSkinCategory = chefs.empty() ? kStartingCostumeChef : chefs.front()->get_chefID().chefIDString;
}

void ItemStoreScene::onSelectedDropDownElement(const std::string& fullName) {
    if (_dropDownSelection) {
        _dropDownSelection->setElementsYOffset(0);
    }
    _currentPageIndex = 0;
    // The drop-down reports only the shown name, so the chef is looked up by it to get the ID that
    // costume items carry. A name that matches nobody falls back to the starting chef.
    const auto chef = _player->getSchool() ? _player->getSchool()->fetchMemberByFullName(fullName, true) : nullptr;
    _currentSkinCategory = chef ? chef->get_chefID().chefIDString : kStartingCostumeChef;
    updateLatestStoreItems(_currentCategory);
    updateCardsBasedOnCategory(_currentCategory);
}

// Keeps the index on an existing page, so the arrows stop at the ends instead of wrapping. With
// three pages the range is 0 to 2: stepping back from 0 gives -1, which returns to 0, and stepping
// on from 2 gives 3, which returns to 2.
void ItemStoreScene::capPageIndex() {
    const int last = pageCount(static_cast<int>(_storeItems.size())) - 1;
    _currentPageIndex = std::clamp(_currentPageIndex, 0, last);
}

void ItemStoreScene::onPreviousButtonClicked() {
    --_currentPageIndex;
    capPageIndex();
    updateCardsBasedOnCategory(_currentCategory);
}

void ItemStoreScene::onNextButtonClicked() {
    ++_currentPageIndex;
    capPageIndex();
    updateCardsBasedOnCategory(_currentCategory);
}

void ItemStoreScene::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    if (axis != pallimo::NavigationSwipeType::HORIZONTAL) {
        return;
    }
    // Direction 1 goes back a page and -1 goes forward. Other values, like swipes on another axis
    // or with none, do nothing.
    if (direction == 1) {
        onPreviousButtonClicked();
    } else if (direction == -1) {
        onNextButtonClicked();
    }
}

void ItemStoreScene::showDropDownSelection() {
    setDropDownShown(true);
}

void ItemStoreScene::hideDropDownSelection() {
    setDropDownShown(false);
}

// Sets the drop-down's own sprite, the sprites of its direct children and the separate arrow, so
// that no part of it is left showing by itself.
void ItemStoreScene::setDropDownShown(bool shown) {
    if (engine::Sprite* list = placedSprite("drop_down_selection")) {
        list->setVisible(shown);
    }
    if (auto placed = layout()->findEntity("drop_down_selection")) {
        for (const auto& child : placed->children()) {
            if (child->sprite() != nullptr) {
                child->sprite()->setVisible(shown);
            }
        }
    }
    if (engine::Sprite* arrow = placedSprite("dropdown_arrow")) {
        arrow->setVisible(shown);
    }
}

void ItemStoreScene::updateGemCount() {
    if (auto label = layout()->find<engine::TextSprite>("gem_count_label")) {
        label->setText(std::to_string(_player->getGemResource().getCurrentAmount()));
    }
}

// --- Cards ---------------------------------------------------------------------------------------------------

void ItemStoreScene::updateCardsBasedOnCategory(ItemStoreCategory category) {
    (void)category;
    // Old chef-card taps are cut before drawing. Otherwise a picture or help icon reused for
    // another item would still open the details of the one it showed before.
    for (auto* connection : {&_itemImage1SC, &_itemImage2SC, &_help1SC, &_help2SC}) {
        connection->disconnect();
    }
    for (int slot = 1; slot <= kCardsPerPage; ++slot) {
        // Items run on from page to page. With two cards a page, page index 2 starts at 2 * 2 + 1
        // - 1 = 4, so a list of five fills slot 1 with its last item, and slot 2, at index 5, is
        // drawn empty.
        const auto index = static_cast<std::size_t>(kCardsPerPage * _currentPageIndex + slot - 1);
        if (index < _storeItems.size()) {
            drawCard(slot, _storeItems[index]);
        } else {
            drawEmptySlot(slot);
        }
    }
}

// Hides the slot's sprites instead of removing them, so the slot can be filled again. drawCard has
// to turn back on whatever it needs from this list, and a new card part should be added in both
// places.
void ItemStoreScene::drawEmptySlot(int slot) {
    for (const char* stem : {"item_name_label_", "item_cost_label_", "item_gem_icon_", "item_description_label_",
                             "item_buy_button_", "card_bg_", "item_image_sprite_", "help_icon_", "chef_actor_"}) {
        if (engine::Sprite* sprite = placedSprite(slotName(stem, slot))) {
            sprite->setVisible(false);
        }
    }
}

// Centres the price and its gem icon as one group on the card. It measures the price as now set,
// so the text must be in place before the call.
void ItemStoreScene::placePrice(int slot, bool withGemIcon) {
    auto cost = layout()->find<engine::TextSprite>(slotName("item_cost_label_", slot));
    auto icon = layout()->find<engine::ImageSprite>(slotName("item_gem_icon_", slot));
    auto card = placedSprite(slotName("card_bg_", slot));
    if (!cost || card == nullptr) {
        return;
    }
    const double centre = card->x;
    const double iconWidth = withGemIcon && icon ? icon->naturalWidth() * kGemIconScale : 0;
    const double priceWidth = cost->naturalWidth();
    // Say the card's x is 200, the price is 60 wide, the gap 10 and the scaled icon 30. The group
    // is 100 wide, so the price starts at 150 and the icon's middle lies at 150 + 60 + 10 + 15 =
    // 235.
    const double together = priceWidth + (withGemIcon ? kGemIconGap + iconWidth : 0);
    cost->setAnchor(0, cost->naturalHeight() / 2);
    cost->x = centre - together / 2;
    if (icon) {
        icon->setVisible(withGemIcon);
        icon->x = centre - together / 2 + priceWidth + kGemIconGap + iconWidth / 2;
    }
}

// Draws one item into a slot that may have held a different kind before. The parts are first put
// back to a common state, then the category's own changes are made, then the button and price are
// set. A property changed for one category therefore needs its reset in the first part.
void ItemStoreScene::drawCard(int slot, const std::shared_ptr<StoreItem>& item) {
    engine::Entity& own = *entityPointer();
    auto text = [this, slot](const char* stem) { return layout()->find<engine::TextSprite>(slotName(stem, slot)); };
    auto shown = [this, slot](const char* stem, bool visible) {
        if (engine::Sprite* sprite = placedSprite(slotName(stem, slot))) {
            sprite->setVisible(visible);
        }
    };
    shown("help_icon_", false);
    // Hidden for each card and shown again in the costume case below, so drawing a card from
    // another category puts the list away.
    hideDropDownSelection();
    shown("item_cost_label_", true);
    shown("item_gem_icon_", true);
    if (auto icon = layout()->find<engine::ImageSprite>(slotName("item_gem_icon_", slot))) {
        icon->setScale(kGemIconScale);
    }
    if (auto name = text("item_name_label_")) {
        setCentredText(*name, item->getName());
        name->setVisible(true);
    }
    std::string description = item->getDescription();
    const int maxSlots = GlobalConfig::getInt("maxChefSlots", &own);
    const int slots = _player->getSchool() ? _player->getSchool()->getCurrentChefSlotCount() : 0;
    // The chef slot item also tells how far along the player is: with 3 slots of 6 the text ends
    // in " (3 out of 6)".
    if (item->getID() == "chef_slot") {
        description += " (" + std::to_string(slots) + " out of " + std::to_string(maxSlots) + ")";
    }
    if (auto label = text("item_description_label_")) {
        setCentredText(*label, description);
        label->setVisible(true);
    }
    auto picture = layout()->find<engine::ImageSprite>(slotName("item_image_sprite_", slot));
    if (picture) {
        picture->setScale(1);
        // Pictures start out deaf to taps. drawChefCard turns them back on, so chef cards are the
        // ones whose picture opens the details.
        picture->setPointerEnabled(false);
        picture->setVisible(true);
        picture->y = _initItemImageSpriteYPos;
    }
    shown("card_bg_", true);
    shown("chef_actor_", false);

    // Collects the facts that StoreRules needs to choose the button. Fields that do not concern
    // this item's category keep their defaults.
    StoreRules::CardState state;
    state.chefSlots = slots;
    state.maxChefSlots = maxSlots;
    state.adsDisabled = _player->getAdsDisabled();
    auto skins = engine::getRootComponent<SkinManager>(own);
    const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(item.get());
    auto assets = engine::getRootComponent<engine::AssetLoader>(own);
    switch (item->getCategory()) {
    case ItemStoreCategory::GEMS:
    case ItemStoreCategory::FEATURES: {
        auto sheet = assets ? assets->getSheet(kStoreUiSheet, false) : nullptr;
        auto texture = sheet ? sheet->texture(item->getTextureID()) : nullptr;
        if (picture) {
            picture->setTexture(texture);
            picture->centerAnchor();
            // An item whose texture is missing shows no picture, rather than the one left by the
            // slot's previous item.
            picture->setVisible(texture != nullptr);
        }
        break;
    }
    case ItemStoreCategory::INGREDIENTS: {
        auto texture = assets ? assets->getTexture(kCardsFolder + item->getTextureID(), false) : nullptr;
        if (picture) {
            picture->setTexture(texture);
            picture->centerAnchor();
            picture->setScale(kPackPictureScale);
            picture->setVisible(texture != nullptr);
        }
        break;
    }
    case ItemStoreCategory::SKINS:
        showDropDownSelection();
        if (chefItem != nullptr && skins) {
            state.skinOwned = skins->hasBoughtSkin(chefItem->getSkinID());
            state.skinWorn = skins->isSkinEquippedByChef(chefItem->getChefID(), chefItem->getSkinID());
        }
        if (picture) {
            // Worked out from the resting height, not the current one, so repeated redraws do not
            // push the picture further down.
            picture->y = _initItemImageSpriteYPos + kCostumeDrop;
        }
        // A costume is drawn with the chef's picture code; chefPictureName adds the costume to the
        // name.
        [[fallthrough]];
    case ItemStoreCategory::CHEFS: {
        const auto texture = assets && chefItem != nullptr
                                 ? StoreDetailsScene::getStoreChefTexture(*assets, chefPictureName(*chefItem))
                                 : nullptr;
        if (picture) {
            picture->setTexture(texture);
            picture->centerAnchor();
            picture->setVisible(texture != nullptr);
        }
        break;
    }
    }
    if (item->getCategory() == ItemStoreCategory::CHEFS) {
        // Has to come before the lock is read below, because it works out the lock and stores it
        // on the item.
        drawChefCard(slot, item);
        auto* chefStoreItem = dynamic_cast<ChefsStoreItem*>(item.get());
        state.chefUnlocked = chefItem != nullptr && _player->hasUnlockedChef(chefItem->getChefID());
        state.chefLocked = chefStoreItem != nullptr && chefStoreItem->getIsLocked();
    }

    // The label, whether the button can be clicked and what a tap does are all fixed at drawing
    // time. Anything that changes them, such as a purchase, needs a redraw, which updatePage does.
    const auto look = StoreRules::cardButtonFor(*item, state);
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>(slotName("item_buy_button_", slot))) {
        if (engine::Sprite* face = placedSprite(slotName("item_buy_button_", slot))) {
            face->setVisible(true);
        }
        button->setText(look.label);
        if (look.enabled) {
            button->enableClicking();
        } else {
            button->disableClicking();
        }
        // The handler holds the item itself, not its index, so it still refers to the right one
        // after the list has been replaced.
        button->setToCallOnClicked([this, item, action = look.action](const engine::PointerEvent&) {
            if (isBusy() || !isOnTop()) {
                return;
            }
            // A locked chef gets an explanation instead of a purchase. Apart from None, which does
            // nothing, the remaining actions go on to buy.
            if (action == StoreRules::CardAction::ShowLocked) {
                showLockedNotice();
            } else if (action != StoreRules::CardAction::None) {
                onBuyButtonClicked(item);
            }
        });
    }
    if (auto cost = text("item_cost_label_")) {
        cost->setText(StoreRules::priceText(*item, false));
    }
    // Items in the gems category show their price without the gem icon; the other categories show
    // it. This comes last, as it measures the price text just set.
    placePrice(slot, item->getCategory() != ItemStoreCategory::GEMS);
}

void ItemStoreScene::drawChefCard(int slot, const std::shared_ptr<StoreItem>& item) {
    engine::Entity& own = *entityPointer();
    auto* chefItem = dynamic_cast<ChefsStoreItem*>(item.get());
    auto records = engine::getRootComponent<RecordsManager>(own);
    auto chefs = records ? records->getChefRecords() : nullptr;
    auto chef = chefs && chefItem != nullptr ? chefs->fetchChefData(ChefID(chefItem->getChefID())) : nullptr;
    // A chef not yet unlocked can be bought once at least one home location is open: with two
    // homes and only the second open, the item is not locked. With no open home, or no unlocking
    // manager, it is locked. For a chef the player already has, the flag is left as it was.
    if (chefItem != nullptr && chef && !_player->hasUnlockedChef(chefItem->getChefID())) {
        bool homeOpen = false;
        for (const auto& home : chef->getHomeArray()) {
            if (_unlocking && _unlocking->isLocationUnlocked(home, true)) {
                homeOpen = true;
                break;
            }
        }
        chefItem->setIsLocked(!homeOpen);
    }
    // The connection is kept by slot, so the next redraw can cut it. Slot 1 has its own members
    // and the rest share the second set, so a third card on a page would need members of its own.
    if (engine::Sprite* help = placedSprite(slotName("help_icon_", slot))) {
        help->setVisible(true);
        help->setPointerEnabled(true);
        (slot == 1 ? _help1SC : _help2SC) =
            help->signalPointerUp.connect(*this, [this, item](const engine::PointerEvent&) {
                if (!isBusy() && isOnTop()) {
                    showRecipeDetail(item, _currentCategory);
                }
            });
    }
    if (engine::Sprite* picture = placedSprite(slotName("item_image_sprite_", slot))) {
        picture->setPointerEnabled(true);
        (slot == 1 ? _itemImage1SC : _itemImage2SC) =
            picture->signalPointerUp.connect(*this, [this, item](const engine::PointerEvent&) {
                if (!isBusy() && isOnTop()) {
                    showRecipeDetail(item, _currentCategory);
                }
            });
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(own)) {
        overlay->log("Setting up the clicking of itemImageSprite.");
    }
}

void ItemStoreScene::showLockedNotice() {
    NotificationScene::showNotificationScene(
        *entityPointer(), "Locked!",
        "If a chef is locked, that means you haven't unlocked their home city, where they can be challenged and "
        "recruited! Unlock their home city first, then buy them here to get access to their special battle!",
        "OK");
}

void ItemStoreScene::showRecipeDetail(const std::shared_ptr<StoreItem>& item, ItemStoreCategory category) {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    // The pop-up's callback holds this scene weakly, so waiting for an answer does not keep a
    // closed store alive.
    std::weak_ptr<ItemStoreScene> self = std::static_pointer_cast<ItemStoreScene>(shared_from_this());
    auto details = std::make_shared<StoreDetailsScene>(_player, item, category, [self, item] {
        // The buy comes a moment after the pop-up has gone; a tap meanwhile may have put another screen up.
        if (auto alive = self.lock(); alive && !alive->isDisposed() && alive->isOnTop()) {
            alive->onBuyButtonClicked(item);
        }
    });
    scenes->pushScene(details, std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
}

// --- Buying ------------------------------------------------------------------------------------------------

void ItemStoreScene::onBuyButtonClicked(const std::shared_ptr<StoreItem>& item) {
    // Checked again here because the details pop-up's callback arrives without passing through a
    // card's busy test.
    if (!_storeManager || isBusy()) {
        return;
    }
    std::weak_ptr<ItemStoreScene> self = std::static_pointer_cast<ItemStoreScene>(shared_from_this());
    // The purchase may finish after the store has gone, so the callback holds the scene weakly and
    // does nothing if it has been disposed of.
    _storeManager->handleItemClicked(item, [self] {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->onPurchaseCompleted();
        }
    });
}

void ItemStoreScene::onPurchaseCompleted() {
    // The new gem count and card states are drawn first, so they do not wait for the question that
    // may follow.
    updatePage();
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    // A player signed in by device alone is asked to go online after a short pause. Others, or a
    // missing login manager, just have the cover hidden.
    if (login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE) {
        // Until the question is up, another tap would only ask it twice.
        _isAboutToAskToGoOnline = true;
        callWithDelay(kLoginPromptDelaySeconds, [this] {
            // The flag has to be cleared before asking, as isBusy would otherwise go on refusing
            // taps, purchases and closing.
            _isAboutToAskToGoOnline = false;
            askToGoOnline();
        });
        return;
    }
    if (_coverOverlay) {
        _coverOverlay->setVisible(false);
    }
}

void ItemStoreScene::askToGoOnline() {
    if (_coverOverlay) {
        _coverOverlay->setVisible(false);
    }
    std::weak_ptr<ItemStoreScene> self = std::static_pointer_cast<ItemStoreScene>(shared_from_this());
    // Only a player who went online has anything new on the server to show.
    GemPurchaseFollowUp::askToRegister(shared_from_this(), GemPurchaseFollowUp::kNoPauses, [self](bool online) {
        auto alive = self.lock();
        if (!online || !alive || alive->isDisposed()) {
            return;
        }
        // The page is drawn again once the reload answers, since the gem count and cards may
        // differ by then. The scene is checked anew, because it can close during the wait.
        GemPurchaseFollowUp::reloadCriticalData(alive, alive->_player, [self](const engine::Json&) {
            if (auto answered = self.lock(); answered && !answered->isDisposed()) {
                answered->updatePage();
            }
        });
    });
}

void ItemStoreScene::updatePage() {
    // Callbacks reach this after a delay, so it checks again that the scene is still whole and on
    // top before it draws and saves.
    if (entityPointer() == nullptr || !layout() || !isOnTop()) {
        return;
    }
    updateGemCount();
    updateCardsBasedOnCategory(_currentCategory);
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

// --- Closing -----------------------------------------------------------------------------------------------

void ItemStoreScene::closeScene() {
    // The on-top test is skipped when the entity or layout is missing, so onStart can still close
    // a scene that was not set up. A purchase under way, or the pause before the go-online
    // question, refuses the close.
    if (_closed || (entityPointer() != nullptr && layout() && !isOnTop()) || isBusy()) {
        return;
    }
    // Set before the signal goes out, so a listener that calls closeScene again gets turned away
    // at the test above.
    _closed = true;
    _backButtonSC.disconnect();
    std::vector<std::string> boughtChefs;
    // Read before the scene is closed, because onDispose lets go of the store manager. Only the
    // IDs of bought chefs are kept; other purchases have no article.
    if (_storeManager) {
        for (const auto& item : _storeManager->getBoughtStoreItems()) {
            const auto* chefItem = dynamic_cast<const ChefsStoreItem*>(item.get());
            if (item->getCategory() == ItemStoreCategory::CHEFS && chefItem != nullptr) {
                boughtChefs.push_back(chefItem->getChefID());
            }
        }
    }
    engine::Entity* own = entityPointer();
    // Looked up while the entity is still in place, since the announcement happens after the scene
    // has closed.
    std::shared_ptr<NewsManager> news = own != nullptr ? engine::getRootComponent<NewsManager>(*own) : nullptr;
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
    if (_loadedAssets && own != nullptr) {
        gantrel::MiscUtils::disposeAssets(*own, *_loadedAssets);
    }
    announceBoughtChefs(news, std::move(boughtChefs));
}

// Shows an article for each bought chef, in the order given. With no chefs or no news manager
// nothing is shown.
void ItemStoreScene::announceBoughtChefs(const std::shared_ptr<NewsManager>& news, std::vector<std::string> chefIDs) {
    if (chefIDs.empty() || !news) {
        return;
    }
    // One page at a time: each next chef's article waits for the page before it to close, so none is lost to
    // a push refused while another page arrives.
    struct Chain {
        std::vector<std::string> chefIDs;
        std::size_t next = 0;
        std::weak_ptr<NewsManager> news;
        void showNext(const std::shared_ptr<Chain>& self) {
            // The manager is held weakly, so a chain waiting for a page to close does not keep it
            // alive; once it has gone, the chain stops.
            auto manager = news.lock();
            if (!manager || next >= chefIDs.size()) {
                return;
            }
            // The index moves on before the article is shown, so the closing callback finds the
            // next chef. With IDs A and B, A is shown and next becomes 1; closing A shows B and
            // next becomes 2; closing B finds 2 >= 2 and ends.
            const std::string chefID = chefIDs[next++];
            manager->showNewsArticle(
                "purchase_chef", [self] { self->showNext(self); }, chefID);
        }
    };
    // The chain has to outlive this function, so it is shared, and each article's closing callback
    // holds it until the next one is shown.
    auto chain = std::make_shared<Chain>(Chain{std::move(chefIDs), 0, news});
    chain->showNext(chain);
}

} // namespace brazemire
