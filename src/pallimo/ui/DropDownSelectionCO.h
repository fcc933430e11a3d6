#pragma once

#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "pallimo/ui/DropDownSelection.h"

namespace brazemire::pallimo {

/// Lets a layout place the ingredient-type filter, as the framework's editor object places a plain list.
class DropDownSelectionCO final : public gantrel::DropDownSelectionCO {
public:
    static constexpr const char* kClassPath = "pallimo.ui.DropDownSelectionCO";

    explicit DropDownSelectionCO(DropDownSelection::TypeNames typeNames) : _typeNames(std::move(typeNames)) {}

protected:
    void setupDropDownSelection() override;

private:
    DropDownSelection::TypeNames _typeNames;
};

} // namespace brazemire::pallimo
