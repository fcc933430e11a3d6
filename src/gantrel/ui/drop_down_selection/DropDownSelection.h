#pragma once

#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::gantrel {

class DropDownElement;

/// A single-choice list. Closed, it shows one row: the current choice. A release on that row opens it, and the
/// other choices show as rows below; a release on one of them swaps its text with the current choice and
/// closes the list, and a release anywhere else closes it unchanged. In picker mode the rows never open: the
/// device's list picker comes up instead, and what is picked there is swapped in the same way.
///
/// The owner fills it with addElement, lays it out once with updateElementsStatus, and listens to the
/// signals; the current choice is always the first row's text.
class DropDownSelection : public engine::Sprite {
public:
    /// Orders two rows: below zero when the first comes first.
    using SortingFunction = std::function<int(const DropDownElement&, const DropDownElement&)>;

    static constexpr std::uint32_t kElementColor = 0xFFFFFF;
    static constexpr double kFadeInSeconds = 0.5;
    static constexpr const char* kPickerTitle = "Pick one";

    /// With a sorting function, the rows after the first stay ordered by it.
    explicit DropDownSelection(double width = 0, double height = 0, SortingFunction sortingFunction = nullptr);

    void addElement(const std::string& text);
    /// Lays the rows out: row i at i row heights below the first plus the offset, the rows after the first shown
    /// while the list is open.
    virtual void updateElementsStatus();
    virtual void sortElementsArray();
    /// Compares the rows' texts lower-cased, code by code: -1, 0 or 1.
    static int sortAlphabetically(const DropDownElement& a, const DropDownElement& b);

    void setToUsePicker(bool usePicker) { _usePicker = usePicker; }
    /// Takes effect at the next layout.
    void setElementsYOffset(double offset) { _elementsYOffset = offset; }
    /// Disposes every row; the next row added becomes the current choice.
    void removeAllElements();
    void playFadeInAnimation();

    double getHeight() const { return _height; }
    const std::vector<std::shared_ptr<DropDownElement>>& getElementsArray() const { return _elementsArray; }
    bool isSelectionOpen() const { return _isSelectionOpen; }

    void onElementClicked(int index);
    void onClickedElsewhere();
    /// The picker's answer: an index below 0, an index past the rows or no item changes nothing.
    void onPickedItem(int index, const std::optional<std::string>& item);

    engine::Signal<const std::string&> signalOnSelectedElement;
    engine::Signal<> signalOnDropDownOpened;
    /// A release elsewhere has closed the open list; a choice closes it without this signal.
    engine::Signal<> signalOnDropDownClosed;

protected:
    void onStart() override;
    /// Swaps the text of the row at `index` with the current choice, tells the listeners, and lays out again.
    void swapIntoFirst(int index, std::string chosen);
    void openPicker();

    double _width;
    double _height;
    SortingFunction _sortingFunction;
    bool _usePicker = false;
    bool _isSelectionOpen = false;
    bool _isElementClicked = false;
    double _elementsYOffset = 0;
    std::vector<std::shared_ptr<DropDownElement>> _elementsArray;
};

} // namespace brazemire::gantrel
