#include "pallimo/ui/DropDownSelectionCO.h"

namespace brazemire::pallimo {

void DropDownSelectionCO::setupDropDownSelection() {
    placeDropDownSelection(std::make_shared<DropDownSelection>(placedWidth(), placedHeight(), _typeNames));
}

} // namespace brazemire::pallimo
