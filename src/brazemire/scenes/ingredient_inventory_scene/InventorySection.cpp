/*
 * Shows a list of inventory slots page by page on a fixed set of places that the layout supplies,
 * and reports taps and category choices to its host by signals. The host sets the list, which
 * pulls the page index back into range, and then asks for a redraw, which empties each place and
 * fills it from the current page, at once or one after another with a fade. Arrows and vertical
 * swipes change the page index and redraw. Other gestures on the box are tested against the icons
 * as taps. Pending reveals are cancelled before each redraw and on disposal.
 */
#include "brazemire/scenes/ingredient_inventory_scene/InventorySection.h"

#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <algorithm>

namespace brazemire {

namespace {

// Places count from 0 in code and from 1 in the layout: place 0 with "quantity_label_" gives
// "quantity_label_1".
std::string numbered(const char* prefix, int place) {
    return prefix + std::to_string(place + 1);
}

/// Rewrites a place's quantity through its icon, keeping the label's anchor at the same share of its width, so
/// that a right-aligned "10" ends where a "7" does.
void rewriteQuantity(InventionIngredientIcon& icon, const std::shared_ptr<engine::TextSprite>& label) {
    if (!label) {
        icon.updateLabel();
        return;
    }
    // The share has to be read before the text changes. A right-aligned label 20 wide has its
    // anchor at 20, a share of 1; when the new text is 40 wide the anchor moves to 40. An empty
    // label has no width to divide by, so its share is 0.
    const double width = label->naturalWidth();
    const double shareX = width > 0 ? label->anchorX.get() / width : 0;
    icon.updateLabel();
    label->setAnchor(shareX * label->naturalWidth(), label->anchorY.get());
}

} // namespace

// Finds the first page whose end covers the count. With nine places a page, 0 to 9 slots give page
// 0 and 10 give page 1.
int InventorySection::lastPageFor(std::size_t count) {
    for (int page = 0; page < kMaxPages; ++page) {
        if (count <= static_cast<std::size_t>(kPlaces) * static_cast<std::size_t>(page + 1)) {
            return page;
        }
    }
    return 0;
}

std::shared_ptr<engine::SceneLayout> InventorySection::hostLayout() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

// The icons are looked up first because the drawing at the end needs them. When a reveal is
// pending the places are only emptied, so nothing the layout put there shows before its turn.
void InventorySection::onStart() {
    engine::Sprite::onStart();
    const auto layout = hostLayout();
    if (!layout) {
        return;
    }
    setupIcons(*layout);
    setupDropDown(*layout);
    setupArrows(*layout);
    setupBox(*layout);
    // A page drawn before the places were found drew nothing; the reveal, when one is pending, fills them later.
    if (_fadeInAnimationScripts.empty()) {
        updateIngredientIcons(false);
    } else {
        for (int place = 0; place < kPlaces; ++place) {
            emptyPlace(place);
        }
    }
}

void InventorySection::setupIcons(engine::SceneLayout& layout) {
    if (auto layer = layout.layer("tooltip_layer")) {
        // A layer of a layout is a bare group; the tooltips need a sprite to hang on.
        if (layer->sprite() == nullptr) {
            layer->addComponent(std::make_shared<engine::Sprite>());
        }
        // layer->sprite() gives a plain pointer; shared_from_this() turns it into shared
        // ownership, so the icons can be handed the layer later.
        _tooltipLayer = std::static_pointer_cast<engine::Sprite>(layer->sprite()->shared_from_this());
    }
    for (int place = 0; place < kPlaces; ++place) {
        _ingredientIconList[static_cast<std::size_t>(place)] =
            layout.find<InventionIngredientIcon>(numbered("ingredient_icon_", place));
        _quantityLabels[static_cast<std::size_t>(place)] =
            layout.find<engine::TextSprite>(numbered("quantity_label_", place));
    }
}

// Fills the list with names, not ids; the host turns the chosen name back into an id. Rows the
// layout brought along are removed first, and without ingredient records only the "all" row is
// offered. The signals are connected after the rows are in, so the filling itself triggers no
// category change.
void InventorySection::setupDropDown(engine::SceneLayout& layout) {
    const auto placed = layout.find<gantrel::DropDownSelectionCO>("drop_down_selection");
    _dropDownSelection = placed ? placed->getDropDownSelection() : nullptr;
    if (!_dropDownSelection) {
        return;
    }
    _dropDownSelection->setToUsePicker(_usePicker);
    _dropDownSelection->removeAllElements();
    // One row a category, "All" first, in the ingredient table's order, as the list expects.
    const auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    const auto ingredients = records ? records->getIngredientRecords() : nullptr;
    if (ingredients) {
        for (const std::string& type : ingredients->getIngredientTypes()) {
            _dropDownSelection->addElement(IngredientType::convertToName(type));
        }
    } else {
        _dropDownSelection->addElement(kAllCategoryName);
    }
    _dropDownSelection->updateElementsStatus();
    _dropDownSelection->signalOnSelectedElement.connect(*this,
                                                        [this](const std::string& name) { onSelectedCategory(name); });
    _dropDownSelection->signalOnDropDownOpened.connect(*this, [this] { onDropDownOpened(); });
}

void InventorySection::setupArrows(engine::SceneLayout& layout) {
    if (auto up = layout.find<engine::Sprite>("up_arrow")) {
        up->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onPreviousButtonClicked(); });
    }
    if (auto down = layout.find<engine::Sprite>("down_arrow")) {
        down->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onNextButtonClicked(); });
    }
}

// The box takes presses and releases for the icons on it, which are then found by position. The
// swiper sits on a child entity of its own.
void InventorySection::setupBox(engine::SceneLayout& layout) {
    const auto box = layout.find<engine::Sprite>("ingredient_box");
    if (!box) {
        return;
    }
    // The tap test needs where the release was; this listener runs before the swiper's, which starts later.
    box->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { _lastRelease = event; });
    box->signalPointerDown.connect(*this, [this](const engine::PointerEvent& event) { onIngredientBoxPressed(event); });
    auto swiper = std::make_shared<pallimo::NavigationSwiper>(box, pallimo::NavigationSwipeType::VERTICAL);
    swiper->signalOnNavigationSwipeEvent.connect(*this, [this](std::optional<pallimo::NavigationSwipeType> axis,
                                                               int direction) { onSwipeEvent(axis, direction); });
    auto holder = engine::Entity::create("ingredient box swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

// Drops null slots, and those with quantity 0 unless keepEmptySlots is set. It draws nothing: call
// updateIngredientIcons() afterwards to show the new list.
void InventorySection::setCurrentIngredientList(const std::vector<std::shared_ptr<InventorySlot>>& slots,
                                                bool keepEmptySlots) {
    _currentIngredientList.clear();
    for (const auto& slot : slots) {
        if (slot && (keepEmptySlots || slot->getQuantity() > 0)) {
            _currentIngredientList.push_back(slot);
        }
    }
    updateNavigationIndex();
}

// Needed when the list shrinks. With nine places, page 1 of 10 slots becomes page 0 once one slot
// is sold out and 9 remain.
void InventorySection::updateNavigationIndex() {
    _navigationIndex = std::clamp(_navigationIndex, 0, lastPageFor(_currentIngredientList.size()));
}

// Old reveals are cancelled first, or a late one would put a slot of the previous page into a
// place. With nine places, place 2 on page 1 shows entry 2 + 9 * 1 = 11; places past the end of
// the list stay empty.
void InventorySection::updateIngredientIcons(bool deferredReveal) {
    cancelReveals();
    for (int place = 0; place < kPlaces; ++place) {
        emptyPlace(place);
        const int shown = place + kPlaces * _navigationIndex;
        const auto index = static_cast<std::size_t>(shown);
        if (index >= _currentIngredientList.size()) {
            continue;
        }
        const auto slot = _currentIngredientList[index];
        if (!deferredReveal) {
            fillPlace(place, slot, false);
            continue;
        }
        // Place 0 waits one step, place 1 two, and so on. The callback holds its own reference to
        // the slot but only a bare pointer to this section, which is why onDispose() must cancel
        // it.
        _fadeInAnimationScripts.push_back(gantrel::MiscUtils::callWithDelay(
            entityPointer(), [this, place, slot] { fillPlace(place, slot, true); }, kRevealStepSeconds * (place + 1)));
    }
}

// Clearing the icon's slot also makes updateQuantityLabels() pass over this place.
void InventorySection::emptyPlace(int place) {
    const auto& icon = _ingredientIconList[static_cast<std::size_t>(place)];
    if (icon) {
        if (auto picture = icon->picture()) {
            picture->setVisible(false);
        }
        icon->disable();
        icon->assignInventorySlot(nullptr);
    }
    if (const auto& label = _quantityLabels[static_cast<std::size_t>(place)]) {
        label->setVisible(false);
    }
}

// Expects a place already emptied by emptyPlace(); without an icon or slot content it returns and
// the place stays empty. The label is assigned before rewriteQuantity(), which has the icon write
// its text and then measures the label.
void InventorySection::fillPlace(int place, const std::shared_ptr<InventorySlot>& slot, bool fadeIn) {
    const auto& icon = _ingredientIconList[static_cast<std::size_t>(place)];
    const auto& label = _quantityLabels[static_cast<std::size_t>(place)];
    if (!icon || !slot || !slot->getSlotContent()) {
        return;
    }
    icon->setup(slot->getSlotContent()->get_ingredientID(), _tooltipLayer);
    const auto picture = icon->picture();
    if (picture) {
        picture->setVisible(true);
        picture->setScale(kIconScale);
    }
    icon->enable();
    icon->assignInventorySlot(slot);
    icon->assignLabel(label);
    icon->setupToCallOnClicked([this](const std::shared_ptr<InventorySlot>& tapped) { onIconClicked(tapped); },
                               [this](const std::shared_ptr<InventorySlot>& pressed) { onIconPressed(pressed); });
    if (label) {
        label->setVisible(true);
    }
    rewriteQuantity(*icon, label);
    // The label and the picture may each be missing, so both are checked for null. Without the
    // fade, the alpha stays at the 1 that cancelReveals() set.
    if (fadeIn) {
        for (engine::Sprite* sprite :
             {static_cast<engine::Sprite*>(picture.get()), static_cast<engine::Sprite*>(label.get())}) {
            if (sprite != nullptr) {
                sprite->alpha = 0;
                sprite->alpha.animateTo(1, kRevealFadeSeconds);
            }
        }
    }
}

void InventorySection::cancelReveals() {
    for (const auto& script : _fadeInAnimationScripts) {
        if (script) {
            script->stopAll();
        }
    }
    _fadeInAnimationScripts.clear();
    // A place whose reveal was cut short must not stay see-through.
    for (std::size_t place = 0; place < kPlaces; ++place) {
        if (const auto& icon = _ingredientIconList[place]) {
            if (auto picture = icon->picture()) {
                picture->alpha = 1;
            }
        }
        if (const auto& label = _quantityLabels[place]) {
            label->alpha = 1;
        }
    }
}

void InventorySection::updateQuantityLabels() {
    for (std::size_t place = 0; place < kPlaces; ++place) {
        const auto& icon = _ingredientIconList[place];
        if (icon && icon->getInventorySlot()) {
            rewriteQuantity(*icon, _quantityLabels[place]);
        }
    }
}

// Moves on only when slots lie beyond the current page: with nine places, 18 slots allow page 0 to
// 1 (18 > 9) but not 1 to 2 (18 > 18 is false).
void InventorySection::goToNextPage() {
    if (static_cast<int>(_currentIngredientList.size()) > kPlaces * (_navigationIndex + 1)) {
        ++_navigationIndex;
        updateIngredientIcons();
    }
}

void InventorySection::goToPreviousPage() {
    _navigationIndex = std::max(0, _navigationIndex - 1);
    updateIngredientIcons();
}

// The sound belongs to the button, so it plays even on the last page, while a swipe calls
// goToNextPage() directly and is silent.
void InventorySection::onNextButtonClicked() {
    playSound(kButtonSound);
    goToNextPage();
}

void InventorySection::onPreviousButtonClicked() {
    playSound(kButtonSound);
    goToPreviousPage();
}

// The signal goes first so that the host can set the new list while it is emitted. The host's own
// redraw still uses the old page, so the index is reset and the icons are drawn again: page 1 of
// one category must not open the next on page 1.
void InventorySection::onSelectedCategory(const std::string& name) {
    signalOnSelectedCategory.emit(name);
    _navigationIndex = 0;
    updateIngredientIcons();
    playSound(kCategorySound);
}

void InventorySection::onDropDownOpened() {
    playSound(kButtonSound);
}

void InventorySection::onIconClicked(const std::shared_ptr<InventorySlot>& slot) {
    signalOnIconClicked.emit(slot);
}

void InventorySection::onIconPressed(const std::shared_ptr<InventorySlot>& slot) {
    signalOnIconPressed.emit(slot);
}

// A vertical swipe with a positive direction goes back a page, a negative one goes forward, and 0
// does nothing. No axis or another axis counts as a tap: the icons are tried in order at the last
// release point, and the first that accepts it ends the search.
void InventorySection::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    if (axis == pallimo::NavigationSwipeType::VERTICAL) {
        if (direction > 0) {
            goToPreviousPage();
        } else if (direction < 0) {
            goToNextPage();
        }
        return;
    }
    if (!_lastRelease) {
        return;
    }
    const engine::PointerEvent release = *_lastRelease;
    for (const auto& icon : _ingredientIconList) {
        if (icon && icon->checkForClick(release.viewX, release.viewY)) {
            return;
        }
    }
}

// Only the first icon that accepts the position gets the press.
void InventorySection::onIngredientBoxPressed(const engine::PointerEvent& event) {
    for (const auto& icon : _ingredientIconList) {
        if (icon && icon->checkForPress(event.viewX, event.viewY)) {
            return;
        }
    }
}

void InventorySection::playSound(const char* path) {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    if (const auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*owner)) {
        audio->playAudio(path);
    }
}

// Reveals still waiting would call into this section after disposal, so they are stopped before
// the base class cleans up.
void InventorySection::onDispose() {
    cancelReveals();
    engine::Sprite::onDispose();
}

} // namespace brazemire
