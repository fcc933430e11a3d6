#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// The id of a row of the ingredients table, as written.
class IngredientID {
public:
    explicit IngredientID(std::string_view text) : _ingredientIDString(text) {}
    const std::string& get_ingredientIDString() const { return _ingredientIDString; }

private:
    std::string _ingredientIDString;
};

} // namespace brazemire
