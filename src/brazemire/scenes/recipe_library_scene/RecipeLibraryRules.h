#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Recipe;

/// The recipe library's lists, apart from its pictures: the filters' choices, the filtered list, the pages
/// and the count of discovered recipes.
class RecipeLibraryRules {
public:
    static constexpr int kSlotsPerPage = 8;
    /// The filter choice that keeps every recipe.
    static constexpr const char* kAllChoice = "All";

    using RecipeList = std::vector<std::shared_ptr<Recipe>>;

    /// Each display name once, sorted by its lower-cased text.
    struct FilterLists {
        std::vector<std::string> geographies;
        std::vector<std::string> recipeTypes;
    };
    static FilterLists buildFilterLists(const RecipeList& discovered);

    /// The discovered recipes, in their order, whose geography and type read as the chosen names; none chosen,
    /// or "All", keeps every recipe on that filter.
    static RecipeList applyFilters(const RecipeList& discovered, const std::optional<std::string>& geography,
                                   const std::optional<std::string>& recipeType);

    /// The entries of page `page`, one a slot: none where the list has run out.
    static std::vector<std::shared_ptr<Recipe>> pageEntries(const RecipeList& list, int page);
    static int previousPage(int page);
    /// The next page when the list reaches past this one, else the same page.
    static int nextPage(const RecipeList& list, int page);

    /// "DISCOVERED: 12/240".
    static std::string countText(std::size_t discovered, std::size_t total);
};

} // namespace brazemire
