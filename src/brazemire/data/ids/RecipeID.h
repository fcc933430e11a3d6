#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// The id of a row of the recipes table, without the blanks that table cells pick up around it.
class RecipeID {
public:
    explicit RecipeID(std::string_view text) : _recipeIDString(trim(text)) {}
    const std::string& get_recipeIDString() const { return _recipeIDString; }

private:
    static std::string trim(std::string_view text) {
        constexpr std::string_view kBlanks = " \t\n\v\f\r";
        const auto first = text.find_first_not_of(kBlanks);
        if (first == std::string_view::npos) {
            return {};
        }
        const auto last = text.find_last_not_of(kBlanks);
        return std::string(text.substr(first, last - first + 1));
    }

    std::string _recipeIDString;
};

} // namespace brazemire
