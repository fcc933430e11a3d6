#pragma once

#include "gantrel/ui/drop_down_selection/DropDownSelection.h"

#include <functional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::pallimo {

/// The ingredient-type filter: its open rows always list every type but the current choice, in the order of
/// the ingredient table. The owner adds exactly one row a type, in that order; a choice swaps texts like any
/// drop-down list, and the layout then puts the previous choice back at its place among the types.
class DropDownSelection : public gantrel::DropDownSelection {
public:
    /// The types' shown names in table order, "All" first, as the game's tables give them to the list at
    /// `list`.
    using TypeNames = std::function<std::vector<std::string>(const engine::Entity& list)>;

    DropDownSelection(double width, double height, TypeNames typeNames);

    void updateElementsStatus() override;
    /// The types keep their table order.
    void sortElementsArray() override {}

private:
    TypeNames _typeNames;
};

} // namespace brazemire::pallimo
