#pragma once

#include "engine/EditorObject.h"

#include <memory>

namespace brazemire::gantrel {

class DropDownSelection;

/// Lets a layout place a drop-down list: the placed rectangle gives the rows' width and height, and the
/// first row's centre sits on the placed position. The list starts empty; the screen that owns the layout
/// fills it.
class DropDownSelectionCO : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "gantrel.ui.creator.DropDownSelectionCO";

    /// The list, once the placed object has started.
    const std::shared_ptr<DropDownSelection>& getDropDownSelection() const { return _dropDownSelection; }

protected:
    void onStart() override;
    /// Builds the list this object places.
    virtual void setupDropDownSelection();
    /// Puts a list of the placed size on a new child of the placed object, at the placed position.
    void placeDropDownSelection(std::shared_ptr<DropDownSelection> list);
    /// The placed rectangle's width and height.
    double placedWidth() const;
    double placedHeight() const;

private:
    std::shared_ptr<DropDownSelection> _dropDownSelection;
};

} // namespace brazemire::gantrel
