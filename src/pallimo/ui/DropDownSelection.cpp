#include "pallimo/ui/DropDownSelection.h"

#include "engine/Entity.h"
#include "gantrel/ui/drop_down_selection/DropDownElement.h"

namespace brazemire::pallimo {

DropDownSelection::DropDownSelection(double width, double height, TypeNames typeNames)
    : gantrel::DropDownSelection(width, height), _typeNames(std::move(typeNames)) {}

void DropDownSelection::updateElementsStatus() {
    engine::Entity* entity = entityPointer();
    const std::vector<std::string> names =
        _typeNames && entity != nullptr ? _typeNames(*entity) : std::vector<std::string>{};
    if (_elementsArray.empty()) {
        return;
    }
    const std::string current = _elementsArray.front()->getElementString();
    std::size_t next = 0;
    for (std::size_t i = 0; i < _elementsArray.size(); ++i) {
        gantrel::DropDownElement& element = *_elementsArray[i];
        element.y = _height * static_cast<double>(i);
        if (i == 0) {
            continue;
        }
        element.setVisible(_isSelectionOpen);
        if (next < names.size() && names[next] == current) {
            ++next;
        }
        // More rows than types is the owner's slip: the rows past the types keep their texts.
        if (next < names.size()) {
            element.setElementString(names[next]);
            ++next;
        }
    }
}

} // namespace brazemire::pallimo
