#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// An ingredient category as the filters hold it: a lower snake case id, or "all" for every category.
class IngredientType {
public:
    static constexpr std::string_view kAll = "all";

    /// A category from its id or its shown name.
    static std::string _new(std::string_view nameOrID) { return convertToID(nameOrID); }
    /// "Herbs And Spices" gives herbs_and_spices.
    static std::string convertToID(std::string_view name);
    /// herbs_and_spices gives "Herbs And Spices".
    static std::string convertToName(std::string_view id);
    static std::string toString(std::string_view type) { return std::string(type); }
};

} // namespace brazemire
