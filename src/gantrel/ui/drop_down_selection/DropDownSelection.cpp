/*
 * Runs a single-choice list whose first row holds the current choice. Choosing moves texts between
 * rows, not the rows themselves, and the tapped row and the device picker both end in
 * swapIntoFirst. Adding or sorting changes the order in the array, while places, visibility and
 * reported indexes catch up in updateElementsStatus, so a layout has to follow. Every release is
 * also heard through the input dispatcher, and a flag set by the rows tells a release on a row
 * from one elsewhere.
 */
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Utf8.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/ui/drop_down_selection/DropDownElement.h"
#include "gantrel/ui/drop_down_selection/ListDialog.h"

#include <algorithm>

namespace brazemire::gantrel {

DropDownSelection::DropDownSelection(double width, double height, SortingFunction sortingFunction)
    : _width(width), _height(height), _sortingFunction(std::move(sortingFunction)) {}

void DropDownSelection::onStart() {
    engine::Sprite::onStart();
    engine::Entity* entity = entityPointer();
    if (auto input = entity != nullptr ? engine::getRootComponent<engine::InputDispatcher>(*entity) : nullptr) {
        input->onPointerUp(*this, [this](const engine::PointerEvent&) { onClickedElsewhere(); });
    }
}

void DropDownSelection::addElement(const std::string& text) {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    const int index = static_cast<int>(_elementsArray.size());
    auto element = std::make_shared<DropDownElement>(index, kElementColor, _width, _height, text);
    auto rowEntity = engine::Entity::create("drop_down_element");
    rowEntity->addComponent(element);
    entity->addChild(rowEntity);
    element->centerAnchor();
    element->signalOnClicked.connect(*this, [this](int clicked) { onElementClicked(clicked); });
    element->y = _height * index;
    _elementsArray.push_back(element);
    // Sorting moves the row in the array but not on screen. With alphabetical order, adding
    // "Pear", "Zebra" and "apple" leaves "apple" second in the array, yet still drawn third and
    // reporting index 2 until updateElementsStatus runs.
    sortElementsArray();
}

void DropDownSelection::updateElementsStatus() {
    for (std::size_t i = 0; i < _elementsArray.size(); ++i) {
        DropDownElement& element = *_elementsArray[i];
        if (i > 0) {
            element.setVisible(_isSelectionOpen);
        }
        // The offset moves the first row as well: rows 40 high with an offset of 5 lie at 5, 45
        // and 85. The index is renewed with the place, because onElementClicked uses it to look
        // the row up in the array.
        element.y = _height * static_cast<double>(i) + _elementsYOffset;
        element.setElementIndex(static_cast<int>(i));
    }
}

void DropDownSelection::sortElementsArray() {
    if (!_sortingFunction || _elementsArray.size() < 2) {
        return;
    }
    // Starts at the second row, since the first is the current choice and must stay in front: "b"
    // followed by "d", "a", "c" becomes "b", "a", "c", "d". Rows that compare equal keep their
    // order.
    std::stable_sort(_elementsArray.begin() + 1, _elementsArray.end(),
                     [this](const auto& a, const auto& b) { return _sortingFunction(*a, *b) < 0; });
}

int DropDownSelection::sortAlphabetically(const DropDownElement& a, const DropDownElement& b) {
    const std::string left = engine::utf8::lower(a.getElementString());
    const std::string right = engine::utf8::lower(b.getElementString());
    // UTF-8 strings compared byte by byte fall in code point order, so accented letters come after
    // "z" and not beside their base letter.
    return left < right ? -1 : (left > right ? 1 : 0);
}

void DropDownSelection::removeAllElements() {
    for (const auto& element : _elementsArray) {
        if (auto rowEntity = element->entity()) {
            rowEntity->dispose();
        }
    }
    // With the array empty, the next addElement starts again at index 0.
    _elementsArray.clear();
}

void DropDownSelection::playFadeInAnimation() {
    alpha = 0;
    alpha.animateTo(1, kFadeInSeconds);
}

void DropDownSelection::onElementClicked(int index) {
    // Set before anything else, even for an index refused below: the dispatcher reports this same
    // release to onClickedElsewhere, which would otherwise close the list that this click has just
    // opened. This relies on the row's signal coming first.
    _isElementClicked = true;
    if (index < 0 || index >= static_cast<int>(_elementsArray.size())) {
        return;
    }
    if (_isSelectionOpen) {
        // Closed before the swap, so that listeners to the selection already find the list closed
        // and the layout ending the swap hides the other rows.
        _isSelectionOpen = false;
        swapIntoFirst(index, _elementsArray[static_cast<std::size_t>(index)]->getElementString());
    } else if (_usePicker) {
        // The open flag stays false in picker mode, so each further release on the first row asks
        // for the picker again.
        openPicker();
    } else {
        _isSelectionOpen = true;
        // Sent before the layout, so an offset that a listener sets here already counts for this
        // opening.
        signalOnDropDownOpened.emit();
        updateElementsStatus();
    }
}

void DropDownSelection::onClickedElsewhere() {
    // Runs for releases on the rows too. The flag marks one that a row has handled; it is used up
    // here, so that the next release elsewhere can close the list.
    if (_isElementClicked || !_isSelectionOpen) {
        _isElementClicked = false;
        return;
    }
    // Listeners run while isSelectionOpen() still answers true and the rows are still showing.
    signalOnDropDownClosed.emit();
    _isElementClicked = false;
    _isSelectionOpen = false;
    updateElementsStatus();
}

void DropDownSelection::onPickedItem(int index, const std::optional<std::string>& item) {
    // The rows may have been refilled while the picker was up: an index they no longer hold is no choice.
    if (index < 0 || !item || index >= static_cast<int>(_elementsArray.size())) {
        return;
    }
    swapIntoFirst(index, *item);
}

// `chosen` is taken by value on purpose: it is often the text of the row this swap rewrites.
void DropDownSelection::swapIntoFirst(int index, std::string chosen) { // NOLINT(performance-unnecessary-value-param)
    // Needs at least one row and an index within the array, which both callers check. With "Red"
    // in front and "Blue" at index 2, "Blue" goes to the front and "Red" to row 2. For index 0 the
    // text is swapped with itself, and the selection is still signalled.
    DropDownElement& first = *_elementsArray.front();
    const std::string previous = first.getElementString();
    first.setElementString(chosen);
    _elementsArray[static_cast<std::size_t>(index)]->setElementString(previous);
    // The first row already shows the choice when listeners hear of it, but the others are not yet
    // sorted or laid out again.
    signalOnSelectedElement.emit(chosen);
    sortElementsArray();
    updateElementsStatus();
}

void DropDownSelection::openPicker() {
    engine::Entity* entity = entityPointer();
    if (entity == nullptr) {
        return;
    }
    if (auto overlay = engine::getRootComponent<DebugOverlay>(*entity)) {
        overlay->log("Opening picker");
    }
    // The texts are listed in row order, current choice included, so the index the picker gives
    // back is directly a row's index.
    std::vector<std::string> texts;
    texts.reserve(_elementsArray.size());
    for (const auto& element : _elementsArray) {
        texts.push_back(element->getElementString());
    }
    // No cancel callback is passed, so cancelling the picker leaves the choice as it was.
    ListDialog::show(*this, kPickerTitle, kPickerTitle, texts,
                     [this](int index, const std::optional<std::string>& item) { onPickedItem(index, item); });
}

} // namespace brazemire::gantrel
